#pragma once
// Bit fields of up to 64 bits in a frame payload. Payload bit p is bit p & 7 (0 the least
// significant) of byte p >> 3. Intel numbering: p is the field's least significant bit and the
// field runs upward into the following bytes. Motorola numbering: p is the field's most
// significant bit; the field runs down to bit 0 of its byte and on from bit 7 of the next one.
// A field of 64 bits may span nine bytes; it is read and written bit-exact.

#include <cstdint>

namespace ovra::dbapi {

/// The number of payload bytes a field needs: one past the last byte of its window (0 for a
/// field of length 0). Callers pass only windows that end within their payload.
uint32_t FieldEnd(uint32_t position, uint32_t length, uint8_t msbFirst);

/// The field's bits as a number, sign-extended from its top bit when `isSigned` is not 0.
/// A field of length 0 reads as 0; lengths above 64 are not fields.
int64_t ExtractRawValue(const uint8_t* payload, uint32_t position, uint32_t length,
                        uint8_t msbFirst, uint8_t isSigned);

/// Writes the low `length` bits of `raw` into the field; every other payload bit keeps its
/// value. A field of length 0 writes nothing.
void InsertRawValue(uint8_t* payload, uint32_t position, uint32_t length, uint8_t msbFirst,
                    int64_t raw);

}  // namespace ovra::dbapi
