#pragma once
// Payloads of the frames a device sends on its own (FlexRay and CAN uploads, status reports),
// built byte by byte for tests. A count left unset is the number of records given; set it to
// make the count lie.

#include <cstdint>
#include <optional>
#include <vector>

#include "support/WireCodec.h"

namespace ovra::test {

using wire::Bytes;

/// One FlexRay upload record (0x73): a 28-byte header and `words` x 2 data bytes.
struct FrUploadRecord {
    uint32_t value0 = 0;
    uint32_t value4 = 0;
    uint32_t value8 = 0;
    uint8_t bytes13to16[4] = {};
    uint16_t slotId = 0;
    uint8_t cycle = 0;
    uint8_t words = 0;  // written as the record's length; `data` supplies the bytes
    uint16_t value22 = 0;
    uint16_t statusWord = 0;
    Bytes data;         // appended as given (normally words x 2 bytes)
};
Bytes FrUploadPayload(const std::vector<FrUploadRecord>& records, std::optional<uint8_t> count = {});

/// One CAN upload record (0x92): a 40-byte header and `dataLength` bytes, padded to 4.
struct CanUploadRecord {
    uint32_t value4 = 0;
    uint64_t timestamp = 0;  // microseconds
    uint32_t flags = 0;      // kind in bits 30-31, bits 21 and 20
    uint32_t identifier = 0;
    uint8_t dataLength = 0;  // written as the record's length; `data` supplies the bytes
    Bytes data;
};
Bytes CanUploadPayload(const std::vector<CanUploadRecord>& records, std::optional<uint32_t> count = {});

/// One status-report record (0xD4): 32 bytes, kind at 8, value at 24.
struct StatusRecord {
    uint16_t kind = 4;
    uint16_t value = 0;
};
Bytes StatusReportPayload(const std::vector<StatusRecord>& records, std::optional<uint32_t> count = {});

void PutLe(Bytes& out, uint64_t value, int bytes);

}  // namespace ovra::test
