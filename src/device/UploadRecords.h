#pragma once
// The record layouts of the FlexRay (0x73) and CAN (0x92) uploads: how the records follow each
// other in a payload, and how one record becomes the receive record a host takes. The counts and
// lengths come from the device and are not trusted: a walk reads only within the payload and
// stops at the first record that would run past it, and skips a record whose data does not fit
// a receive record.

#include <cstddef>
#include <cstdint>

#include "CommunicationLib.h"
#include "device/ByteOrder.h"

namespace ovra::device {

/// The upload block header (CAN uploads and status reports): records follow it, their count
/// is the u32 at 16.
inline constexpr uint16_t kBlockHeaderSize = 24;
inline constexpr uint16_t kBlockCountOffset = 16;

inline constexpr size_t kFrRecordHeader = 28;
inline constexpr size_t kFrFirstRecord = 2;  // after a byte not read and the record count
inline constexpr uint8_t kFrMaxWords = sizeof(tFrRxRecord::data) / 2;
inline constexpr size_t kCanRecordHeader = 40;
inline constexpr uint8_t kCanMaxData = sizeof(tCanRxRecord::data);

/// Calls `visit(record)` for each FlexRay record of a 0x73 payload that a receive record holds.
template <typename Visit>
void ForEachFrRecord(const uint8_t* payload, uint16_t length, Visit&& visit)
{
    if (length < kFrFirstRecord)
        return;
    const unsigned count = payload[1];
    size_t at = kFrFirstRecord;
    for (unsigned i = 0; i < count; ++i) {
        if (at + kFrRecordHeader > length)
            return;
        const uint8_t words = payload[at + 21];
        const size_t size = kFrRecordHeader + words * 2u;
        if (at + size > length)
            return;
        if (words <= kFrMaxWords)
            visit(payload + at);
        at += size;
    }
}

/// Calls `visit(record)` for each CAN record of a 0x92 payload that a receive record holds.
template <typename Visit>
void ForEachCanRecord(const uint8_t* payload, uint16_t length, Visit&& visit)
{
    if (length < kBlockHeaderSize)
        return;
    const uint32_t count = ReadLe32(payload + kBlockCountOffset);
    size_t at = kBlockHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + kCanRecordHeader > length)
            return;
        const uint8_t dataLength = payload[at + 32];
        if (at + kCanRecordHeader + dataLength > length)
            return;
        if (dataLength <= kCanMaxData)
            visit(payload + at);
        at += (kCanRecordHeader + dataLength + 3) & ~size_t{3};  // records are padded to 4 bytes
    }
}

/// Writes every byte of `out` from a FlexRay upload record that ForEachFrRecord handed over.
void ReadFrRecord(const uint8_t* record, tFrRxRecord& out);
/// Writes every byte of `out` from a CAN upload record that ForEachCanRecord handed over.
void ReadCanRecord(const uint8_t* record, tCanRxRecord& out);

}  // namespace ovra::device
