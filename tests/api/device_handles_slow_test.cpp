// Handle-table limits over real connections: each case opens many connections to the fake
// device and waits out the connection set-up and tear-down of every one.

#include "support/DeviceApiFixture.h"
#include "support/ProcessResources.h"

using namespace ovra::test;

namespace {

using DeviceHandles = DeviceApiFixture;

TEST_F(DeviceHandles, FailedOpensLeaveNoDescriptorOrThreadBehind)
{
    // Whatever a first connection sets up for the life of the process is not counted.
    ASSERT_EQ(OFr_Open_Wrapper(address()), 1);
    ASSERT_EQ(OFr_Close_Wrapper(1), 0);

    fake.SetScript(0xC6, Script::WithStatus(1));
    const int descriptors = OpenDescriptorCount();
    const int threads = ThreadCount();
    for (int i = 0; i < 20; ++i) {
        const signed char result = i % 2 == 0 ? OFr_Open_Wrapper(address()) : OCAN_Open_Wrapper(address(), 1);
        ASSERT_EQ(result, -1);
        // Also while the failed object is still left in its slot.
        ASSERT_EQ(OpenDescriptorCount(), descriptors) << "after failed open " << i;
        // A joined thread may take a moment longer to leave the process's list, also the
        // warm-up's when the count before was taken: a thread left behind per open would still
        // exceed it by the second open.
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return ThreadCount() <= threads; }))
            << "after failed open " << i << ": " << ThreadCount() << " threads, " << threads << " before";
    }
}

TEST_F(DeviceHandles, AllHandlesInUseGivesMinus20)
{
    // CAN connections: they reserve no FlexRay queue room, so 126 of them stay small.
    for (int expected = 1; expected <= 126; ++expected) {
        ASSERT_EQ(OCAN_Open_Wrapper(address(), 0), expected);
    }
    fake.ClearRecords();
    EXPECT_EQ(OFr_Open_Wrapper(address()), -20);
    EXPECT_EQ(OCAN_Open_Wrapper(address(), 0), -20);
    EXPECT_EQ(fake.CountOfType(0xC6), 0u) << "no connection was attempted";

    EXPECT_EQ(OCAN_Close_Wrapper(100), 0);
    EXPECT_EQ(OFr_Open_Wrapper(address()), 100);
}

}  // namespace
