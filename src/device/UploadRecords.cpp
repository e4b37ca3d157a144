// One upload record into the receive record a host takes. Every byte of the receive record is
// written, so a record can be built straight into a queue slot that held an older one.
#include "device/UploadRecords.h"

#include <cstring>

namespace ovra::device {

void ReadFrRecord(const uint8_t* r, tFrRxRecord& out)
{
    out.value0 = ReadLe32(r);
    out.value4 = ReadLe32(r + 4);
    out.value8 = ReadLe32(r + 8);
    out.byte12 = r[13];
    out.byte13 = r[14];
    out.byte14 = r[15];
    out.byte15 = r[16];
    out.slotId = ReadLe16(r + 18);
    out.channelBits = 0;  // set when the record is taken
    out.cycle = r[20];
    out.payloadLength = r[21];
    out.reserved21 = 0;
    out.value22 = ReadLe16(r + 22);
    out.statusWord = ReadLe16(r + 24);
    const size_t length = out.payloadLength * 2u;
    std::memcpy(out.data, r + kFrRecordHeader, length);
    std::memset(out.data + length, 0, sizeof out.data - length);
}

void ReadCanRecord(const uint8_t* r, tCanRxRecord& out)
{
    out.channel = 0;  // set when the record is taken
    std::memset(out.reserved1, 0, sizeof out.reserved1);
    out.value4 = ReadLe32(r + 4);
    const uint64_t timestamp = ReadLe64(r + 8);
    out.timeSeconds = static_cast<uint32_t>(timestamp / 1000000u);
    out.timeMicroseconds = static_cast<uint32_t>(timestamp % 1000000u);
    const uint32_t flags = ReadLe32(r + 24);
    out.identifier = ReadLe32(r + 28);
    out.kind = static_cast<uint8_t>(flags >> 30);
    out.flagBit21 = static_cast<uint8_t>((flags >> 21) & 1u);
    out.flagBit20 = static_cast<uint8_t>((flags >> 20) & 1u);
    out.dataLength = r[32];
    std::memcpy(out.data, r + kCanRecordHeader, out.dataLength);
    std::memset(out.data + out.dataLength, 0, sizeof out.data - out.dataLength);
}

}  // namespace ovra::device
