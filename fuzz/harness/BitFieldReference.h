#pragma once
// A bit field read and written one bit at a time, as plainly as the numbering is defined:
// payload bit p is bit p & 7 of byte p >> 3. Intel: field bit i is payload bit p + i. Motorola:
// the field's top bit is payload bit p, and each lower field bit is the next bit down in the
// byte, or bit 7 of the following byte after bit 0. The fuzz targets hold the codec to it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovra::fuzz {

/// The payload bit of each field bit, the least significant field bit first. 64-bit numbers:
/// a field near the top of the 32-bit position range reaches beyond it.
std::vector<uint64_t> FieldBits(uint32_t position, uint32_t length, bool msbFirst);

/// One past the last payload byte that holds a bit of the field; 0 for no bits.
uint64_t FieldEndByte(const std::vector<uint64_t>& bits);

/// The field's bits as a number, sign-extended from its top bit when `isSigned`.
int64_t ReadField(const std::vector<uint8_t>& payload, const std::vector<uint64_t>& bits,
                  bool isSigned);

/// Sets each field bit to the same bit of `raw` (field bit i from bit i).
void WriteField(std::vector<uint8_t>& payload, const std::vector<uint64_t>& bits, int64_t raw);

/// `raw` cut to the field's width and, when `isSigned`, sign-extended from its top bit: what a
/// field of `length` bits gives back after `raw` was written into it.
int64_t FieldValue(int64_t raw, uint32_t length, bool isSigned);

/// Whether the payloads differ in any bit that is not one of the field's.
bool DifferOutsideField(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                        const std::vector<uint64_t>& bits);

}  // namespace ovra::fuzz
