#pragma once
// Building the expected payloads of command requests, byte by byte.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "support/UploadBuilders.h"

namespace ovra::test {

/// `n` bytes counting up from `first` (wrapping).
Bytes Counting(size_t n, uint8_t first);
/// The parts one after the other.
Bytes Join(std::initializer_list<Bytes> parts);
/// `value` as `bytes` little-endian bytes.
Bytes Le(uint64_t value, int bytes);
/// A copy with one byte changed.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value);

/// The 24-byte head of a transmit block: 16 zero bytes, the entry count, the sequence number.
Bytes BlockHead(uint32_t count, uint32_t sequence);
/// A 40-byte FlexRay entry of a transmit block (its data bytes follow it).
Bytes FrEntry(uint8_t node, uint8_t bufferIndex, uint8_t words);

}  // namespace ovra::test
