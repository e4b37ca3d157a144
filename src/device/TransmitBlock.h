#pragma once
// The 0x91 transmit block: a 24-byte head (entry count at 16, sequence number at 20), then
// 40-byte entries, each followed directly by its data bytes. The block is written into a fixed
// buffer; what would not fit is counted but not written, so no count or length can run past it,
// and the caller refuses a block that did not fit.

#include <cstddef>
#include <cstdint>

namespace ovra::device {

class TransmitBlock {
public:
    /// A FlexRay block is shorter than this; the buffer holds the longest one.
    static constexpr size_t kFlexRayLimit = 1300;
    static constexpr size_t kCapacity = kFlexRayLimit - 1;
    static constexpr size_t kHeadSize = 24;
    static constexpr size_t kEntrySize = 40;

    TransmitBlock(uint32_t count, uint32_t sequence);

    /// A FlexRay entry (bus 1) and its 2 x lengthWords data bytes.
    void AppendFlexRay(uint8_t node, uint8_t bufferIndex, uint8_t lengthWords, const uint8_t* data);
    /// A CAN entry (bus 2) and its dataLength data bytes.
    void AppendCan(uint8_t channel, uint32_t flags, uint32_t identifier, uint8_t dataLength, const uint8_t* data);

    /// Bytes the whole block takes, written or not.
    size_t Length() const { return length_; }
    /// True when every byte was written.
    bool Complete() const { return length_ <= kCapacity; }
    const uint8_t* Bytes() const { return bytes_; }

private:
    uint8_t* Reserve(size_t n);  // null when the bytes would not fit (they are counted anyway)
    void Append(const uint8_t* data, size_t n);

    uint8_t bytes_[kCapacity] = {};
    size_t length_ = 0;
};

}  // namespace ovra::device
