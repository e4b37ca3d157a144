#pragma once
// Parameter blocks as the host sees them: prefilled with a guard byte so that every byte a
// function leaves unwritten shows, and printed as hex for comparison with golden bytes.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace ovra::test {

constexpr uint8_t kGuardByte = 0xA5;

template <typename Block>
Block Prefilled()
{
    Block block;
    std::memset(&block, kGuardByte, sizeof block);
    return block;
}

/// "08 02 57 ..." for the block's bytes in memory order.
template <typename Block>
std::string Hex(const Block& block)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
    std::string text;
    char byte[4];
    for (size_t i = 0; i < sizeof block; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += byte;
    }
    return text;
}

/// A field of a packed block as a value. A host's block may sit at any address, and the
/// assertions take their arguments by reference, which a misaligned field cannot bind to.
template <typename T>
T Field(T value)
{
    return value;
}

/// True when every byte of the block still holds the guard byte.
template <typename Block>
bool Untouched(const Block& block)
{
    return Hex(block) == Hex(Prefilled<Block>());
}

}  // namespace ovra::test
