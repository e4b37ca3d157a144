/*
 * Tests the link transmit path: frames sent with LinkSendLocked, or staged with LinkSendFrame and
 * then fed through LinkWrite and LinkFlush, are captured by CapturedLink as datagrams. The tests
 * check the datagram sizes, and they check the joined bytes for the header length, the payload and
 * a trailing payload CRC. Other tests cover what LinkInit resets and what it keeps, whole frames
 * under concurrent senders that share an owner, and the refusal of a send when the reply-handler
 * table is full.
 */
#include "support/LinkCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ovra::link;
using ovra::test::Bytes;
using ovra::test::CapturedLink;
using ovra::test::CountingBytes;
using ovra::test::TestLinkOwner;

namespace {

// Computes the payload CRC the way the sender must: LinkCrcInit, then one LinkCrcUpdate per byte
// in order, then LinkCrcFinal.
uint16_t CrcOf(const Bytes& bytes)
{
    uint16_t crc = LinkCrcInit();
    for (uint8_t byte : bytes)
        crc = LinkCrcUpdate(crc, byte);
    return LinkCrcFinal(crc);
}

// The joined datagrams hold exactly header, payload and payload CRC.
void ExpectFrameStream(const Bytes& stream, const Bytes& payload)
{
    // Bytes 3 and 4 of the header carry the payload length, high byte first, and the CRC follows
    // the payload, high byte first.
    ASSERT_EQ(stream.size(), kHeaderSize + payload.size() + 2);
    EXPECT_EQ((stream[3] << 8) | stream[4], static_cast<int>(payload.size()));
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), stream.begin() + kHeaderSize));
    const uint16_t crc = CrcOf(payload);
    EXPECT_EQ(stream[stream.size() - 2], crc >> 8);
    EXPECT_EQ(stream[stream.size() - 1], crc & 0xFF);
}

// Builds the expected size list for a long frame: `fullDatagrams` datagrams of kTxBufferSize
// bytes, then one shorter last datagram.
std::vector<size_t> FullThen(size_t fullDatagrams, size_t last)
{
    std::vector<size_t> sizes(fullDatagrams, kTxBufferSize);
    sizes.push_back(last);
    return sizes;
}

uint32_t Ignore(LinkContext*, LinkFrame*)
{
    return 0;
}

// The handler is only a function with no user-data argument, so the count is kept in a global; the
// test that reads it resets it first.
int framesReceived = 0;
uint32_t CountFrame(LinkContext*, LinkFrame*)
{
    ++framesReceived;
    return 1;
}

}  // namespace

TEST(LinkTransmit, CutsFramesIntoDatagrams)
{
    // The expected sizes imply an 8-byte header and 1400-byte datagrams. For example, 1390 + 8 =
    // 1398 bytes, plus the 2 CRC bytes, fills one datagram exactly. 1391 + 8 = 1399 leaves 1 byte
    // free, so the whole 2-byte CRC moves on to a second datagram. 2000 + 8 + 2 = 2010 gives 1400
    // + 610.
    const struct { size_t payload; std::vector<size_t> datagrams; } cases[] = {
        {0, {8}},
        {1390, {1400}},
        {1391, {1399, 2}},  // the CRC is never split
        {1392, {1400, 2}},
        {2000, {1400, 610}},
        {2790, {1400, 1400}},
        {65535, FullThen(46, 1145)},  // the largest length the header can carry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.payload << "-byte payload");
        CapturedLink link;
        const Bytes payload = CountingBytes(c.payload, 7);
        ASSERT_TRUE(LinkSendLocked(link.context(), 0x6B, payload.data(),
                                   static_cast<uint16_t>(payload.size()), nullptr, 20));
        EXPECT_EQ(link.Sizes(), c.datagrams);
        // The empty frame goes out as the 8-byte header alone, with no CRC, so the stream check
        // that expects 2 CRC bytes is skipped for it.
        if (c.payload != 0)
            ExpectFrameStream(link.Stream(), payload);
    }
}

TEST(LinkTransmit, StreamedPayloadGoesOutOnWriteAndFlush)
{
    CapturedLink link;
    const Bytes payload = CountingBytes(2000);
    LinkFrame frame;
    LinkFrameClear(&frame);
    frame.type = 0x91;
    frame.length = static_cast<uint16_t>(payload.size());
    ASSERT_TRUE(LinkSendFrame(link.context(), &frame, nullptr, 0));
    EXPECT_TRUE(link.datagrams().empty()) << "only the header is staged";

    // Header plus 600 bytes makes 608, which is under one datagram, so nothing is sent yet. The
    // next 1400 bytes bring the total to 2008, so one full 1400-byte datagram goes out and 608
    // bytes stay staged. The flush sends those 608 bytes with the 2-byte CRC as 610.
    LinkWrite(link.context(), payload.data(), 600);
    EXPECT_TRUE(link.datagrams().empty());
    LinkWrite(link.context(), payload.data() + 600, 1400);
    EXPECT_EQ(link.Sizes(), (std::vector<size_t>{1400}));
    LinkFlush(link.context());
    EXPECT_EQ(link.Sizes(), (std::vector<size_t>{1400, 610}));
    ExpectFrameStream(link.Stream(), payload);
}

