/*
 * Builds upload payloads little-endian, filling with 0xEE the bytes the reader does not read.
 * FlexRay payloads start with two bytes, the second being the count. CAN and status payloads start
 * with BlockHeader, which carries its count after sixteen zero bytes.
 */
#include "support/UploadBuilders.h"

namespace ovra::test {
namespace {

Bytes BlockHeader(uint32_t count)
{
    // PutLe appends, so the result is 24 bytes: sixteen zeros, the count at 16-19, then four
    // zeros.
    Bytes out(16, 0);
    PutLe(out, count, 4);
    PutLe(out, 0, 4);
    return out;
}

}  // namespace

void PutLe(Bytes& out, uint64_t value, int bytes)
{
    // Writes only the low `bytes` bytes, lowest first: 0x1234 with 2 gives 34 12.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes FrUploadPayload(const std::vector<FrUploadRecord>& records, std::optional<uint8_t> count)
{
    // Without a given count, the record count is cast to one byte, so 256 records would write 0.
    Bytes out{0x00, count.value_or(static_cast<uint8_t>(records.size()))};
    for (const FrUploadRecord& r : records) {
        PutLe(out, r.value0, 4);
        PutLe(out, r.value4, 4);
        PutLe(out, r.value8, 4);
        out.push_back(0xEE);  // byte 12: not read
        out.insert(out.end(), r.bytes13to16, r.bytes13to16 + 4);
        out.push_back(0xEE);  // byte 17: not read
        // Header offsets: values at 0, 4 and 8, bytes 13-16, slot at 18-19, cycle 20, words 21,
        // value22 at 22-23, status at 24-25, 28 bytes in all.
        PutLe(out, r.slotId, 2);
        out.push_back(r.cycle);
        out.push_back(r.words);
        PutLe(out, r.value22, 2);
        PutLe(out, r.statusWord, 2);
        PutLe(out, 0xEEEE, 2);  // bytes 26-27: not read
        // The data is appended as given and is not checked against `words`.
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

Bytes CanUploadPayload(const std::vector<CanUploadRecord>& records, std::optional<uint32_t> count)
{
    Bytes out = BlockHeader(count.value_or(static_cast<uint32_t>(records.size())));
    for (const CanUploadRecord& r : records) {
        const size_t start = out.size();
        PutLe(out, 0xEEEEEEEE, 4);  // bytes 0-3: not read
        PutLe(out, r.value4, 4);
        PutLe(out, r.timestamp, 8);
        PutLe(out, 0xEEEEEEEEEEEEEEEEull, 8);  // bytes 16-23: not read
        PutLe(out, r.flags, 4);
        PutLe(out, r.identifier, 4);
        out.push_back(r.dataLength);
        out.insert(out.end(), 7, 0xEE);  // bytes 33-39: not read
        out.insert(out.end(), r.data.begin(), r.data.end());
        // Pads the record to a multiple of 4: a 40-byte header plus 1 data byte gives 41, then 3
        // bytes of 0xEE make 44.
        while ((out.size() - start) % 4 != 0)
            out.push_back(0xEE);
    }
    return out;
}

Bytes StatusReportPayload(const std::vector<StatusRecord>& records, std::optional<uint32_t> count)
{
    Bytes out = BlockHeader(count.value_or(static_cast<uint32_t>(records.size())));
    for (const StatusRecord& r : records) {
        // A zero-filled 32-byte record with kind at 8-9 and value at 24-25, low byte first.
        Bytes record(32, 0);
        record[8] = static_cast<uint8_t>(r.kind);
        record[9] = static_cast<uint8_t>(r.kind >> 8);
        record[24] = static_cast<uint8_t>(r.value);
        record[25] = static_cast<uint8_t>(r.value >> 8);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

}  // namespace ovra::test
