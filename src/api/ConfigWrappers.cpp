// FlexRay configuration: each wrapper turns the host's parameter block into the device's
// request record for the node and hands it to the device object.

#include <array>
#include <cstring>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"
#include "platform/Sleep.h"

using namespace ovra::api;

namespace {

// Pause between stopping the node and clearing its receive buffer when the cluster parameters are
// set.
constexpr uint32_t kClusterStopSettleMs = 200;

// Request records: the node, reserved bytes, then the block as the host laid it out.
constexpr size_t kClusterRecordSize = 4 + sizeof(tFrClusterParam);
// Each record is its reserved prefix plus the block, so NodeRecord's copy at offset 4, 1 or 2 ends
// exactly at the record's end; the bytes between the node byte and the block stay zero.
constexpr size_t kNodeRecordSize = 4 + sizeof(fnpt);
constexpr size_t kControllerRecordSize = 1 + sizeof(tFrCcParam);
constexpr size_t kSlotRecordSize = 2 + sizeof(tFrSlotParam);
// This is the first byte of the copied slot block; after a successful call it is copied back into
// the host's bufferIndex.
constexpr size_t kSlotRecordBufferIndex = 2;
// FIFO layout: node at 0, four 16-bit words at 4 to 11, four 8-byte groups at 12 to 43, the
// enabled-group count at 44, and byte 45 zero.
constexpr size_t kFifoRecordSize = 46;
constexpr size_t kFifoRecordGroupCount = 44;
// Key slot layout: byte 0 zero, then per key slot a 16-bit id and two bytes, at 1 to 4 and 5 to 8.
constexpr size_t kKeySlotRecordSize = 9;

// Copies the block byte for byte, in the host's memory layout with padding included, into a
// zero-filled record.
template <size_t Size, typename Block>
std::array<uint8_t, Size> NodeRecord(uint8_t node, size_t blockOffset, const Block& block)
{
    static_assert(Size >= sizeof(Block), "record holds the block");
    std::array<uint8_t, Size> record{};
    record[0] = node;
    std::memcpy(record.data() + blockOffset, &block, sizeof(Block));
    return record;
}

// Little-endian: 0x1234 puts 0x34 at at[0] and 0x12 at at[1], whatever the host's byte order.
void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

struct FifoGroup {
    uint8_t enable;
    uint16_t valueA;
    uint16_t valueB;
    uint8_t byteValue;
};

// Unlike NodeRecord, the FIFO block is written field by field, so the record's layout does not
// follow the host struct's layout.
std::array<uint8_t, kFifoRecordSize> FifoRecord(uint8_t node, const tFrFifoParam& block)
{
    const FifoGroup groups[] = {
        {block.group0Enable, block.group0ValueA, block.group0ValueB, block.group0Byte},
        {block.group1Enable, block.group1ValueA, block.group1ValueB, block.group1Byte},
        {block.group2Enable, block.group2ValueA, block.group2ValueB, block.group2Byte},
        {block.group3Enable, block.group3ValueA, block.group3ValueB, block.group3Byte},
    };
    std::array<uint8_t, kFifoRecordSize> record{};
    record[0] = node;
    PutU16(&record[4], block.word0);
    PutU16(&record[6], block.word1);
    PutU16(&record[8], block.word2);
    PutU16(&record[10], block.word3);
    uint8_t enabled = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Group i starts at 12 + 8i: enable at +0, values at +2 and +4, byte at +6; +1 and +7 stay
        // zero.
        uint8_t* at = &record[12 + 8 * i];
        at[0] = groups[i].enable;
        PutU16(at + 2, groups[i].valueA);
        PutU16(at + 4, groups[i].valueB);
        at[6] = groups[i].byteValue;
        // Counts nonzero enables: enables 1, 0, 5, 0 give a count of 2.
        enabled += groups[i].enable != 0 ? 1 : 0;
    }
    record[kFifoRecordGroupCount] = enabled;
    return record;
}

std::array<uint8_t, kKeySlotRecordSize> KeySlotRecord(const tFrKeySlotParam& block)
{
    std::array<uint8_t, kKeySlotRecordSize> record{};
    PutU16(&record[1], block.keySlotId0);
    record[3] = block.keySlot0ByteA;
    record[4] = block.keySlot0ByteB;
    PutU16(&record[5], block.keySlotId1);
    record[7] = block.keySlot1ByteA;
    record[8] = block.keySlot1ByteB;
    return record;
}

}  // namespace

extern "C" {

// Only the set command's result is returned; the results of the stop and of the buffer clear are
// ignored.
OVRA_API unsigned char OFr_Set_Cluster_Parameter_Wrapper(signed char handle, unsigned char node,
                                                         const tFrClusterParam* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        const auto record = NodeRecord<kClusterRecordSize>(node, 4, *block);
        // The node must be halted and its stale frames gone before the cluster changes.
        device.Fr_Stop(node);
        ovra::platform::SleepMs(kClusterStopSettleMs);
        device.Fr_ClearRcvBuffer(node);
        return device.Fr_Set_Cluster_Parameter(record.data());
    });
}

OVRA_API unsigned char OFr_Set_Node_Parameter_Wrapper(signed char handle, unsigned char node, const fnpt* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        const auto record = NodeRecord<kNodeRecordSize>(node, 4, *block);
        return device.Fr_Set_Node_Parameter(record.data());
    });
}

OVRA_API unsigned char OFr_Set_CC_Parameter_Wrapper(signed char handle, unsigned char node, const tFrCcParam* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        const auto record = NodeRecord<kControllerRecordSize>(node, 1, *block);
        return device.Fr_Set_CC_Parameter(record.data());
    });
}

// The block is not const: on result 0 its bufferIndex is overwritten from the record.
OVRA_API unsigned char OFr_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node, tFrSlotParam* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        auto record = NodeRecord<kSlotRecordSize>(node, 2, *block);
        const uint8_t result = device.Fr_Set_Slot_Parameter(record.data());
        if (result == 0) {
            block->bufferIndex = record[kSlotRecordBufferIndex];
        }
        return result;
    });
}

OVRA_API unsigned char OFr_Set_Fifo_Parameter_Wrapper(signed char handle, unsigned char node,
                                                      const tFrFifoParam* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        auto record = FifoRecord(node, *block);
        return device.Fr_Set_Fifo_Parameter(record.data());
    });
}

// The node argument is not placed in the record.
OVRA_API unsigned char OFr_SetFrPhyNodeKeySlot_Wrapper(signed char handle, unsigned char /*node*/,
                                                       const tFrKeySlotParam* block)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        const auto record = KeySlotRecord(*block);
        return device.Fr_SetFrPhyNodeKeySlot(record.data());
    });
}

}  // extern "C"
