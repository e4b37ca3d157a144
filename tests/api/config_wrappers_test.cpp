// FlexRay configuration wrappers: the request records they hand to the device object.

#include <cstring>
#include <vector>

#include "support/MockDeviceFixture.h"

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

namespace {

using Bytes = std::vector<uint8_t>;

/// An action that keeps the first `n` bytes of the record the device is given.
auto Capture(Bytes* into, size_t n, uint8_t result = 0)
{
    // The parameter is auto* so one action fits whichever record pointer type a mocked call takes;
    // it returns `result` so the test can check that the wrapper passes the device's answer
    // through.
    return [into, n, result](auto* record) {
        into->assign(record, record + n);
        return result;
    };
}

template <typename Block>
Bytes BytesOf(const Block& block)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&block);
    return Bytes(p, p + sizeof(block));
}

// Byte i of the block is 0xA0 + i, so each captured byte shows which offset of the block it came
// from; for example, 0xA3 is byte 3.
template <typename Block>
Block Patterned()
{
    Block block;
    auto* p = reinterpret_cast<uint8_t*>(&block);
    for (size_t i = 0; i < sizeof(block); ++i) {
        p[i] = static_cast<uint8_t>(0xA0 + i);
    }
    return block;
}

Bytes Concat(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// SetUp opens the mock device, which must get handle 1; every wrapper call below passes handle 1.
class ConfigWrappers : public MockDeviceFixture {
protected:
    void SetUp() override
    {
        MockDeviceFixture::SetUp();
        ASSERT_EQ(OpenDevice(&device_), 1);
    }

    Device* device_ = nullptr;
    Bytes sent_;
};

// Each Concat must equal the captured bytes, so the cluster record is a 4-byte node number (low
// byte first) before the 36-byte block, the node record is the same word before 48 bytes, and the
// controller record is a single node byte before 5 bytes.
TEST_F(ConfigWrappers, BlockRecordsCarryTheNodeAndTheBlock)
{
    const auto cluster = Patterned<tFrClusterParam>();
    const auto node = Patterned<fnpt>();
    const auto controller = Patterned<tFrCcParam>();

    EXPECT_CALL(*device_, Fr_Set_Cluster_Parameter).WillOnce(Capture(&sent_, 40, 1));
    EXPECT_EQ(OFr_Set_Cluster_Parameter_Wrapper(1, 7, &cluster), 1);
    EXPECT_EQ(sent_, Concat({7, 0, 0, 0}, BytesOf(cluster)));

    EXPECT_CALL(*device_, Fr_Set_Node_Parameter).WillOnce(Capture(&sent_, 52, 2));
    EXPECT_EQ(OFr_Set_Node_Parameter_Wrapper(1, 8, &node), 2);
    EXPECT_EQ(sent_, Concat({8, 0, 0, 0}, BytesOf(node)));

    EXPECT_CALL(*device_, Fr_Set_CC_Parameter).WillOnce(Capture(&sent_, 6, 3));
    EXPECT_EQ(OFr_Set_CC_Parameter_Wrapper(1, 9, &controller), 3);
    EXPECT_EQ(sent_, Concat({9}, BytesOf(controller)));
}

// InSequence requires the stop, then the buffer clear, then the parameter call; the wrapper
// answers 0, the result of the parameter call, even though the stop returned 2.
TEST_F(ConfigWrappers, ClusterWrapperStopsTheNodeAndClearsItsFramesFirst)
{
    const auto cluster = Patterned<tFrClusterParam>();
    {
        InSequence inOrder;
        EXPECT_CALL(*device_, Fr_Stop(1)).WillOnce(Return(2));  // a failing stop does not matter
        EXPECT_CALL(*device_, Fr_ClearRcvBuffer(1));
        EXPECT_CALL(*device_, Fr_Set_Cluster_Parameter).WillOnce(Return(0));
    }
    EXPECT_EQ(OFr_Set_Cluster_Parameter_Wrapper(1, 1, &cluster), 0);
}

// The record is the node byte, a zero byte, then the 12-byte block; writing 7 at record offset 2
// overwrites the block's first byte, bufferIndex, which reaches the caller only when the result is
// 0.
TEST_F(ConfigWrappers, SlotWrapperReportsTheAssignedBufferOnlyOnSuccess)
{
    struct Case {
        uint8_t result;
        uint8_t expectedIndex;
    };
    for (const Case c : {Case{0, 7}, Case{1, 0xFF}, Case{2, 0xFF}}) {
        auto slot = Patterned<tFrSlotParam>();
        // bufferIndex is set to 0xFF before the block is copied, so the sent block carries 0xFF
        // and any other value afterwards must have come back from the device.
        slot.bufferIndex = 0xFF;
        const Bytes block = BytesOf(slot);
        EXPECT_CALL(*device_, Fr_Set_Slot_Parameter).WillOnce([&](uint8_t* record) {
            sent_.assign(record, record + 14);
            record[2] = 7;  // the device writes its buffer index into the record
            return c.result;
        });
        EXPECT_EQ(OFr_Set_Slot_Parameter_Wrapper(1, 2, &slot), c.result);
        EXPECT_EQ(sent_, Concat({2, 0}, block));
        EXPECT_EQ(slot.bufferIndex, c.expectedIndex) << "result " << int(c.result);
        // Everything after the block's first byte must be unchanged, so a failing result leaves
        // the whole block as it was sent.
        EXPECT_EQ(0, std::memcmp(&slot.reserved1, &block[1], block.size() - 1));
    }
}

tFrFifoParam FifoWithEnables(uint8_t e0, uint8_t e1, uint8_t e2, uint8_t e3)
{
    auto fifo = Patterned<tFrFifoParam>();
    fifo.group0Enable = e0;
    fifo.group1Enable = e1;
    fifo.group2Enable = e2;
    fifo.group3Enable = e3;
    return fifo;
}

// From the patterned block, group 0's enable is block byte 8 and its five bytes are 10 to 14; each
// later group is one enable byte then five bytes (15 to 20, 21 to 26, 27 to 32). Each group goes
// out as enable, 0, the five bytes, 0, and the record ends with the count 3 (enables 1, 0, 1, 1)
// and a zero, 46 bytes in all.
TEST_F(ConfigWrappers, FifoRecordRepacksTheGroupsAndCountsTheEnabledOnes)
{
    const tFrFifoParam fifo = FifoWithEnables(1, 0, 1, 1);
    EXPECT_CALL(*device_, Fr_Set_Fifo_Parameter).WillOnce(Capture(&sent_, 46));
    EXPECT_EQ(OFr_Set_Fifo_Parameter_Wrapper(1, 5, &fifo), 0);
    // clang-format off
    const Bytes expected = {
        5, 0, 0, 0,
        0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,   // word0 to word3
        1, 0, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0,            // group 0 (byte 9 of the block is not read)
        0, 0, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0,            // group 1
        1, 0, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0,            // group 2
        1, 0, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0,            // group 3
        3, 0,
    };
    // clang-format on
    EXPECT_EQ(sent_, expected);
}

// Byte 44 is the group count; 0xFF and 2 count as one enabled group each, so (0, 0xFF, 0, 2) gives
// 2.
TEST_F(ConfigWrappers, FifoGroupCountIsTheNumberOfNonZeroEnables)
{
    struct Case {
        tFrFifoParam fifo;
        uint8_t count;
    };
    const Case cases[] = {
        {FifoWithEnables(1, 0, 1, 1), 3},
        {FifoWithEnables(0, 0, 0, 0), 0},
        {FifoWithEnables(1, 1, 1, 1), 4},
        {FifoWithEnables(0, 0xFF, 0, 2), 2},
    };
    for (const Case& c : cases) {
        EXPECT_CALL(*device_, Fr_Set_Fifo_Parameter).WillOnce(Capture(&sent_, 46));
        OFr_Set_Fifo_Parameter_Wrapper(1, 0, &c.fifo);
        EXPECT_EQ(sent_[44], c.count);
    }
}

// Whatever the node, the record's first byte is 0, and the 16-bit fields go out low byte first
// (0x1234 as 0x34, 0x12).
TEST_F(ConfigWrappers, KeySlotRecordIsTheSameWhateverTheNode)
{
    const tFrKeySlotParam keySlot{0x1234, 0xA1, 0xA2, 0x5678, 0xB1, 0xB2};
    const Bytes expected = {0, 0x34, 0x12, 0xA1, 0xA2, 0x78, 0x56, 0xB1, 0xB2};
    for (uint8_t node : {0, 1, 2, 0xFF}) {
        EXPECT_CALL(*device_, Fr_SetFrPhyNodeKeySlot).WillOnce(Capture(&sent_, 9, 1));
        EXPECT_EQ(OFr_SetFrPhyNodeKeySlot_Wrapper(1, node, &keySlot), 1);
        EXPECT_EQ(sent_, expected) << "node " << int(node);
    }
}

}  // namespace
