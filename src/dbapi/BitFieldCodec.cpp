/*
 * Reads and writes bit fields by gathering the bytes a field spans into one 128-bit number, in the
 * byte order its numbering implies, then shifting and masking. FieldWindow works out those bytes
 * and the field's offset in them; each public function starts from it, and a window of zero bytes
 * (length 0 or above 64) makes them do nothing.
 */
#include "dbapi/BitFieldCodec.h"

namespace ovra::dbapi {

namespace {

// Holds a whole window, nine bytes at most, so that no field needs a second pass.
__extension__ typedef unsigned __int128 Accumulator;

constexpr uint32_t kMaxLength = 64;

// The bytes a field occupies and where its least significant bit sits in them, counted from
// bit 0 of the window read as one number (Intel little-endian, Motorola big-endian).
struct Window {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t shift = 0;
};

Window FieldWindow(uint32_t position, uint32_t length, uint8_t msbFirst)
{
    Window window;
    window.first = position >> 3;
    if (length == 0 || length > kMaxLength) {
        return window;
    }
    const uint32_t bit = position & 7u;
    if (msbFirst == 0) {
        // Intel example: position 13, length 12 gives bit 5, count (12+5+7)>>3 = 3 and shift 5,
        // that is 3 bits of byte 1, all of byte 2 and 1 bit of byte 3.
        window.count = (length + bit + 7u) >> 3;
        window.shift = bit;
    } else {
        // The field's top bit is `bit` of the first byte; whole bytes follow downward.
        const uint32_t extraBytes = (length - bit + 6u) >> 3;
        window.count = extraBytes + 1u;
        // Motorola example: position 12, length 12 gives bit 4, extraBytes (12-4+6)>>3 = 1, count
        // 2 and shift 8+1+4-12 = 1, so the field is bits 12 to 1 of bytes 1 and 2 read big-endian.
        window.shift = 8u * extraBytes + 1u + bit - length;
    }
    return window;
}

uint64_t Mask(uint32_t length)
{
    // Shifting a 64-bit one by 64 is undefined, so a full-width field takes the all-ones mask
    // directly.
    return length >= kMaxLength ? ~uint64_t{0} : (uint64_t{1} << length) - 1u;
}

Accumulator ReadWindow(const uint8_t* payload, const Window& window, uint8_t msbFirst)
{
    Accumulator value = 0;
    const uint8_t* bytes = payload + window.first;
    if (msbFirst == 0) {
        for (uint32_t i = window.count; i > 0; --i) {
            value = (value << 8) | bytes[i - 1];
        }
    } else {
        for (uint32_t i = 0; i < window.count; ++i) {
            value = (value << 8) | bytes[i];
        }
    }
    return value;
}

void WriteWindow(uint8_t* payload, const Window& window, uint8_t msbFirst, Accumulator value)
{
    uint8_t* bytes = payload + window.first;
    for (uint32_t i = 0; i < window.count; ++i) {
        const uint8_t low = static_cast<uint8_t>(value & 0xFFu);
        bytes[msbFirst == 0 ? i : window.count - 1u - i] = low;
        value >>= 8;
    }
}

}  // namespace

uint32_t FieldEnd(uint32_t position, uint32_t length, uint8_t msbFirst)
{
    const Window window = FieldWindow(position, length, msbFirst);
    return window.count == 0 ? 0 : window.first + window.count;
}

int64_t ExtractRawValue(const uint8_t* payload, uint32_t position, uint32_t length,
                        uint8_t msbFirst, uint8_t isSigned)
{
    const Window window = FieldWindow(position, length, msbFirst);
    if (window.count == 0) {
        return 0;
    }
    const uint64_t mask = Mask(length);
    uint64_t value = static_cast<uint64_t>(ReadWindow(payload, window, msbFirst) >> window.shift);
    value &= mask;
    // A set top bit fills the bits above the field, e.g. length 4, raw 1010 becomes -6; a 64-bit
    // field already carries its sign.
    if (isSigned != 0 && length < kMaxLength && (value >> (length - 1u)) != 0) {
        value |= ~mask;
    }
    return static_cast<int64_t>(value);
}

void InsertRawValue(uint8_t* payload, uint32_t position, uint32_t length, uint8_t msbFirst,
                    int64_t raw)
{
    const Window window = FieldWindow(position, length, msbFirst);
    if (window.count == 0) {
        return;
    }
    const uint64_t mask = Mask(length);
    const Accumulator fieldMask = Accumulator{mask} << window.shift;
    const Accumulator fieldBits = Accumulator{static_cast<uint64_t>(raw) & mask} << window.shift;
    const Accumulator value = ReadWindow(payload, window, msbFirst);
    // Only the field's bits are replaced, so neighbouring fields sharing its first or last byte
    // keep their values.
    WriteWindow(payload, window, msbFirst, (value & ~fieldMask) | fieldBits);
}

}  // namespace ovra::dbapi
