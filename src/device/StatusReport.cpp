// 0xD4: the device's status reports; records of kind 4 switch its transmit enable.
#include "device/ByteOrder.h"
#include "device/OvraCommLib.h"
#include "device/UploadRecords.h"
#include "device/Uploads.h"

namespace ovra::device {
namespace {

constexpr size_t kRecordSize = 32;
constexpr uint16_t kKindTransmitEnable = 4;
constexpr uint16_t kTransmitOn = 1;
constexpr uint16_t kTransmitOff = 2;

}  // namespace

void HandleStatusReport(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    if (length < kBlockHeaderSize)
        return;
    const uint32_t count = ReadLe32(payload + kBlockCountOffset);
    size_t at = kBlockHeaderSize;
    // Reads at most `count` 32-byte records after the header and stops before one that would pass
    // `length`: with a length of 88, records start at 24 and 56, so a count of 5 still reads two.
    for (uint32_t i = 0; i < count && at + kRecordSize <= length; ++i, at += kRecordSize) {
        if (ReadLe16(payload + at + 8) != kKindTransmitEnable)
            continue;
        const uint16_t value = ReadLe16(payload + at + 24);
        // Other values leave txEnabled as it was; when several records match, the last one
        // decides.
        if (value == kTransmitOn)
            device.txEnabled = 1;
        else if (value == kTransmitOff)
            device.txEnabled = 0;
    }
}

}  // namespace ovra::device
