/*
 * Checks the link's 16-bit CRC helpers against fixed check values. A CRC starts from LinkCrcInit,
 * takes one byte at a time through LinkCrcUpdate and ends with LinkCrcFinal. LinkCrcCopy copies a
 * run of bytes and advances a running value over it in one call. The copy is compared with the
 * byte-wise update for every length, several start offsets and several start values, and a few
 * lookup-table entries are pinned.
 */
#include "link/Link.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ovra::link;

namespace {

// Runs the full init, update and final sequence. With n zero the bytes are never read, so nullptr
// is accepted.
uint16_t CrcOf(const uint8_t* bytes, size_t n)
{
    uint16_t crc = LinkCrcInit();
    for (size_t i = 0; i < n; ++i)
        crc = LinkCrcUpdate(crc, bytes[i]);
    return LinkCrcFinal(crc);
}

}  // namespace

TEST(LinkCrc, MatchesTheCheckValues)
{
    const char* digits = "123456789";
    EXPECT_EQ(CrcOf(reinterpret_cast<const uint8_t*>(digits), std::strlen(digits)), 0xBB3D);
    const uint8_t one = 0x01;
    EXPECT_EQ(CrcOf(&one, 1), 0xC0C1);
    EXPECT_EQ(CrcOf(nullptr, 0), 0x0000);
}

TEST(LinkCrc, CopyingARunGivesTheSameCrcAsByteByByte)
{
    const char* digits = "123456789";
    uint8_t copy[9] = {};
    // The copy continues from the value it is given and returns the new running value; here that
    // matches the byte-wise check value for all nine digits.
    EXPECT_EQ(LinkCrcCopy(LinkCrcInit(), reinterpret_cast<const uint8_t*>(digits), copy, 9), 0xBB3D);
    EXPECT_EQ(std::memcmp(copy, digits, 9), 0);
    // Continued from a running value, as a payload split over datagrams is.
    uint16_t crc = LinkCrcCopy(LinkCrcInit(), reinterpret_cast<const uint8_t*>(digits), copy, 4);
    crc = LinkCrcCopy(crc, reinterpret_cast<const uint8_t*>(digits) + 4, copy + 4, 5);
    EXPECT_EQ(crc, 0xBB3D);
    // Zero bytes leave the running value unchanged and touch neither pointer.
    EXPECT_EQ(LinkCrcCopy(0x1234, nullptr, nullptr, 0), 0x1234);

    // Every length and alignment up to a few blocks of eight, from any running value.
    uint8_t bytes[64];
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<uint8_t>(i * 73 + 11);
    // Offsets 0 to 7 place the run at every position within a block of eight, and n runs up to the
    // end of the buffer. Each copy is checked against the byte-wise value from the same start.
    for (uint16_t start : {uint16_t{0}, uint16_t{0xFFFF}, uint16_t{0x5AA5}})
        for (size_t from = 0; from < 8; ++from)
            for (size_t n = 0; from + n <= sizeof bytes; ++n) {
                uint8_t out[64] = {};
                uint16_t expected = start;
                for (size_t i = 0; i < n; ++i)
                    expected = LinkCrcUpdate(expected, bytes[from + i]);
                ASSERT_EQ(LinkCrcCopy(start, bytes + from, out, n), expected) << from << "+" << n;
                ASSERT_EQ(std::memcmp(out, bytes + from, n), 0);
            }
}

TEST(LinkCrc, TableEntries)
{
    // Entry 1 equals 0xC0C1, the single-byte CRC of 0x01 checked above.
    const struct { uint8_t index; uint16_t entry; } cases[] = {
        {0, 0x0000}, {1, 0xC0C1}, {128, 0xA001}, {255, 0x4040},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkCrcTableEntry(c.index), c.entry) << "entry " << int(c.index);
}
