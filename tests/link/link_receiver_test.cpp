/*
 * Feeds encoded frames to the link's receiver as byte chunks and records every frame a catch-all
 * handler is given. The receiver hunts for the sync byte, reads the header and checks its CRC,
 * then reads the payload and its CRC. Ticks count idle time, so a frame stalled part-way is
 * dropped. The tests cover chunk boundaries, stalls, garbage, corrupt CRCs, oversized payloads,
 * empty frames and the numeric values of the receive states. A randomized test checks that the
 * run-based LinkReceiveBytes matches the byte-wise LinkReceiveByte exactly.
 */
#include "support/LinkCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>

using namespace ovra::link;
using ovra::test::Bytes;
using ovra::test::CapturedLink;
using ovra::test::CountingBytes;
using ovra::test::EncodeFrame;

namespace {

// What a handler saw, compared field by field so that whole lists of frames can be checked at
// once.
struct Received {
    uint16_t id;
    uint8_t type;
    Bytes payload;
    bool operator==(const Received& other) const
    {
        return id == other.id && type == other.type && payload == other.payload;
    }
};

std::vector<Received> received;

// Copies the payload out during the call and returns 1, taking the frame.
uint32_t Record(LinkContext*, LinkFrame* frame)
{
    received.push_back({frame->id, frame->type, Bytes(frame->data, frame->data + frame->length)});
    return 1;
}

// Keyed by context, so the two links of a randomized round record separately through the same
// function.
std::map<const LinkContext*, std::vector<Received>> receivedBy;

uint32_t RecordByContext(LinkContext* context, LinkFrame* frame)
{
    receivedBy[context].push_back({frame->id, frame->type, Bytes(frame->data, frame->data + frame->length)});
    return 1;
}

class LinkReceiver : public testing::Test {
protected:
    void SetUp() override
    {
        received.clear();
        ASSERT_TRUE(LinkAddCatchAllHandler(link.context(), &Record));
    }
    void Feed(const Bytes& bytes) { LinkReceiveBytes(link.context(), bytes.data(), bytes.size()); }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            LinkTick(link.context());
    }

    CapturedLink link;
    // Two distinct frames, so a result list shows which ones survived and in what order.
    const Received a{0x0101, 0x73, CountingBytes(20, 1)};
    const Received b{0x0202, 0x92, CountingBytes(5, 50)};
    const Bytes frameA = EncodeFrame(a.id, a.type, a.payload);
    const Bytes frameB = EncodeFrame(b.id, b.type, b.payload);
};

Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

TEST_F(LinkReceiver, TwoFramesInOneChunkArriveInOrder)
{
    Feed(Join(frameA, frameB));
    EXPECT_EQ(received, (std::vector<Received>{a, b}));
    EXPECT_EQ(link.context()->rxState, kRxHunt);
}

TEST_F(LinkReceiver, FrameSplitOverTwoChunksSurvivesOnlyShortStalls)
{
    // Each case feeds a head of frameA, then the given ticks, then the rest of frameA and frameB.
    // A stall of 9 ticks keeps the partial frame, and 10 or more drop it wherever the split falls.
    // A split at 0 leaves the receiver hunting, where idle ticks drop nothing.
    const struct { size_t split; int ticks; bool keepsA; } cases[] = {
        {5, 9, true},
        {5, 10, false},
        {5, 40, false},
        {12, 10, false},                // inside the payload
        {frameA.size() - 1, 9, true},   // inside the payload CRC
        {frameA.size() - 1, 10, false},
        {0, 10, true},                  // idle while hunting drops nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "split at " << c.split << ", " << c.ticks << " ticks");
        received.clear();
        const Bytes head(frameA.begin(), frameA.begin() + c.split);
        const Bytes tail(frameA.begin() + c.split, frameA.end());
        // A dropped frame's tail is scanned for a new sync byte; this one holds none.
        ASSERT_EQ(std::count(tail.begin(), tail.end(), kSyncByte), c.split == 0 ? 1 : 0);
        Feed(head);
        Tick(c.ticks);
        Feed(Join(tail, frameB));
        const std::vector<Received> expected = c.keepsA ? std::vector<Received>{a, b} : std::vector<Received>{b};
        EXPECT_EQ(received, expected);
    }
}

