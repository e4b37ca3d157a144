// What the exported configuration and operation functions put on the wire, against the fake
// device on loopback.

#include <future>
#include <thread>

#include "support/DeviceApiFixture.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;
using wire::Bytes;

namespace {

// The CAN helpers open on this channel, and it also appears as the second byte of every CAN start
// and stop record checked below.
constexpr uint8_t kCanChannel = 2;

// Each test opens one real connection through a helper and then clears the fake's records, so the
// checks that follow see only the traffic of the wrapper under test.
class DeviceWrappers : public DeviceApiFixture {
protected:
    void OpenFlexRay()
    {
        handle_ = OFr_Open_Wrapper(address());
        ASSERT_EQ(handle_, 1);
        fake.ClearRecords();
    }

    void OpenCan()
    {
        handle_ = OCAN_Open_Wrapper(address(), kCanChannel);
        ASSERT_EQ(handle_, 1);
        fake.ClearRecords();
    }

    // The helpers expect 1 because each test starts with an empty handle table.
    signed char handle_ = 0;
};

TEST_F(DeviceWrappers, CanOpenStopsItsChannelAndEmptiesItsQueueBeforeReturning)
{
    // A frame uploaded while the stop is under way is gone when the open returns.
    fake.SetScript(0x8F, Script::Late(100));
    // The uploader waits until the open has sent its 0x8F frame, then pushes one CAN upload, so
    // the frame arrives while the open is still inside its stop step.
    auto uploader = std::async(std::launch::async, [&] {
        return fake.WaitForFrames(0x8F, 1) && fake.SendFrame(0x92, CanUploadPayload({CanUploadRecord{}}));
    });
    const signed char handle = OCAN_Open_Wrapper(address(), kCanChannel);
    ASSERT_EQ(handle, 1);
    // This proves the upload really went out; without it, a zero count below would not show that
    // the open emptied the queue.
    ASSERT_TRUE(uploader.get());

    // During the open, only these two frame types go out, in this order.
    EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{0xC6, 0x8F}));
    EXPECT_EQ(SentOfType(0x8F), (std::vector<Bytes>{{2, kCanChannel}}));
    // Starts at 99, so a call that returned 0 without writing its output would fail the check.
    uint32_t queued = 99;
    EXPECT_EQ(OCAN_framesAvailable_Wrapper(handle, &queued), 0);
    EXPECT_EQ(queued, 0u);
}

TEST_F(DeviceWrappers, ClusterWrapperStopsTheNodeBeforeTheClusterCommand)
{
    OpenFlexRay();
    const tFrClusterParam cluster{};
    EXPECT_EQ(OFr_Set_Cluster_Parameter_Wrapper(handle_, 1, &cluster), 0);
    // All four frame types must go out in exactly this order, with nothing else between them.
    EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{0x72, 0x6E, 0x8B, 0x60}));
}

TEST_F(DeviceWrappers, SlotWrapperTakesTheAssignedBufferOnlyWhenTheDeviceAgrees)
{
    OpenFlexRay();
    tFrSlotParam slot{};
    slot.bufferIndex = 0xFF;
    slot.slotId = 12;
    // The two replies differ only in their last byte. With 0, the call returns 0 and writes 7 into
    // bufferIndex. With 1, the call returns 1 and the 0xFF set by the caller stays.
    fake.SetScript(0x66, Script::Custom({1, 0, 0, 0, 7, 0}));
    EXPECT_EQ(OFr_Set_Slot_Parameter_Wrapper(handle_, 1, &slot), 0);
    EXPECT_EQ(slot.bufferIndex, 7);

    slot.bufferIndex = 0xFF;
    fake.SetScript(0x66, Script::Custom({1, 0, 0, 0, 7, 1}));
    EXPECT_EQ(OFr_Set_Slot_Parameter_Wrapper(handle_, 1, &slot), 1);
    EXPECT_EQ(slot.bufferIndex, 0xFF);
}

TEST_F(DeviceWrappers, FifoAndKeySlotRecordsOnTheWire)
{
    OpenFlexRay();
    tFrFifoParam fifo{};
    fifo.group0Enable = 1;
    fifo.group2Enable = 1;
    fifo.group3Enable = 1;
    EXPECT_EQ(OFr_Set_Fifo_Parameter_Wrapper(handle_, 1, &fifo), 0);
    const auto fifoRecords = SentOfType(0x69);  // the record goes once per selector
    ASSERT_FALSE(fifoRecords.empty());
    for (const Bytes& record : fifoRecords) {
        // These checks apply to every copy of the record, not only the first.
        ASSERT_EQ(record.size(), 46u);
        EXPECT_EQ(record[0], 1);
        EXPECT_EQ(record[44], 3);
    }

    const tFrKeySlotParam keySlot{0x0102, 3, 4, 0x0506, 7, 8};
    // Nodes 0, 1 and 9 all give the same record, so the node number does not appear in these
    // bytes.
    for (uint8_t node : {0, 1, 9}) {
        EXPECT_EQ(OFr_SetFrPhyNodeKeySlot_Wrapper(handle_, node, &keySlot), 0);
    }
    // Each 16-bit field goes low byte first after a leading 0. For example, 0x0102 becomes 0x02,
    // 0x01, and 0x0506 becomes 0x06, 0x05.
    const Bytes expected = {0, 0x02, 0x01, 3, 4, 0x06, 0x05, 7, 8};
    EXPECT_EQ(SentOfType(0xD3), (std::vector<Bytes>{expected, expected, expected}));
}

TEST_F(DeviceWrappers, CanTransmitSendsOnlyCanFdLengths)
{
    OpenCan();
    const uint8_t data[64] = {};
    struct Case {
        uint8_t length;
        uint8_t result;
    };
    // Lengths 8, 12 and 64 are accepted. Lengths 9, 13 and 65 return 5 and put no 0x91 frame on
    // the wire.
    for (const Case c : {Case{8, 0}, Case{12, 0}, Case{64, 0}, Case{9, 5}, Case{13, 5}, Case{65, 5}}) {
        tCanTxHeader header{};
        header.identifier = 0x7FF;
        header.dataLength = c.length;
        fake.ClearRecords();
        EXPECT_EQ(OCAN_Transmit_Wrapper(handle_, &header, data), c.result) << "length " << int(c.length);
        EXPECT_EQ(fake.CountOfType(0x91), c.result == 0 ? 1u : 0u) << "length " << int(c.length);
    }
}

TEST_F(DeviceWrappers, CanStartAndStopSendBus2AndTheChannel)
{
    OpenCan();
    EXPECT_EQ(OCAN_Start_Wrapper(handle_), 0);
    EXPECT_EQ(OCAN_Stop_Wrapper(handle_), 0);
    // Start and stop each send the same two-byte record: 2, then the channel.
    EXPECT_EQ(SentOfType(0x8E), (std::vector<Bytes>{{2, kCanChannel}}));
    EXPECT_EQ(SentOfType(0x8F), (std::vector<Bytes>{{2, kCanChannel}}));
}

}  // namespace
