/*
 * Reads and writes unsigned 16-, 32- and 64-bit values at a byte pointer, lowest byte first,
 * whatever the host byte order; the caller supplies enough bytes. Example: ReadLe16 on the bytes
 * 0x34, 0x12 gives 0x1234.
 */
#pragma once
// Little-endian fields of command payloads, answers and uploads.

#include <cstdint>

namespace ovra::device {

inline uint16_t ReadLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t ReadLe64(const uint8_t* p)
{
    // The 64-bit read joins two 32-bit reads: bytes 0 to 3 give the low word, bytes 4 to 7 the
    // high word.
    return static_cast<uint64_t>(ReadLe32(p)) | (static_cast<uint64_t>(ReadLe32(p + 4)) << 32);
}

inline void WriteLe16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteLe32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void WriteLe64(uint8_t* p, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace ovra::device
