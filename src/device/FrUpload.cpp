// 0x73: FlexRay frames uploaded by the device.
#include <cstring>

#include "device/ByteOrder.h"
#include "device/OvraCommLib.h"
#include "device/Uploads.h"

namespace ovra::device {
namespace {

constexpr size_t kRecordHeader = 28;
constexpr size_t kFirstRecord = 2;
constexpr uint8_t kMaxWords = sizeof(tFrRxRecord::data) / 2;

tFrRxRecord ToRecord(const uint8_t* r)
{
    tFrRxRecord record{};
    record.value0 = ReadLe32(r);
    record.value4 = ReadLe32(r + 4);
    record.value8 = ReadLe32(r + 8);
    record.byte12 = r[13];
    record.byte13 = r[14];
    record.byte14 = r[15];
    record.byte15 = r[16];
    record.slotId = ReadLe16(r + 18);
    record.cycle = r[20];
    record.payloadLength = r[21];
    record.value22 = ReadLe16(r + 22);
    record.statusWord = ReadLe16(r + 24);
    std::memcpy(record.data, r + kRecordHeader, record.payloadLength * 2u);
    return record;
}

}  // namespace

void HandleFrUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    if (device.frUploadOn.load() == 0 || length < kFirstRecord)
        return;
    const unsigned count = payload[1];
    size_t at = kFirstRecord;
    for (unsigned i = 0; i < count; ++i) {
        if (at + kRecordHeader > length)
            return;
        const uint8_t words = payload[at + 21];
        const size_t size = kRecordHeader + words * 2u;
        if (at + size > length)
            return;
        if (words <= kMaxWords)
            QueueRecord(device.frRxQueue, device.frQueueLock, device.frQueueEvent, ToRecord(payload + at));
        at += size;
    }
}

}  // namespace ovra::device