TEST_F(LinkReceiver, GarbageBeforeTheSyncByteIsSkipped)
{
    // None of the five bytes is the sync byte, so all are skipped, even though 0x80 0x01 look like
    // id bytes.
    Feed(Join(Bytes{0x00, 0x55, 0xFF, 0x80, 0x01}, frameA));
    EXPECT_EQ(received, (std::vector<Received>{a}));
}

TEST_F(LinkReceiver, BadHeaderCrcResumesHuntingRightAfterTheHeader)
{
    // The bad frame's payload is itself a whole frame: it is found, because hunting restarts at
    // the byte after the header instead of skipping the announced length.
    Bytes bad = EncodeFrame(0x0303, 0x10, frameB);
    // Byte 7 belongs to the header CRC, so the header check fails while the embedded frameB,
    // starting at byte 8, stays intact.
    bad[7] ^= 0x01;
    Feed(Join(bad, frameA));
    EXPECT_EQ(received, (std::vector<Received>{b, a}));
}

TEST_F(LinkReceiver, BadPayloadCrcDropsTheFrame)
{
    for (size_t corrupt : {size_t{8}, frameA.size() - 1}) {  // a payload byte, a CRC byte
        SCOPED_TRACE(corrupt);
        received.clear();
        Bytes bad = frameA;
        bad[corrupt] ^= 0x40;
        Feed(Join(bad, frameB));
        EXPECT_EQ(received, (std::vector<Received>{b}));
    }
}

