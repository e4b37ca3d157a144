/*
 * Pins the exact bytes of sent frames. The layout is a sync byte, the id in two bytes high first,
 * the payload length in two, the type, and two bytes of header CRC. The payload and two bytes of
 * its CRC follow, but only when the length is not zero. Frame ids come from a per-link counter
 * whose top bit is replaced by the link's role. A reply sends its own id and leaves the counter
 * alone.
 */
#include "support/LinkCapture.h"

#include <gtest/gtest.h>

using namespace ovra::link;
using ovra::test::Bytes;
using ovra::test::CapturedLink;

namespace {

// A descriptor with only type, data and length set; id stays as LinkFrameClear leaves it.
LinkFrame Frame(uint8_t type, const uint8_t* data = nullptr, uint16_t length = 0)
{
    LinkFrame frame;
    LinkFrameClear(&frame);
    frame.type = type;
    frame.data = data;
    frame.length = length;
    return frame;
}

// Sends an empty frame of type 0xFF and checks that LinkSend stored the id from bytes 1 and 2 back
// into the descriptor.
uint16_t SendAndGetId(CapturedLink& link)
{
    LinkFrame frame = Frame(0xFF);
    EXPECT_TRUE(LinkSend(link.context(), &frame));
    const Bytes& sent = link.datagrams().back();
    EXPECT_EQ(frame.id, (sent[1] << 8) | sent[2]) << "id written back into the descriptor";
    return frame.id;
}

}  // namespace

TEST(LinkHeader, KeepAliveFrameBytes)
{
    CapturedLink link;
    ASSERT_TRUE(LinkSendLocked(link.context(), 0xFF, nullptr, 0, nullptr, 0));
    // A default CapturedLink sends ids from 0x8000. The length is zero, so the datagram is header
    // only.
    EXPECT_EQ(link.datagrams(), (std::vector<Bytes>{{0xAA, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x94, 0x59}}));
}

TEST(LinkHeader, FrameWithPayloadBytes)
{
    CapturedLink link;
    SendAndGetId(link);  // uses 0x8000
    link.Clear();
    const uint8_t payload = 0x01;
    // Payload 0x01 is followed by its CRC 0xC0C1, high byte first, the same value the CRC test
    // gives for that single byte.
    ASSERT_TRUE(LinkSendLocked(link.context(), 0x6B, &payload, 1, nullptr, 20));
    EXPECT_EQ(link.datagrams(),
              (std::vector<Bytes>{{0xAA, 0x80, 0x01, 0x00, 0x01, 0x6B, 0x57, 0x58, 0x01, 0xC0, 0xC1}}));
}

TEST(LinkHeader, LengthZeroSendsNoPayloadCrcWhateverTheDataPointer)
{
    CapturedLink link;
    const uint8_t data[] = {1, 2, 3};
    // With length zero the three data bytes play no part, and the datagram matches the keep-alive
    // frame byte for byte.
    ASSERT_TRUE(LinkSendLocked(link.context(), 0xFF, data, 0, nullptr, 0));
    EXPECT_EQ(link.datagrams(), (std::vector<Bytes>{{0xAA, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x94, 0x59}}));
}

TEST(LinkHeader, IdsWrapWithinTheRolesHalf)
{
    // Role 1 sends 0x8000 | (counter & 0x7FFF), and role 0 only the low 15 bits. So counter 0x7FFF
    // under role 1 sends 0xFFFF, and the next id wraps to 0x8000.
    const struct { uint32_t role; uint16_t counter; uint16_t first; uint16_t second; } cases[] = {
        {1, 0x0000, 0x8000, 0x8001},
        {1, 0x7FFF, 0xFFFF, 0x8000},
        {1, 0xFFFF, 0xFFFF, 0x8000},  // the counter itself wraps to 0
        {0, 0x0000, 0x0000, 0x0001},
        {0, 0x7FFF, 0x7FFF, 0x0000},
        {0, 0xFFFF, 0x7FFF, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << " counter " << c.counter);
        CapturedLink link(c.role);
        // Setting the counter directly starts each case at the boundary under test.
        link.context()->idCounter = c.counter;
        EXPECT_EQ(SendAndGetId(link), c.first);
        EXPECT_EQ(SendAndGetId(link), c.second);
    }
}

TEST(LinkHeader, GivenIdIsSentAndTheCounterStays)
{
    CapturedLink link;
    EXPECT_EQ(SendAndGetId(link), 0x8000);
    LinkFrame reply = Frame(0x6B);
    reply.id = 0x1234;
    ASSERT_TRUE(LinkSendReply(link.context(), &reply));
    EXPECT_EQ(reply.id, 0x1234);
    EXPECT_EQ(link.datagrams().back()[1], 0x12);
    EXPECT_EQ(link.datagrams().back()[2], 0x34);
    // The reply consumed no counter value, so the next own id is 0x8001.
    EXPECT_EQ(SendAndGetId(link), 0x8001);
}
