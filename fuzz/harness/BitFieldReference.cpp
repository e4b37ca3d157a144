/*
 * A reference bit-field codec. FieldBits turns a position, length and byte order into the list of
 * payload bits, least significant field bit first. ReadField, WriteField and DifferOutsideField
 * then walk that list one bit at a time. FieldValue writes and then reads a field in a scratch
 * payload to get the value a field of that width would hold.
 */
#include "harness/BitFieldReference.h"

namespace ovra::fuzz {

namespace {

bool BitAt(const std::vector<uint8_t>& payload, uint64_t bit)
{
    return ((payload[bit / 8] >> (bit % 8)) & 1u) != 0;
}

void SetBit(std::vector<uint8_t>& payload, uint64_t bit, bool on)
{
    const auto mask = static_cast<uint8_t>(1u << (bit % 8));
    if (on)
        payload[bit / 8] = static_cast<uint8_t>(payload[bit / 8] | mask);
    else
        payload[bit / 8] = static_cast<uint8_t>(payload[bit / 8] & ~mask);
}

}  // namespace

std::vector<uint64_t> FieldBits(uint32_t position, uint32_t length, bool msbFirst)
{
    std::vector<uint64_t> bits(length);
    if (!msbFirst) {
        for (uint32_t i = 0; i < length; ++i)
            bits[i] = uint64_t{position} + i;
        return bits;
    }
    // Walk down from the top bit: within a byte toward bit 0, then on at bit 7 of the next byte.
    uint64_t byte = position / 8;
    uint32_t bit = position % 8;
    // Fills from the top field bit down, so bits[length-1] is the position itself; e.g. position
    // 12, length 6 visits 12, 11, 10, 9, 8, then 23 (bit 7 of byte 2), stored as {23, 8, 9, 10,
    // 11, 12}.
    for (uint32_t i = length; i > 0; --i) {
        bits[i - 1] = byte * 8 + bit;
        if (bit == 0) {
            ++byte;
            bit = 7;
        } else {
            --bit;
        }
    }
    return bits;
}

uint64_t FieldEndByte(const std::vector<uint64_t>& bits)
{
    uint64_t end = 0;
    for (uint64_t bit : bits) {
        if (bit / 8 + 1 > end)
            end = bit / 8 + 1;
    }
    return end;
}

int64_t ReadField(const std::vector<uint8_t>& payload, const std::vector<uint64_t>& bits,
                  bool isSigned)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (BitAt(payload, bits[i]))
            value |= uint64_t{1} << i;
    }
    // The last entry is the field's top bit in either byte order, so the sign comes from there; a
    // 64-bit field leaves the extension loop empty.
    if (isSigned && !bits.empty() && BitAt(payload, bits.back())) {
        for (size_t i = bits.size(); i < 64; ++i)
            value |= uint64_t{1} << i;
    }
    return static_cast<int64_t>(value);
}

void WriteField(std::vector<uint8_t>& payload, const std::vector<uint64_t>& bits, int64_t raw)
{
    const auto value = static_cast<uint64_t>(raw);
    for (size_t i = 0; i < bits.size(); ++i)
        SetBit(payload, bits[i], ((value >> i) & 1u) != 0);
}

int64_t FieldValue(int64_t raw, uint32_t length, bool isSigned)
{
    // Eight bytes hold a field of up to 64 bits, and the Intel layout at position 0 keeps field
    // bit i in bit i; e.g. raw -1 with length 4 gives 15 unsigned and -1 signed.
    std::vector<uint8_t> field(8);
    const std::vector<uint64_t> bits = FieldBits(0, length, false);
    WriteField(field, bits, raw);
    return ReadField(field, bits, isSigned);
}

bool DifferOutsideField(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                        const std::vector<uint64_t>& bits)
{
    std::vector<uint8_t> masked = after;
    // Put the field's bits back as they were; what still differs lies outside the field.
    for (uint64_t bit : bits)
        SetBit(masked, bit, BitAt(before, bit));
    return masked != before;
}

}  // namespace ovra::fuzz
