// The bit-field codec: worked values, and a randomized comparison with a bit-by-bit reference
// over every length, offset and numbering, nine-byte windows included.

#include "dbapi/BitFieldCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using ovra::dbapi::ExtractRawValue;
using ovra::dbapi::FieldEnd;
using ovra::dbapi::InsertRawValue;

constexpr uint8_t kIntel = 0;
constexpr uint8_t kMotorola = 1;

// Payload bit positions of a field, from its least significant bit up: Intel runs upward from
// p; Motorola runs downward from p and continues at bit 7 of the next byte after a bit 0.
std::vector<uint32_t> FieldBits(uint32_t position, uint32_t length, uint8_t msbFirst)
{
    std::vector<uint32_t> bits(length);
    uint32_t byte = position >> 3;
    uint32_t bit = position & 7u;
    for (uint32_t i = 0; i < length; ++i) {
        const uint32_t index = msbFirst != 0 ? length - 1u - i : i;
        bits[index] = 8u * byte + bit;
        if (msbFirst != 0) {
            byte += bit == 0 ? 1u : 0u;
            bit = bit == 0 ? 7u : bit - 1u;
        } else {
            byte += bit == 7 ? 1u : 0u;
            bit = (bit + 1u) & 7u;
        }
    }
    return bits;
}

bool PayloadBit(const std::vector<uint8_t>& payload, uint32_t bit)
{
    return ((payload[bit >> 3] >> (bit & 7u)) & 1u) != 0;
}

int64_t ReferenceExtract(const std::vector<uint8_t>& payload, uint32_t position, uint32_t length,
                         uint8_t msbFirst, bool isSigned)
{
    const std::vector<uint32_t> bits = FieldBits(position, length, msbFirst);
    uint64_t value = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (PayloadBit(payload, bits[i])) {
            value |= uint64_t{1} << i;
        }
    }
    if (isSigned && length < 64 && ((value >> (length - 1)) & 1u) != 0) {
        value |= ~uint64_t{0} << length;
    }
    return static_cast<int64_t>(value);
}

void ReferenceInsert(std::vector<uint8_t>& payload, uint32_t position, uint32_t length,
                     uint8_t msbFirst, int64_t raw)
{
    const std::vector<uint32_t> bits = FieldBits(position, length, msbFirst);
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t mask = static_cast<uint8_t>(1u << (bits[i] & 7u));
        if (((static_cast<uint64_t>(raw) >> i) & 1u) != 0) {
            payload[bits[i] >> 3] |= mask;
        } else {
            payload[bits[i] >> 3] &= static_cast<uint8_t>(~mask);
        }
    }
}

uint32_t ReferenceEnd(uint32_t position, uint32_t length, uint8_t msbFirst)
{
    uint32_t end = 0;
    for (const uint32_t bit : FieldBits(position, length, msbFirst)) {
        end = std::max(end, (bit >> 3) + 1u);
    }
    return end;
}

struct WorkedCase {
    uint8_t msbFirst;
    uint32_t position;
    uint32_t length;
    uint8_t isSigned;
    int64_t expected;
};

TEST(BitFieldCodec, ReadsTheWorkedValues)
{
    const uint8_t payload[] = {0xAB, 0xCD};
    const WorkedCase cases[] = {
        {kIntel, 4, 8, 0, 0xDA},
        {kIntel, 0, 16, 1, -12885},
        {kIntel, 0, 16, 0, 0xCDAB},
        {kMotorola, 7, 8, 0, 0xAB},
        {kMotorola, 7, 16, 0, 0xABCD},
        {kMotorola, 3, 12, 0, 0xBCD},
        {kMotorola, 0, 8, 0, 0xE6},  // bit 0 of byte 0, then bits 7 to 1 of byte 1
        {kIntel, 9, 1, 0, 0},        // a single bit is bit b of byte B in both numberings
        {kMotorola, 8, 1, 0, 1},
        {kIntel, 3, 0, 1, 0},  // length 0 reads 0
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "msbFirst " << int(c.msbFirst) << " position "
                                        << c.position << " length " << c.length);
        EXPECT_EQ(ExtractRawValue(payload, c.position, c.length, c.msbFirst, c.isSigned),
                  c.expected);
    }
}

