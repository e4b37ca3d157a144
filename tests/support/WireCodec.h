#pragma once
// The device's frame format, written independently of the library's link layer so that tests
// check the library against the format rather than against itself:
//   AA | id (2, big-endian) | length (2, big-endian) | type | header CRC (2, big-endian)
//   [ payload | payload CRC (2, big-endian) ]   (only when length > 0)
// CRC-16/ARC (reflected 0x8005, start 0, no final XOR) over the header bytes before the CRC,
// and separately over the payload.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovra::test::wire {

using Bytes = std::vector<uint8_t>;

uint16_t Crc16Arc(const uint8_t* bytes, size_t n);

struct Frame {
    uint16_t id = 0;
    uint8_t type = 0;
    Bytes payload;
};

/// The wire bytes of one frame.
Bytes Encode(uint16_t id, uint8_t type, const Bytes& payload);

/// Rebuilds frames from a byte stream that may arrive in pieces. Bytes that cannot start a
/// frame, and frames whose CRCs do not match, are skipped.
class Decoder {
public:
    /// Appends bytes and returns every frame completed by them, in order.
    std::vector<Frame> Feed(const uint8_t* bytes, size_t n);
    std::vector<Frame> Feed(const Bytes& bytes) { return Feed(bytes.data(), bytes.size()); }
    /// Bytes held for a frame not yet complete.
    size_t Pending() const { return buffer_.size(); }

private:
    Bytes buffer_;
};

}  // namespace ovra::test::wire
