// 0x92: CAN frames uploaded by the device.
#include <cstring>

#include "device/ByteOrder.h"
#include "device/OvraCommLib.h"
#include "device/Uploads.h"

namespace ovra::device {
namespace {

constexpr size_t kRecordHeader = 40;
constexpr uint8_t kMaxData = sizeof(tCanRxRecord::data);

tCanRxRecord ToRecord(const uint8_t* r)
{
    tCanRxRecord record{};
    record.value4 = ReadLe32(r + 4);
    const uint64_t timestamp = ReadLe64(r + 8);
    record.timeSeconds = static_cast<uint32_t>(timestamp / 1000000u);
    record.timeMicroseconds = static_cast<uint32_t>(timestamp % 1000000u);
    const uint32_t flags = ReadLe32(r + 24);
    record.identifier = ReadLe32(r + 28);
    record.kind = static_cast<uint8_t>(flags >> 30);
    record.flagBit21 = (flags >> 21) & 1u;
    record.flagBit20 = (flags >> 20) & 1u;
    record.dataLength = r[32];
    std::memcpy(record.data, r + kRecordHeader, record.dataLength);
    return record;
}

}  // namespace

void HandleCanUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    if (length < kBlockHeaderSize)
        return;
    const uint32_t count = ReadLe32(payload + kBlockCountOffset);
    size_t at = kBlockHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + kRecordHeader > length)
            return;
        const uint8_t dataLength = payload[at + 32];
        if (at + kRecordHeader + dataLength > length)
            return;
        if (dataLength <= kMaxData)
            QueueRecord(device.canRxQueue, device.canQueueLock, device.canQueueEvent, ToRecord(payload + at));
        at += (kRecordHeader + dataLength + 3) & ~size_t{3};  // records are padded to 4 bytes
    }
}

}  // namespace ovra::device