TEST_F(LinkReceiver, PayloadsOverTheLimitAreReadThroughAndDropped)
{
    // A payload of exactly kMaxRxPayload is delivered. Longer ones are consumed to their announced
    // end and dropped, so frameB right after them is still found.
    const struct { size_t length; bool delivered; } cases[] = {
        {kMaxRxPayload, true},
        {kMaxRxPayload + 1, false},
        {4000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        received.clear();
        const Received big{0x0404, 0x73, CountingBytes(c.length, 3)};
        Feed(Join(EncodeFrame(big.id, big.type, big.payload), frameB));
        const std::vector<Received> expected = c.delivered ? std::vector<Received>{big, b} : std::vector<Received>{b};
        EXPECT_EQ(received, expected);
    }
}

TEST_F(LinkReceiver, ZeroLengthFrameIsDispatchedRightAfterItsHeader)
{
    const Bytes empty = EncodeFrame(0x8005, 0xFF, {});
    // A zero-length frame is header only, with no payload CRC.
    ASSERT_EQ(empty.size(), kHeaderSize);
    Feed(empty);
    EXPECT_EQ(received, (std::vector<Received>{{0x8005, 0xFF, {}}}));
    EXPECT_EQ(link.context()->rxState, kRxHunt);
    Feed(frameA);  // nothing of the empty frame is left to be mistaken for a payload
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(LinkReceiver, StatesTakeTheirFixedValues)
{
    // These are prefixes of frameA. With 0 bytes the receiver is hunting (state 0). It is in state
    // 3 after the sync byte, 1 after the id, 4 after the length, 2 after the type and 5 after the
    // header CRC. It reaches 6 once all 20 payload bytes are in and the payload CRC is awaited.
    const struct { size_t bytes; uint32_t state; } cases[] = {
        {0, 0}, {1, 3}, {3, 1}, {5, 4}, {6, 2}, {8, 5}, {28, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CapturedLink fresh;
        LinkReceiveBytes(fresh.context(), frameA.data(), c.bytes);
        EXPECT_EQ(fresh.context()->rxState, c.state);
    }
}

namespace {

// A random stream of what a device link may carry: good frames (payloads of 0 to 2300 bytes,
// some over the limit), frames with one bit flipped anywhere, frames cut short, and garbage
// that holds sync bytes.
Bytes RandomStream(std::mt19937& random)
{
    // Both bounds are inclusive.
    const auto pick = [&](size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(random);
    };
    const auto frame = [&] {
        static const size_t lengths[][2] = {{0, 0}, {1, 60}, {1300, 1400}, {2040, 2060}, {2100, 2300}};
        const auto& range = lengths[pick(0, 4)];
        Bytes payload(pick(range[0], range[1]));
        for (uint8_t& byte : payload)
            byte = static_cast<uint8_t>(pick(0, 255));
        return EncodeFrame(static_cast<uint16_t>(pick(0, 0xFFFF)), static_cast<uint8_t>(pick(0, 255)), payload);
    };
    Bytes stream;
    for (size_t piece = pick(1, 12); piece > 0; --piece) {
        Bytes bytes;
        // Two in five pieces are good frames. The rest are a frame with one bit flipped, a frame
        // cut to between 1 and size - 1 bytes, or 1 to 40 garbage bytes of which about a quarter
        // are sync bytes.
        switch (pick(0, 4)) {
        case 0:
        case 1:
            bytes = frame();
            break;
        case 2:
            bytes = frame();
            bytes[pick(0, bytes.size() - 1)] ^= static_cast<uint8_t>(1u << pick(0, 7));
            break;
        case 3:
            bytes = frame();
            // Every frame is at least a header long, so size - 1 is never below 1.
            bytes.resize(pick(1, bytes.size() - 1));
            break;
        default:
            bytes.resize(pick(1, 40));
            for (uint8_t& byte : bytes)
                byte = pick(0, 3) == 0 ? kSyncByte : static_cast<uint8_t>(pick(0, 255));
            break;
        }
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    return stream;
}

// Compares every receiver field, the whole payload buffer included. So the run path must leave the
// same partial bytes behind as the byte path, even for frames it drops.
void ExpectSameReceiverState(const LinkContext& runs, const LinkContext& bytes)
{
    EXPECT_EQ(runs.rxState, bytes.rxState);
    EXPECT_EQ(runs.rxCount, bytes.rxCount);
    EXPECT_EQ(runs.rxCrc, bytes.rxCrc);
    EXPECT_EQ(runs.rxCrcReceived, bytes.rxCrcReceived);
    EXPECT_EQ(runs.rxId, bytes.rxId);
    EXPECT_EQ(runs.rxLength, bytes.rxLength);
    EXPECT_EQ(runs.rxType, bytes.rxType);
    EXPECT_EQ(runs.rxOverflow, bytes.rxOverflow);
    EXPECT_EQ(runs.idleTicks.load(), bytes.idleTicks.load());
    EXPECT_EQ(std::memcmp(runs.rxPayload, bytes.rxPayload, sizeof runs.rxPayload), 0);
}

}  // namespace

// LinkReceiveBytes takes hunting and payloads as runs; fed the same chunks with the same ticks in
// between, it must do exactly what LinkReceiveByte does byte by byte.
TEST(LinkReceiverRuns, MatchTheByteWiseReceiverOnRandomStreamsAndSplits)
{
    // The fixed seed makes every run replay the same streams, splits and ticks.
    std::mt19937 random(20240611);
    const auto pick = [&](size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(random);
    };
    size_t frames = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        CapturedLink runs, bytes;
        ASSERT_TRUE(LinkAddCatchAllHandler(runs.context(), &RecordByContext));
        ASSERT_TRUE(LinkAddCatchAllHandler(bytes.context(), &RecordByContext));
        // Cleared each round, because a new context may sit at a freed one's address.
        receivedBy.clear();
        const Bytes stream = RandomStream(random);
        for (size_t at = 0; at < stream.size();) {
            // One chunk in four is 1 to 8 bytes and the rest up to 1500, clamped to what remains
            // of the stream.
            const size_t chunk = std::min(stream.size() - at, pick(0, 3) == 0 ? pick(1, 8) : pick(1, 1500));
            LinkReceiveBytes(runs.context(), stream.data() + at, chunk);
            for (size_t i = 0; i < chunk; ++i)
                LinkReceiveByte(bytes.context(), stream[at + i]);
            at += chunk;
            // Mostly none, sometimes a pause, sometimes a stall.
            const size_t ticks = pick(0, 5) == 0 ? pick(1, 12) : 0;
            // Both links get the same ticks at the same point, so their stall drops match.
            for (size_t t = 0; t < ticks; ++t) {
                LinkTick(runs.context());
                LinkTick(bytes.context());
            }
        }
        EXPECT_EQ(receivedBy[runs.context()], receivedBy[bytes.context()]);
        ExpectSameReceiverState(*runs.context(), *bytes.context());
        frames += receivedBy[bytes.context()].size();
        // Stops at the first failing round instead of repeating the failure for every later one.
        if (HasFailure())
            break;
    }
    EXPECT_GT(frames, 1000u) << "the streams must carry enough good frames to compare";
}