TEST(BitFieldCodec, SignExtendsOnlyFromASetTopBit)
{
    const uint8_t low = 0x0F;
    EXPECT_EQ(ExtractRawValue(&low, 0, 4, kIntel, 1), -1);
    EXPECT_EQ(ExtractRawValue(&low, 0, 4, kIntel, 0), 15);
    EXPECT_EQ(ExtractRawValue(&low, 0, 5, kIntel, 1), 15);
    const uint8_t all[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ExtractRawValue(all, 0, 64, kIntel, 0), -1);
    EXPECT_EQ(ExtractRawValue(all, 0, 64, kIntel, 1), -1);
}

struct InsertCase {
    uint8_t msbFirst;
    uint32_t position;
    uint32_t length;
    int64_t raw;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
};

TEST(BitFieldCodec, InsertsOnlyTheFieldsBits)
{
    const InsertCase cases[] = {
        {kMotorola, 7, 4, -1, {0x00}, {0xF0}},
        {kIntel, 0, 4, -1, {0x00}, {0x0F}},
        {kIntel, 4, 8, 0x1FF, {0x00, 0x00, 0x00}, {0xF0, 0x0F, 0x00}},
        {kMotorola, 3, 8, 0x1FF, {0x00, 0x00, 0x00}, {0x0F, 0xF0, 0x00}},
        {kIntel, 4, 8, 0, {0xFF, 0xFF}, {0x0F, 0xF0}},
        {kMotorola, 3, 12, 0x123, {0xFF, 0xFF}, {0xF1, 0x23}},
        {kIntel, 5, 0, -1, {0x00}, {0x00}},  // length 0 writes nothing
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "msbFirst " << int(c.msbFirst) << " position "
                                        << c.position << " length " << c.length);
        std::vector<uint8_t> payload = c.before;
        InsertRawValue(payload.data(), c.position, c.length, c.msbFirst, c.raw);
        EXPECT_EQ(payload, c.after);
    }
}

// Every numbering, length 1 to 64 and bit offset whose window fits a 12-byte payload, with
// random payloads and values, against the bit-by-bit reference: extraction signed and
// unsigned, the window's end, and insertion, which must leave every bit outside the field (the
// guard bytes on both sides included) as it was. Lengths of 58 bits and more at the right
// offsets reach nine-byte windows.
TEST(BitFieldCodec, AgreesWithABitByBitReference)
{
    constexpr uint32_t kGuard = 3;
    constexpr uint32_t kPayload = 12;
    std::mt19937_64 random(20240611);
    uint32_t nineByteWindows = 0;
    for (const uint8_t msbFirst : {kIntel, kMotorola}) {
        for (uint32_t length = 1; length <= 64; ++length) {
            for (uint32_t position = 0; position < 8 * kPayload; ++position) {
                const uint32_t end = ReferenceEnd(position, length, msbFirst);
                if (end > kPayload) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << "msbFirst " << int(msbFirst) << " position "
                                                << position << " length " << length);
                ASSERT_EQ(FieldEnd(position, length, msbFirst), end);
                nineByteWindows += end - (position >> 3) == 9 ? 1u : 0u;

                std::vector<uint8_t> buffer(kGuard + kPayload + kGuard);
                for (uint8_t& byte : buffer) {
                    byte = static_cast<uint8_t>(random());
                }
                const std::vector<uint8_t> payload(buffer.begin() + kGuard,
                                                   buffer.end() - kGuard);
                for (const uint8_t isSigned : {uint8_t{0}, uint8_t{1}}) {
                    ASSERT_EQ(ExtractRawValue(payload.data(), position, length, msbFirst,
                                              isSigned),
                              ReferenceExtract(payload, position, length, msbFirst,
                                               isSigned != 0));
                }

                const int64_t raw = static_cast<int64_t>(random());
                std::vector<uint8_t> expected = buffer;
                std::vector<uint8_t> window(expected.begin() + kGuard,
                                            expected.end() - kGuard);
                ReferenceInsert(window, position, length, msbFirst, raw);
                std::copy(window.begin(), window.end(), expected.begin() + kGuard);
                InsertRawValue(buffer.data() + kGuard, position, length, msbFirst, raw);
                ASSERT_EQ(buffer, expected);

                // What was written reads back; extraction then insertion changes nothing.
                const int64_t back =
                    ExtractRawValue(buffer.data() + kGuard, position, length, msbFirst, 1);
                const uint64_t mask = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
                ASSERT_EQ(static_cast<uint64_t>(back) & mask, static_cast<uint64_t>(raw) & mask);
                InsertRawValue(buffer.data() + kGuard, position, length, msbFirst, back);
                ASSERT_EQ(buffer, expected);
            }
        }
    }
    EXPECT_GT(nineByteWindows, 0u);
}

}  // namespace
