// Opening and closing connections through the handle table, on mock devices.

#include <QTextCodec>

#include <atomic>
#include <thread>

#include "support/MockDeviceFixture.h"
#include "platform/Event.h"

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrEq;

namespace {

using OpenClose = MockDeviceFixture;

// The lowest free slot is reused. After 1 is closed, the next open takes 1, and the one after
// takes 3 because 2 is still held.
TEST_F(OpenClose, HandlesAreNumberedFromOneAndReused)
{
    EXPECT_EQ(OpenDevice(), 1);
    EXPECT_EQ(OpenDevice(), 2);
    EXPECT_EQ(OFr_Close_Wrapper(1), 0);
    EXPECT_EQ(OpenDevice(), 1);
    EXPECT_EQ(OpenDevice(), 3);
}

TEST_F(OpenClose, AllHandlesInUseGivesMinus20WithoutCreatingAnObject)
{
    for (int expected = 1; expected <= 126; ++expected) {
        ASSERT_EQ(OpenDevice(), expected);
    }
    // This object is queued for the next open. Since neither connect is called, a full table is
    // detected before any object is created or connected.
    Device* unused = PrepareDevice();
    EXPECT_CALL(*unused, Fr_Open).Times(0);
    EXPECT_CALL(*unused, CAN_Open).Times(0);
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.1"), -20);
    EXPECT_EQ(OCAN_Open_Wrapper("127.0.5.1", 0), -20);
    ::testing::Mock::VerifyAndClearExpectations(unused);

    // Freeing slot 77 lets the next open take exactly 77, using the object still queued.
    ASSERT_EQ(OFr_Close_Wrapper(77), 0);
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.1"), 77);  // the prepared object was never taken
}

TEST_F(OpenClose, OpenPassesAddressAndChannelToTheDevice)
{
    Device* flexRay = PrepareDevice();
    EXPECT_CALL(*flexRay, Fr_Open(StrEq("127.0.5.2")));
    // The FlexRay open takes handle 1 and the CAN open takes handle 2, each with its own address
    // string; channel 5 reaches CAN_Open.
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.2"), 1);

    Device* can = PrepareDevice();
    EXPECT_CALL(*can, CAN_Open(StrEq("127.0.5.3"), 5));
    EXPECT_EQ(OCAN_Open_Wrapper("127.0.5.3", 5), 2);
}

TEST_F(OpenClose, CanOpenStopsTheChannelAndEmptiesItsQueueBeforeReturning)
{
    // A different codec is installed first, so the check after the open shows that the open itself
    // sets the locale codec to UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    Device* device = PrepareDevice();
    {
        InSequence inOrder;
        EXPECT_CALL(*device, CAN_Open(_, 2));
        EXPECT_CALL(*device, CAN_Stop(2)).WillOnce(Return(2));  // a failing stop does not matter
        // The receive queue is cleared only after the stop, in the order that InSequence enforces.
        EXPECT_CALL(*device, CAN_ClearRcvBuffer());
    }
    EXPECT_EQ(OCAN_Open_Wrapper("127.0.5.4", 2), 1);
    EXPECT_EQ(QTextCodec::codecForLocale()->name(), "UTF-8");
}

// connectResult is what the prepared device's connect returns, and the open answers its negation.
// can picks which open is called.
struct FailedOpen {
    uint8_t connectResult;
    bool can;
};

// Lets gtest print each parameter readably in test names and failure output.
void PrintTo(const FailedOpen& c, std::ostream* os)
{
    *os << (c.can ? "CAN" : "FlexRay") << " connect result " << int(c.connectResult);
}

class FailedOpens : public MockDeviceFixture, public ::testing::WithParamInterface<FailedOpen> {
protected:
    signed char Open() const
    {
        // The CAN open always uses channel 1; only the kind of open varies.
        return GetParam().can ? OCAN_Open_Wrapper("127.0.5.5", 1) : OFr_Open_Wrapper("127.0.5.5");
    }
};

TEST_P(FailedOpens, ReleaseTheConnectionAndLeaveTheSlotToTheNextOpen)
{
    const FailedOpen failure = GetParam();
    // Handle 1 is held so that the failed open lands in slot 2, which the later steps address.
    ASSERT_EQ(OpenDevice(), 1);
    Device* failed = PrepareDevice(failure.connectResult);
    // The failed connection gives back its socket, threads and link context at once, through
    // the close that sends nothing.
    EXPECT_CALL(*failed, Fr_Close).Times(0);
    EXPECT_CALL(*failed, CAN_Close).Times(1);
    // For example, a connect result of 2 makes the open return -2.
    EXPECT_EQ(Open(), -failure.connectResult);
    ::testing::Mock::VerifyAndClearExpectations(failed);

    // The left-over object still passes the handle check...
    EXPECT_CALL(*failed, Fr_Stop(4)).WillOnce(Return(3));
    // The device's 3 comes back unchanged, which shows the call reached the left-over object.
    EXPECT_EQ(OFr_Stop_Wrapper(2, 4), 3);

    // ...and is destroyed when the next open takes its slot.
    Device* next = PrepareDevice();
    {
        // The old object must be destroyed before the new one connects, and the new open takes
        // slot 2 again.
        InSequence inOrder;
        EXPECT_CALL(*failed, Die());
        EXPECT_CALL(*next, Fr_Open);
    }
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.5"), 2);
    EXPECT_CALL(*next, Fr_Stop(4)).WillOnce(Return(0));
    EXPECT_EQ(OFr_Stop_Wrapper(2, 4), 0);
}

// Only the non-zero connect results 1, 2 and 3 are run, each for both kinds of open.
INSTANTIATE_TEST_SUITE_P(, FailedOpens,
                         ::testing::Values(FailedOpen{1, false}, FailedOpen{2, false}, FailedOpen{3, false},
                                           FailedOpen{1, true}, FailedOpen{2, true}, FailedOpen{3, true}));

TEST_F(OpenClose, UnallocatableObjectGivesMinus3AndLeavesTheSlotAsItWas)
{
    // With no object queued, both opens return -3 and slot 1 stays empty, as the 6 from Fr_Stop
    // shows.
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.6"), -3);  // nothing prepared: no object to be had
    EXPECT_EQ(OCAN_Open_Wrapper("127.0.5.6", 0), -3);
    EXPECT_EQ(OFr_Stop_Wrapper(1, 0), 6);

    Device* failed = PrepareDevice(2);
    // This leaves the failed object in slot 1. The next open, again with nothing queued, returns
    // -3 without destroying that object.
    ASSERT_EQ(OFr_Open_Wrapper("127.0.5.6"), -2);
    EXPECT_CALL(*failed, Die()).Times(0);
    EXPECT_EQ(OFr_Open_Wrapper("127.0.5.6"), -3);
    ::testing::Mock::VerifyAndClearExpectations(failed);
    EXPECT_CALL(*failed, Fr_Stop(0)).WillOnce(Return(1));
    EXPECT_EQ(OFr_Stop_Wrapper(1, 0), 1);  // the left-over object is still there
}

TEST_F(OpenClose, CloseReturnsTheDeviceResultAndAlwaysFreesTheHandle)
{
    // The loop reopens slot 1 each time, which shows that every close freed it, whatever result
    // the device gave.
    for (uint8_t closeResult : {0, 1, 2, 3}) {
        Device* device = nullptr;
        ASSERT_EQ(OpenDevice(&device), 1);
        {
            InSequence inOrder;
            EXPECT_CALL(*device, Fr_Close).WillOnce(Return(closeResult));
            EXPECT_CALL(*device, Die());
        }
        EXPECT_EQ(OFr_Close_Wrapper(1), closeResult);
        EXPECT_EQ(OFr_Close_Wrapper(1), 6);
    }
}

TEST_F(OpenClose, CanCloseClosesTheCanConnectionAndReturns0)
{
    Device* device = PrepareDevice();
    ASSERT_EQ(OCAN_Open_Wrapper("127.0.5.7", 0), 1);
    {
        InSequence inOrder;
        // The 9 from the device is dropped; the CAN close returns 0, and Fr_Close is never called.
        EXPECT_CALL(*device, CAN_Close).WillOnce(Return(9));
        EXPECT_CALL(*device, Die());
    }
    EXPECT_CALL(*device, Fr_Close).Times(0);
    EXPECT_EQ(OCAN_Close_Wrapper(1), 0);
    EXPECT_EQ(OCAN_Close_Wrapper(1), 6);
}

TEST_F(OpenClose, CloseOfALeftOverHandleDestroysItsObject)
{
    Device* failed = PrepareDevice(1);
    ASSERT_EQ(OFr_Open_Wrapper("127.0.5.8"), -1);
    EXPECT_CALL(*failed, Die());
    // The return value is not checked; only the destruction and the freed handle matter here.
    OFr_Close_Wrapper(1);
    EXPECT_EQ(OFr_Stop_Wrapper(1, 0), 6);
}

// A receive waiting in another thread when the handle is closed: the close ends the wait, no
// new call gets in once the close has begun, and the object outlives every call inside it.
TEST_F(OpenClose, CloseWaitsForAReceiveInsideTheObject)
{
    Device* device = nullptr;
    ASSERT_EQ(OpenDevice(&device), 1);
    ovra::platform::Event receiving;
    ovra::platform::Event closed;
    ovra::platform::Event destroyed;
    std::atomic<bool> receiveLeft{false};
    // The mock receive signals that it is inside, blocks until the close has started, and then
    // lingers 100 ms to check that Die has not run under it. It returns 4, which the wrapper must
    // pass back.
    EXPECT_CALL(*device, Fr_Receive(_, 0xFFFFFFFFu)).WillOnce([&](tFrRxRecord*, uint32_t) {
        receiving.Set();
        closed.Wait(ovra::platform::kWaitForever);
        // Linger after the close: an object destroyed under this call would show here.
        EXPECT_EQ(destroyed.Wait(100), ovra::platform::WaitResult::TimedOut);
        receiveLeft = true;
        return uint8_t{4};
    });
    // A new call on handle 1 made inside Fr_Close is refused with 6, so the handle is withdrawn
    // before the device close runs.
    EXPECT_CALL(*device, Fr_Close).WillOnce([&] {
        EXPECT_EQ(OFr_framesAvailable_Wrapper(1), 6u);  // the close has begun
        closed.Set();
        return uint8_t{0};
    });
    // Die must come only after the receive has left the object.
    EXPECT_CALL(*device, Die()).WillOnce([&] {
        EXPECT_TRUE(receiveLeft);
        destroyed.Set();
    });

    // The 0xEE sentinel shows whether the receiver thread wrote its result.
    uint8_t received = 0xEE;
    std::thread receiver([&] {
        tFrRxHeader header;
        uint8_t data[254];
        received = OFr_Receive_Wrapper(1, &header, data, 0xFFFFFFFFu);
    });
    // The test closes only once the receive is inside the object; otherwise the close could run
    // before the receive starts and the wait would never be tested.
    ASSERT_EQ(receiving.Wait(10000), ovra::platform::WaitResult::Signalled);
    EXPECT_EQ(OFr_Close_Wrapper(1), 0);
    receiver.join();
    EXPECT_EQ(received, 4);
}

}  // namespace
