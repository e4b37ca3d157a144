// CRC-16/ARC (reflected polynomial 0xA001, start 0, no final XOR), one table lookup per byte;
// runs of bytes (payloads) eight bytes at a time, with eight tables.

#include "link/Link.h"

#include <array>
#include <cstring>

namespace ovra::link {
namespace {

constexpr uint16_t kReflectedPolynomial = 0xA001;

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        uint16_t value = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (value & 1u) != 0;
            value = static_cast<uint16_t>(value >> 1);
            if (carry)
                value ^= kReflectedPolynomial;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

// Slice k gives the CRC of a byte followed by k zero bytes: the byte-wise step applied k more
// times to slice 0.
constexpr size_t kSlices = 8;
using SliceTables = std::array<std::array<uint16_t, 256>, kSlices>;

constexpr SliceTables MakeSliceTables()
{
    SliceTables slices{};
    slices[0] = kCrcTable;
    for (size_t k = 1; k < kSlices; ++k)
        for (unsigned i = 0; i < 256; ++i) {
            const uint16_t previous = slices[k - 1][i];
            slices[k][i] = static_cast<uint16_t>((previous >> 8) ^ kCrcTable[previous & 0xFFu]);
        }
    return slices;
}

constexpr SliceTables kSliceTables = MakeSliceTables();

// Eight bytes at once: the running CRC meets the first two, and each byte's share after the
// bytes that follow it comes from its slice.
uint16_t CrcOfEight(uint16_t crc, const uint8_t* b)
{
    const SliceTables& t = kSliceTables;
    return static_cast<uint16_t>(t[7][(b[0] ^ crc) & 0xFFu] ^ t[6][(b[1] ^ (crc >> 8)) & 0xFFu] ^ t[5][b[2]] ^
                                 t[4][b[3]] ^ t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]]);
}

}  // namespace

uint16_t LinkCrcInit()
{
    return 0;
}

uint16_t LinkCrcUpdate(uint16_t crc, uint8_t byte)
{
    return static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ byte) & 0xFFu]);
}

uint16_t LinkCrcCopy(uint16_t crc, const uint8_t* from, uint8_t* to, size_t n)
{
    size_t i = 0;
    for (; i + kSlices <= n; i += kSlices) {
        crc = CrcOfEight(crc, from + i);
        std::memcpy(to + i, from + i, kSlices);
    }
    for (; i < n; ++i) {
        const uint8_t byte = from[i];
        to[i] = byte;
        crc = LinkCrcUpdate(crc, byte);
    }
    return crc;
}

uint16_t LinkCrcFinal(uint16_t crc)
{
    return crc;
}

uint16_t LinkCrcTableEntry(uint8_t index)
{
    return kCrcTable[index];
}

}  // namespace ovra::link
