// The exported device functions over real connections to the fake device on loopback.

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <vector>

#include "support/DeviceApiFixture.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;

namespace {

// The receives below wait with 60000, and after the close they are given kDeadline to return.
constexpr auto kDeadline = std::chrono::seconds(20);

using DeviceApi = DeviceApiFixture;

// The two failed opens hold no slot: once the script is restored, the CAN open takes 2, the slot
// after the FlexRay handle 1, and FlexRay and CAN handles share one numbering.
TEST_F(DeviceApi, FailedOpenReturnsMinusTheResultAndTheNextOpenTakesItsSlot)
{
    ASSERT_EQ(OFr_Open_Wrapper(address()), 1);
    fake.SetScript(0xC6, Script::WithStatus(3));
    EXPECT_EQ(OFr_Open_Wrapper(address()), -1);
    EXPECT_EQ(OCAN_Open_Wrapper(address(), 0), -1);
    fake.SetScript(0xC6, Script::Default());
    EXPECT_EQ(OCAN_Open_Wrapper(address(), 0), 2);
    EXPECT_EQ(OFr_Open_Wrapper(address()), 3);
}

// A close that gets no answer still frees the handle: afterwards the handle answers 6, and the
// next open takes slot 1 again.
TEST_F(DeviceApi, CloseWithoutAnswerReturns2AndFreesTheHandle)
{
    ASSERT_EQ(OFr_Open_Wrapper(address()), 1);
    fake.SetScript(0xC1, Script::Silent());
    EXPECT_EQ(OFr_Close_Wrapper(1), 2);
    EXPECT_EQ(OFr_Close_Wrapper(1), 6);
    EXPECT_EQ(OFr_framesAvailable_Wrapper(1), 6u);
    fake.SetScript(0xC1, Script::Default());
    EXPECT_EQ(OFr_Open_Wrapper(address()), 1);
}

TEST_F(DeviceApi, SoftwareVersionIsTheOneTheDeviceReported)
{
    const signed char handle = OFr_Open_Wrapper(address());
    ASSERT_EQ(handle, 1);
    uint32_t libraryVersion = 0;
    uint32_t deviceVersion = 0;
    EXPECT_EQ(Ovra_get_software_version_Wrapper(handle, &libraryVersion, &deviceVersion), 0);
    EXPECT_EQ(libraryVersion, 0x02000006u);
    EXPECT_EQ(deviceVersion, kFakeSoftwareVersion);
}

// With words = 3, six data bytes are written and the seventh keeps its 0xEE fill; firstDataWord
// reads the first two data bytes low byte first, 0x21 and 0x43 giving 0x4321.
TEST_F(DeviceApi, FlexRayFrameOfThreeWordsGivesSixBytesAndTheFirstDataWord)
{
    const signed char handle = OFr_Open_Wrapper(address());
    ASSERT_EQ(handle, 1);
    Device(handle).frUploadOn = 1;  // as after the upload start command
    FrUploadRecord record;
    record.slotId = 17;
    record.cycle = 5;
    record.words = 3;
    record.statusWord = 0x0080;
    record.data = {0x21, 0x43, 3, 4, 5, 6};
    ASSERT_TRUE(fake.SendFrame(0x73, FrUploadPayload({record})));

    tFrRxHeader header;
    // The buffer is filled with 0xEE so that any byte written past the frame shows up.
    std::vector<uint8_t> data(300, 0xEE);
    ASSERT_EQ(OFr_Receive_Wrapper(handle, &header, data.data(), 10000), 0);
    EXPECT_EQ(header.slotId, 17);
    EXPECT_EQ(header.cycle, 5);
    EXPECT_EQ(header.payloadLength, 3);
    EXPECT_EQ(header.channelBits, 1);
    EXPECT_EQ(header.firstDataWord, 0x4321);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 7),
              (std::vector<uint8_t>{0x21, 0x43, 3, 4, 5, 6, 0xEE}));
}

// The channel given at open (3) comes back in the header, and exactly twelve bytes are written;
// the thirteenth keeps its 0xEE fill.
TEST_F(DeviceApi, CanFrameOfTwelveBytesWritesExactlyTwelve)
{
    const signed char handle = OCAN_Open_Wrapper(address(), 3);
    ASSERT_EQ(handle, 1);
    CanUploadRecord record;
    record.identifier = 0x123;
    record.dataLength = 12;
    record.data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(fake.SendFrame(0x92, CanUploadPayload({record})));

    tCanRxHeader header;
    std::vector<uint8_t> data(100, 0xEE);
    ASSERT_EQ(OCAN_Receive_Wrapper(handle, &header, data.data(), 10000), 0);
    EXPECT_EQ(header.channel, 3);
    EXPECT_EQ(header.identifier, 0x123u);
    EXPECT_EQ(header.dataLength, 12);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 13),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xEE}));
}

// With a wait of 0, an empty queue answers 2 at once for either bus.
TEST_F(DeviceApi, ReceiveWithoutWaitOnAnEmptyQueueReturns2)
{
    const signed char flexRay = OFr_Open_Wrapper(address());
    const signed char can = OCAN_Open_Wrapper(address(), 0);
    ASSERT_EQ(flexRay, 1);
    ASSERT_EQ(can, 2);
    tFrRxHeader frHeader;
    tCanRxHeader canHeader;
    uint8_t data[254];
    EXPECT_EQ(OFr_Receive_Wrapper(flexRay, &frHeader, data, 0), 2);
    EXPECT_EQ(OCAN_Receive_Wrapper(can, &canHeader, data, 0), 2);
}

// The table runs the same close-while-waiting steps for both buses; each receive lambda has its
// own header and buffer, so the threads share nothing.
struct Kind {
    const char* name;
    signed char (*open)(const char* address);
    uint8_t (*receive)(signed char handle);
    uint8_t (*close)(signed char handle);
};

const Kind kKinds[] = {
    {"FlexRay", [](const char* a) { return OFr_Open_Wrapper(a); },
     [](signed char h) {
         tFrRxHeader header;
         uint8_t data[254];
         return OFr_Receive_Wrapper(h, &header, data, 60000);
     },
     [](signed char h) { return OFr_Close_Wrapper(h); }},
    {"CAN", [](const char* a) { return OCAN_Open_Wrapper(a, 1); },
     [](signed char h) {
         tCanRxHeader header;
         uint8_t data[64];
         return OCAN_Receive_Wrapper(h, &header, data, 60000);
     },
     [](signed char h) { return OCAN_Close_Wrapper(h); }},
};

// Each kind gets handle 1 because the previous kind's handle was closed. WaitFor makes sure both
// receives are already waiting before the close, so the test sees them woken with 4 rather than
// refused.
TEST_F(DeviceApi, ReceivesWaitingInOtherThreadsReturn4WhenTheHandleIsClosed)
{
    for (const Kind& kind : kKinds) {
        const signed char handle = kind.open(address());
        ASSERT_EQ(handle, 1) << kind.name;
        OvraCommLib& device = Device(handle);
        auto first = std::async(std::launch::async, kind.receive, handle);
        auto second = std::async(std::launch::async, kind.receive, handle);
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return device.ActiveReceives() == 2; })) << kind.name;

        EXPECT_EQ(kind.close(handle), 0) << kind.name;
        for (auto* pending : {&first, &second}) {
            ASSERT_EQ(pending->wait_for(kDeadline), std::future_status::ready) << kind.name;
            EXPECT_EQ(pending->get(), 4) << kind.name;
        }
        // After the close the handle is gone, and a new receive answers 6 instead of waiting.
        EXPECT_EQ(kind.receive(handle), 6) << kind.name;
    }
}

}  // namespace
