// Many connections over the exported functions: whatever they set up, a close (or a failed
// open) gives back, also when a receive is still waiting on the connection.

#include <atomic>
#include <thread>

#include "support/DeviceApiFixture.h"
#include "support/ProcessResources.h"

using namespace ovra::test;

namespace {

using OpenCloseSoak = DeviceApiFixture;

constexpr int kCycles = 1000;

struct Cycle {
    bool can;           // FlexRay and CAN take turns
    bool openFails;     // every tenth open: the device refuses its information
    bool receiveWaits;  // the close comes while a receive waits on another thread
};

Cycle CycleOf(int i)
{
    return {i % 2 == 1, i % 10 == 9, i % 10 == 2 || i % 10 == 5};
}

/// A receive with a long wait on its own thread, started once it is known to wait.
class WaitingReceive {
public:
    WaitingReceive(signed char handle, bool can, OvraCommLib& device)
    {
        thread_ = std::thread([this, handle, can] {
            tFrRxHeader frHeader;
            tCanRxHeader canHeader;
            unsigned char data[254];
            result_ = can ? OCAN_Receive_Wrapper(handle, &canHeader, data, 600000)
                          : OFr_Receive_Wrapper(handle, &frHeader, data, 600000);
        });
        ovra::platform::Event& event = can ? device.canQueueEvent : device.frQueueEvent;
        waiting_ = FakeDevice::WaitFor([&] { return event.Waiters() == 1; });
    }
    ~WaitingReceive() { Join(); }

    bool Waiting() const { return waiting_; }
    int Result()
    {
        Join();
        return result_;
    }

private:
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }

    std::thread thread_;
    std::atomic<int> result_{-1};
    bool waiting_ = false;
};

TEST_F(OpenCloseSoak, AThousandConnectionsLeaveNoDescriptorOrThreadBehind)
{
    // Whatever the first connections set up for the life of the process is not counted.
    ASSERT_EQ(OFr_Open_Wrapper(address()), 1);
    ASSERT_EQ(OFr_Close_Wrapper(1), 0);
    ASSERT_EQ(OCAN_Open_Wrapper(address(), 1), 1);
    ASSERT_EQ(OCAN_Close_Wrapper(1), 0);
    const int descriptors = OpenDescriptorCount();
    const int threads = ThreadCount();

    for (int i = 0; i < kCycles; ++i) {
        const Cycle cycle = CycleOf(i);
        if (cycle.openFails) {
            for (int t = 0; t < OvraCommLib::kDeviceInfoTries; ++t)
                fake.QueueScript(0xC6, Script::WithStatus(1));
        }
        const signed char handle = cycle.can ? OCAN_Open_Wrapper(address(), 1) : OFr_Open_Wrapper(address());
        if (cycle.openFails) {
            ASSERT_EQ(handle, -1) << "cycle " << i;
            continue;
        }
        ASSERT_GT(handle, 0) << "cycle " << i;
        if (cycle.receiveWaits) {
            WaitingReceive receive(handle, cycle.can, Device(handle));
            ASSERT_TRUE(receive.Waiting()) << "cycle " << i;
            ASSERT_EQ(cycle.can ? OCAN_Close_Wrapper(handle) : OFr_Close_Wrapper(handle), 0) << "cycle " << i;
            EXPECT_EQ(receive.Result(), 4) << "cycle " << i << ": the close ends the wait";
        } else {
            ASSERT_EQ(cycle.can ? OCAN_Close_Wrapper(handle) : OFr_Close_Wrapper(handle), 0) << "cycle " << i;
        }
        if (i % 100 == 0)
            fake.ClearRecords();
    }

    // The object of the last failed open still sits in its slot, without its connection.
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // A joined thread may take a moment longer to leave the process's list, also one of the
    // warm-up's when the count before was taken: a leak over the cycles would add hundreds.
    EXPECT_TRUE(FakeDevice::WaitFor([&] { return ThreadCount() <= threads; }))
        << ThreadCount() << " threads, " << threads << " before";
}

}  // namespace
