/*
 * Writes a transmit block into its fixed buffer: the constructor writes the head, and each Append
 * method reserves a 40-byte entry, sets only its own fields and then appends its data directly
 * after it. Fields an entry does not set keep the zeros the buffer starts with. Reserve advances
 * the length even when the bytes do not fit, so the caller learns of an overflow from Complete()
 * and Length() after the whole block is built.
 */
#include "device/TransmitBlock.h"

#include <cstring>

#include "device/ByteOrder.h"
#include "device/CommandTypes.h"

namespace ovra::device {
namespace {

// Entry layout.
constexpr size_t kBusAt = 20;
constexpr size_t kChannelAt = 21;
constexpr size_t kBufferIndexAt = 22;
constexpr size_t kFlagsAt = 24;
constexpr size_t kIdentifierAt = 28;
constexpr size_t kDataLengthAt = 32;
constexpr size_t kLengthWordsAt = 33;

constexpr size_t kCountAt = 16;
constexpr size_t kSequenceAt = 20;

}  // namespace

TransmitBlock::TransmitBlock(uint32_t count, uint32_t sequence)
{
    uint8_t* head = Reserve(kHeadSize);
    WriteLe32(head + kCountAt, count);
    WriteLe32(head + kSequenceAt, sequence);
}

uint8_t* TransmitBlock::Reserve(size_t n)
{
    // Once length_ has passed kCapacity, every later Reserve also returns null, so a block that
    // ran over is never written again past that point.
    uint8_t* at = length_ + n <= kCapacity ? bytes_ + length_ : nullptr;
    length_ += n;
    return at;
}

void TransmitBlock::Append(const uint8_t* data, size_t n)
{
    if (n == 0)
        return;  // data may be null then
    if (uint8_t* at = Reserve(n))
        std::memcpy(at, data, n);
}

void TransmitBlock::AppendFlexRay(uint8_t node, uint8_t bufferIndex, uint8_t lengthWords, const uint8_t* data)
{
    if (uint8_t* entry = Reserve(kEntrySize)) {
        entry[kBusAt] = kBusFlexRay;
        entry[kChannelAt] = node;
        entry[kBufferIndexAt] = bufferIndex;
        entry[kLengthWordsAt] = lengthWords;
    }
    // A FlexRay entry records its length as a word count at byte 33 and leaves the data-length
    // byte at 32 zero; 127 words append 254 data bytes.
    Append(data, 2u * lengthWords);
}

void TransmitBlock::AppendCan(uint8_t channel, uint32_t flags, uint32_t identifier, uint8_t dataLength,
                              const uint8_t* data)
{
    if (uint8_t* entry = Reserve(kEntrySize)) {
        entry[kBusAt] = kBusCan;
        entry[kChannelAt] = channel;
        WriteLe32(entry + kFlagsAt, flags);
        WriteLe32(entry + kIdentifierAt, identifier);
        entry[kDataLengthAt] = dataLength;
    }
    Append(data, dataLength);
}

}  // namespace ovra::device
