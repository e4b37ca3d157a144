/*
 * Encode writes the sync byte, header and header CRC, then the payload and its CRC. Decoder::Feed
 * keeps unused bytes in buffer_ across calls and scans them for frames that pass both CRCs.
 * Crc16Arc serves both.
 */
#include "support/WireCodec.h"

namespace ovra::test::wire {
namespace {

constexpr uint8_t kSync = 0xAA;
constexpr size_t kHeader = 8;

void PutBe16(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

uint16_t GetBe16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace

uint16_t Crc16Arc(const uint8_t* bytes, size_t n)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

Bytes Encode(uint16_t id, uint8_t type, const Bytes& payload)
{
    Bytes out{kSync};
    PutBe16(out, id);
    PutBe16(out, static_cast<uint16_t>(payload.size()));
    out.push_back(type);
    // This CRC covers the six bytes written so far: sync, id, length and type.
    PutBe16(out, Crc16Arc(out.data(), out.size()));
    // An empty payload gives an 8-byte frame with no payload CRC.
    if (!payload.empty()) {
        out.insert(out.end(), payload.begin(), payload.end());
        PutBe16(out, Crc16Arc(payload.data(), payload.size()));
    }
    return out;
}

std::vector<Frame> Decoder::Feed(const uint8_t* bytes, size_t n)
{
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    std::vector<Frame> frames;
    size_t at = 0;
    while (at < buffer_.size()) {
        if (buffer_[at] != kSync) {
            ++at;
            continue;
        }
        // A header that is not yet complete stops the scan; the bytes from `at` on stay for the
        // next Feed.
        if (buffer_.size() - at < kHeader)
            break;
        const uint8_t* h = buffer_.data() + at;
        // On a bad header CRC it moves one byte on, so a later 0xAA can still start a frame.
        if (Crc16Arc(h, 6) != GetBe16(h + 6)) {
            ++at;
            continue;
        }
        const size_t length = GetBe16(h + 3);
        // Example: length 4 gives 8 + 4 + 2 = 14 bytes.
        const size_t total = length == 0 ? kHeader : kHeader + length + 2;
        if (buffer_.size() - at < total)
            break;
        const uint8_t* p = h + kHeader;
        if (length == 0 || Crc16Arc(p, length) == GetBe16(p + length)) {
            frames.push_back({GetBe16(h + 1), h[5], Bytes(p, p + length)});
            at += total;
        } else {
            // On a bad payload CRC it moves one byte on, not `total`, so a frame starting inside
            // the rejected one can still be found.
            ++at;
        }
    }
    // Drops the bytes that were used or skipped, leaving any partial frame at the front for
    // Pending.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

}  // namespace ovra::test::wire