TEST(LinkTransmit, SendLockedSetsTheSentFlagEvenWhenNothingIsDelivered)
{
    LinkContext* context = LinkCreate(1);  // no owner, no sink: built, sent nowhere
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->sentFlag.load(), 0u);
    EXPECT_TRUE(LinkSendLocked(context, 0xFF, nullptr, 0, nullptr, 0));
    EXPECT_EQ(context->sentFlag.load(), 1u);
    LinkFree(context);

    // A null context is refused with false rather than dereferenced.
    EXPECT_FALSE(LinkSendLocked(nullptr, 0xFF, nullptr, 0, nullptr, 0));
}

TEST(LinkTransmit, InitKeepsOwnerAndSentFlagAndRestartsIds)
{
    CapturedLink link;
    TestLinkOwner owner;
    LinkContext* context = link.context();
    EXPECT_EQ(context->socket, ovra::platform::kNoSocket);
    context->owner = &owner;
    ASSERT_TRUE(LinkSendLocked(context, 0xFF, nullptr, 0, nullptr, 0));
    ASSERT_TRUE(LinkSendLocked(context, 0xFF, nullptr, 0, nullptr, 0));
    LinkFrame frame;
    LinkFrameClear(&frame);
    ASSERT_TRUE(LinkAddPending(context, &frame, &Ignore, 5));
    ASSERT_TRUE(LinkAddCatchAllHandler(context, &Ignore));
    context->rxState = kRxPayload;

    // The two sends and the pending entry before this line make the checks below show which state
    // LinkInit clears: the receive state, the pending and catch-all tables, and the id bytes. It
    // keeps the owner and the sent flag.
    ASSERT_TRUE(LinkInit(context, 1));
    EXPECT_EQ(context->owner, &owner);
    EXPECT_EQ(context->sentFlag.load(), 1u);
    EXPECT_EQ(context->socket, ovra::platform::kNoSocket);
    EXPECT_EQ(context->rxState, kRxHunt);
    EXPECT_EQ(context->pendingCount, 0);
    EXPECT_EQ(context->pending[0].handler, nullptr);
    EXPECT_EQ(context->catchAllCount, 0);
    link.Clear();
    ASSERT_TRUE(LinkSendLocked(context, 0xFF, nullptr, 0, nullptr, 0));
    // Bytes 1 and 2 of the first frame after LinkInit must match fixed values, so the two sends
    // before the init must leave no trace in them.
    EXPECT_EQ(link.datagrams().at(0)[1], 0x80);
    EXPECT_EQ(link.datagrams().at(0)[2], 0x00);

    EXPECT_FALSE(LinkInit(nullptr, 1));
}

TEST(LinkTransmit, OwnersSendLockKeepsConcurrentFramesWhole)
{
    // Several threads send frames that span two datagrams; the joined stream must still read
    // back as whole frames.
    CapturedLink link;
    TestLinkOwner owner;
    link.context()->owner = &owner;
    const Bytes payload = CountingBytes(2000);
    constexpr int kThreads = 4;
    constexpr int kFramesPerThread = 500;
    std::atomic<int> ready{0};
    auto sender = [&] {
        // A spin barrier: no thread starts sending until all four are running, so their 2000-byte,
        // two-datagram frames overlap as much as possible.
        ++ready;
        while (ready.load() < kThreads) {
        }
        for (int i = 0; i < kFramesPerThread; ++i)
            LinkSendLocked(link.context(), 0x91, payload.data(), 2000, nullptr, 20);
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(sender);
    for (std::thread& thread : threads)
        thread.join();

    // A second link parses the joined stream. If another thread's datagram had landed inside a
    // frame, its length or CRC would not match, and fewer than 2000 frames would be counted.
    CapturedLink receiver;
    framesReceived = 0;
    ASSERT_TRUE(LinkAddCatchAllHandler(receiver.context(), &CountFrame));
    const Bytes stream = link.Stream();
    LinkReceiveBytes(receiver.context(), stream.data(), stream.size());
    EXPECT_EQ(framesReceived, kThreads * kFramesPerThread);
}

TEST(LinkTransmit, TwentyFirstReplyHandlerFailsAndSendsNothing)
{
    CapturedLink link;
    // Each send with a handler holds a pending slot, so these 20 sends fill the table.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(LinkSendLocked(link.context(), 0x10, nullptr, 0, &Ignore, 20)) << i;
    link.Clear();
    const uint8_t payload[] = {1, 2};
    EXPECT_FALSE(LinkSendLocked(link.context(), 0x10, payload, 2, &Ignore, 20));
    EXPECT_TRUE(link.datagrams().empty());

    // A freed slot takes the next one; sending without a handler never needed one.
    EXPECT_TRUE(LinkSendLocked(link.context(), 0x10, payload, 2, nullptr, 20));
    // Cancelling one pending entry frees a slot for the next send with a handler.
    ASSERT_TRUE(LinkCancelPending(link.context(), 0x8003));
    EXPECT_TRUE(LinkSendLocked(link.context(), 0x10, payload, 2, &Ignore, 20));
    // Only the send without a handler and the send after the cancel produced datagrams; the
    // refused send produced none.
    EXPECT_EQ(link.datagrams().size(), 2u);
}
