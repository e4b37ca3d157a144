// CRC-16/ARC (reflected polynomial 0xA001, start 0, no final XOR), one table lookup per byte.

#include "link/Link.h"

#include <array>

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
    for (size_t i = 0; i < n; ++i) {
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
