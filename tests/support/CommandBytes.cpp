/*
 * Small byte builders that the command table combines into expected payloads; BlockHead and
 * FrEntry are built from Join and Le.
 */
#include "support/CommandBytes.h"

namespace ovra::test {

Bytes Counting(size_t n, uint8_t first)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Le(uint64_t value, int bytes)
{
    Bytes out;
    PutLe(out, value, bytes);
    return out;
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value)
{
    // at() throws std::out_of_range rather than writing past the end.
    bytes.at(at) = value;
    return bytes;
}

Bytes BlockHead(uint32_t count, uint32_t sequence)
{
    return Join({Bytes(16, 0), Le(count, 4), Le(sequence, 4)});
}

Bytes FrEntry(uint8_t node, uint8_t bufferIndex, uint8_t words)
{
    // Forty zero bytes with only the bus, node, buffer index and word count set.
    Bytes entry(40, 0);
    entry[20] = 1;  // bus: FlexRay
    entry[21] = node;
    entry[22] = bufferIndex;
    entry[33] = words;
    return entry;
}

}  // namespace ovra::test
