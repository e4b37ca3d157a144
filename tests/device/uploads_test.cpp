// FlexRay and CAN uploads and status reports, delivered straight to the dispatcher.
#include <gtest/gtest.h>

#include "support/OfflineDevice.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;
using ovra::platform::WaitResult;

namespace {

class Uploads : public ::testing::Test {
protected:
    // Turns the connection, CAN and FlexRay upload flags on by hand, without opening anything;
    // with frUploadOn 0, FlexRay uploads are ignored, as a test below shows.
    void SetUp() override
    {
        offline->connectionOpen = 1;
        offline->canOpen = 1;
        offline->frUploadOn = 1;
    }

    // Drains the queue with zero-wait receives, stopping at the first nonzero result, such as 2
    // for an empty queue.
    std::vector<tFrRxRecord> TakeAllFr()
    {
        std::vector<tFrRxRecord> out;
        tFrRxRecord record;
        while (offline->Fr_Receive(&record, 0) == 0)
            out.push_back(record);
        return out;
    }

    std::vector<tCanRxRecord> TakeAllCan()
    {
        std::vector<tCanRxRecord> out;
        tCanRxRecord record;
        while (offline->CAN_Receive(&record, 0) == 0)
            out.push_back(record);
        return out;
    }

    OfflineDevice offline;
};

// Returns n bytes first, first + 1, and so on, wrapping past 255; Counting(5, 1) is 1 2 3 4 5.
Bytes Counting(size_t n, uint8_t first)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(first + i);
    return out;
}

// first is taken by value, so the caller's bytes are left unchanged.
Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

TEST_F(Uploads, FlexRayRecordsFollowEachOtherByTheirLength)
{
    FrUploadRecord first;
    first.value0 = 0x11223344;
    first.value4 = 0x55667788;
    first.value8 = 0x99AABBCC;
    first.bytes13to16[0] = 0xD1;
    first.bytes13to16[3] = 0xD4;
    first.slotId = 0x0123;
    first.cycle = 63;
    first.words = 4;
    first.value22 = 0xBEEF;
    first.statusWord = 0x8080;
    first.data = Counting(8, 1);
    FrUploadRecord second;  // starts 28 + 8 = 36 bytes after the first
    second.slotId = 7;
    second.statusWord = 0x0080;
    // Each FlexRay record is a 28-byte header followed by 2 * words data bytes.
    offline.Deliver(0x73, FrUploadPayload({first, second}));

    const auto records = TakeAllFr();
    ASSERT_EQ(records.size(), 2u);
    const tFrRxRecord& r = records[0];
    EXPECT_EQ(r.value0, 0x11223344u);
    EXPECT_EQ(r.value4, 0x55667788u);
    EXPECT_EQ(r.value8, 0x99AABBCCu);
    EXPECT_EQ(r.byte12, 0xD1);
    EXPECT_EQ(r.byte15, 0xD4);
    EXPECT_EQ(r.slotId, 0x0123);
    EXPECT_EQ(r.cycle, 63);
    // payloadLength is the word count, 4, not the 8 data bytes.
    EXPECT_EQ(r.payloadLength, 4);
    EXPECT_EQ(r.reserved21, 0);
    EXPECT_EQ(r.value22, 0xBEEF);
    EXPECT_EQ(r.statusWord, 0x8080);
    // statusWord 0x8080 has bits 7 and 15 set, giving 3; the second record's 0x0080 gives 1.
    EXPECT_EQ(r.channelBits, 3);
    EXPECT_EQ(Bytes(r.data, r.data + 8), Counting(8, 1));
    EXPECT_EQ(r.data[8], 0) << "the rest of the data area is zero";
    EXPECT_EQ(records[1].slotId, 7);
    EXPECT_EQ(records[1].payloadLength, 0);
    EXPECT_EQ(records[1].channelBits, 1);
}

TEST_F(Uploads, ChannelBitsComeFromStatusBits7And15WhenTaken)
{
    const struct {
        uint16_t statusWord;
        uint8_t channelBits;
    } cases[] = {{0x0000, 0}, {0x0080, 1}, {0x8000, 2}, {0x8080, 3}, {0x7F7F, 0}};
    for (const auto& c : cases) {
        FrUploadRecord record;
        record.statusWord = c.statusWord;
        offline.Deliver(0x73, FrUploadPayload({record}));
        {
            // Holds the queue's lock while taking the record out and putting it back; with one
            // record queued, the order is unchanged.
            ovra::platform::CriticalSectionLock lock(offline->frQueueLock);
            tFrRxRecord queued;
            ASSERT_TRUE(offline->frRxQueue.Pop(queued));
            EXPECT_EQ(queued.channelBits, 0) << "0 while queued";
            offline->frRxQueue.Push(queued);
        }
        tFrRxRecord taken;
        // channelBits are filled in only as the record is handed out: bit 7 gives 1 and bit 15
        // gives 2, so 0x7F7F gives 0.
        ASSERT_EQ(offline->Fr_Receive(&taken, 0), 0);
        EXPECT_EQ(taken.channelBits, c.channelBits) << std::hex << c.statusWord;
    }
}

TEST_F(Uploads, FlexRayUploadIsIgnoredWhileUploadIsOff)
{
    offline->frUploadOn = 0;
    offline.Deliver(0x73, FrUploadPayload({FrUploadRecord{}}));
    EXPECT_EQ(offline->Fr_framesAvailable(), 0u);
    // No record is queued and no signal is given, so a receive waiting on the event would not
    // wake.
    EXPECT_EQ(offline->frQueueEvent.Wait(0), WaitResult::TimedOut);
}

TEST_F(Uploads, FlexRayQueueStopsAt100000AndStillSignals)
{
    FrUploadRecord empty;
    const std::vector<FrUploadRecord> batch(250, empty);
    // 400 uploads of 250 records fill the queue to exactly 100000.
    for (int i = 0; i < 400; ++i)
        offline.Deliver(0x73, FrUploadPayload(batch));
    ASSERT_EQ(offline->Fr_framesAvailable(), 100000u);
    // Takes every pending signal so the check below sees only the one from the extra upload.
    while (offline->frQueueEvent.Wait(0) == WaitResult::Signalled) {
    }
    FrUploadRecord extra;
    extra.slotId = 99;
    offline.Deliver(0x73, FrUploadPayload({extra}));
    EXPECT_EQ(offline->Fr_framesAvailable(), 100000u);
    // The dropped record still signals the event, though nothing was added.
    EXPECT_EQ(offline->frQueueEvent.Wait(0), WaitResult::Signalled);
    tFrRxRecord first;
    ASSERT_EQ(offline->Fr_Receive(&first, 0), 0);
    // The oldest record stays at the front; the one that found the queue full is gone.
    EXPECT_EQ(first.slotId, 0) << "the oldest record, not the dropped one";
}

TEST_F(Uploads, CanRecordsArePaddedToFourBytes)
{
    CanUploadRecord a;
    a.value4 = 0xCAFEBABE;
    a.timestamp = 1234567890;
    // In these cases the top two bits give kind (binary 01 gives 1, 11 gives 3), and bits 21 and
    // 20 come out as flagBit21 and flagBit20.
    a.flags = 0x40000000u | (1u << 21);
    a.identifier = 0x1FFFFFFF;
    a.dataLength = 1;  // next record 44 bytes later
    a.data = {0x5A};
    CanUploadRecord b;
    b.flags = 0xC0000000u | (1u << 20);
    b.identifier = 0x7FF;
    b.dataLength = 8;  // next record 48 bytes later
    b.data = Counting(8, 0x10);
    CanUploadRecord c;
    c.identifier = 3;
    c.dataLength = 64;
    c.data = Counting(64, 0x80);
    const Bytes payload = CanUploadPayload({a, b, c});
    // A 24-byte head, then per record a 40-byte header and data padded to four bytes: 1 byte takes
    // 44, 8 take 48, and 64 take 104.
    ASSERT_EQ(payload.size(), 24u + 44 + 48 + 104);
    // The channel comes from the connection's canChannel, not from the record.
    offline->canChannel = 5;
    offline.Deliver(0x92, payload);

    const auto records = TakeAllCan();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].channel, 5);
    EXPECT_EQ(records[0].value4, 0xCAFEBABEu);
    // The timestamp is split: 1234567890 becomes 1234 seconds and 567890 microseconds.
    EXPECT_EQ(records[0].timeSeconds, 1234u);
    EXPECT_EQ(records[0].timeMicroseconds, 567890u);
    EXPECT_EQ(records[0].identifier, 0x1FFFFFFFu);
    EXPECT_EQ(records[0].kind, 1);
    EXPECT_EQ(records[0].flagBit21, 1);
    EXPECT_EQ(records[0].flagBit20, 0);
    EXPECT_EQ(records[0].dataLength, 1);
    EXPECT_EQ(records[0].data[0], 0x5A);
    EXPECT_EQ(records[0].data[1], 0);
    EXPECT_EQ(records[1].kind, 3);
    EXPECT_EQ(records[1].flagBit21, 0);
    EXPECT_EQ(records[1].flagBit20, 1);
    EXPECT_EQ(records[1].identifier, 0x7FFu);
    EXPECT_EQ(Bytes(records[1].data, records[1].data + 8), Counting(8, 0x10));
    EXPECT_EQ(records[2].identifier, 3u);
    EXPECT_EQ(Bytes(records[2].data, records[2].data + 64), Counting(64, 0x80));
}

TEST_F(Uploads, CanRecordsAreQueuedOnAnyConnectionUpToTheBound)
{
    // canOpen 0 does not stop CAN records from being queued.
    offline->canOpen = 0;
    offline.Deliver(0x92, CanUploadPayload({CanUploadRecord{}}));
    EXPECT_EQ(offline->CAN_framesAvailable(), 1u);

    const std::vector<CanUploadRecord> batch(1000, CanUploadRecord{});
    // 1 + 100 * 1000 records are offered, and the queue keeps 100000.
    for (int i = 0; i < 100; ++i)
        offline.Deliver(0x92, CanUploadPayload(batch));
    EXPECT_EQ(offline->CAN_framesAvailable(), 100000u);
    while (offline->canQueueEvent.Wait(0) == WaitResult::Signalled) {
    }
    offline.Deliver(0x92, CanUploadPayload({CanUploadRecord{}}));
    EXPECT_EQ(offline->CAN_framesAvailable(), 100000u);
    EXPECT_EQ(offline->canQueueEvent.Wait(0), WaitResult::Signalled) << "a dropped record still signals";
}

// Records are built in their queue slot: one that lands where an older, longer record was must
// keep nothing of it.
TEST_F(Uploads, RecordsInReusedSlotsKeepNothingOfTheOlderOnes)
{
    FrUploadRecord longFr;
    longFr.words = 127;
    longFr.data = Bytes(254, 0xAB);
    FrUploadRecord shortFr;
    shortFr.slotId = 5;
    shortFr.words = 1;
    shortFr.data = {1, 2};
    CanUploadRecord longCan;
    longCan.dataLength = 64;
    longCan.data = Bytes(64, 0xAB);
    CanUploadRecord shortCan;
    shortCan.identifier = 5;
    shortCan.dataLength = 1;
    shortCan.data = {1};
    // Three rounds of 200 records, each taken before the next: more than the queue's room, so
    // the later rounds write over the first.
    for (int round = 0; round < 3; ++round) {
        const bool older = round == 0;
        // Round 0 fills slots with 254-byte FlexRay and 64-byte CAN data; rounds 1 and 2 bring
        // short records into the same slots.
        offline.Deliver(0x73, FrUploadPayload(std::vector<FrUploadRecord>(200, older ? longFr : shortFr)));
        offline.Deliver(0x92, CanUploadPayload(std::vector<CanUploadRecord>(200, older ? longCan : shortCan)));
        const auto fr = TakeAllFr();
        const auto can = TakeAllCan();
        ASSERT_EQ(fr.size(), 200u);
        ASSERT_EQ(can.size(), 200u);
        if (older)
            continue;
        for (const tFrRxRecord& r : fr) {
            ASSERT_EQ(r.slotId, 5);
            // The whole 254-byte data area is compared: two data bytes, then zeros where the long
            // record's 0xAB bytes were.
            ASSERT_EQ(Bytes(r.data, r.data + sizeof r.data), Join({1, 2}, Bytes(252, 0))) << "round " << round;
        }
        for (const tCanRxRecord& r : can) {
            ASSERT_EQ(r.identifier, 5u);
            // The 64-byte CAN data area holds one byte, then 63 zeros.
            ASSERT_EQ(Bytes(r.data, r.data + sizeof r.data), Join({1}, Bytes(63, 0))) << "round " << round;
        }
    }
}

TEST_F(Uploads, StatusReportsSwitchTransmitEnable)
{
    const struct {
        std::vector<StatusRecord> records;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {{{4, 2}}, 1, 0},
        {{{4, 1}}, 0, 1},
        {{{4, 3}}, 1, 1},
        {{{4, 3}}, 0, 0},
        {{{5, 2}}, 1, 1},
        {{{5, 2}, {4, 2}}, 1, 0},
        {{{4, 2}, {4, 1}}, 1, 1},
    };
    // Records are applied in order: {4, 2} clears txEnabled, {4, 1} sets it, and {4, 3} or a first
    // value of 5 leaves it as it was. In the last case, {4, 1} undoes the {4, 2} before it.
    for (const auto& c : cases) {
        offline->txEnabled = c.before;
        offline.Deliver(0xD4, StatusReportPayload(c.records));
        EXPECT_EQ(offline->txEnabled.load(), c.after);
    }
    // A status report does not signal the FlexRay queue event.
    EXPECT_EQ(offline->frQueueEvent.Wait(0), WaitResult::TimedOut);
    EXPECT_TRUE(offline.Sent().empty()) << "nothing is answered";
}

// Counts and lengths come from the device: none of these may read past the payload (run under
// AddressSanitizer) or queue a record that does not fit.
TEST_F(Uploads, MalformedUploadsAreReadOnlyWithinThePayload)
{
    FrUploadRecord fits;
    fits.slotId = 1;
    fits.words = 2;
    fits.data = Counting(4, 1);
    FrUploadRecord tooLong;  // 128 words: more than a record holds
    tooLong.slotId = 2;
    tooLong.words = 128;
    tooLong.data = Bytes(256, 0xAB);
    FrUploadRecord claimsMore;  // says 100 words, brings 2
    claimsMore.slotId = 3;
    claimsMore.words = 100;
    claimsMore.data = Counting(4, 1);
    CanUploadRecord canFits;
    canFits.identifier = 1;
    canFits.dataLength = 2;
    canFits.data = {1, 2};
    CanUploadRecord canTooLong;  // 65 bytes: more than a record holds
    canTooLong.identifier = 2;
    canTooLong.dataLength = 65;
    canTooLong.data = Bytes(65, 0xAB);
    CanUploadRecord canClaimsMore;
    canClaimsMore.identifier = 3;
    canClaimsMore.dataLength = 64;
    canClaimsMore.data = {1, 2, 3};

    // Claims 200 records but brings one, and only that one is queued.
    const Bytes frCountTooHigh = FrUploadPayload({fits}, 200);
    Bytes frHeaderCut = FrUploadPayload({fits, fits});
    // Removes the second record's 4 data bytes and 10 of its 28 header bytes.
    frHeaderCut.resize(frHeaderCut.size() - 4 - 10);  // second record's header incomplete
    const Bytes canCountTooHigh = CanUploadPayload({canFits}, 0xFFFFFFFFu);
    Bytes canHeaderCut = CanUploadPayload({canFits, canFits});
    // Removes the second record's 2 data bytes with their 2 padding bytes, and 20 of its 40 header
    // bytes.
    canHeaderCut.resize(canHeaderCut.size() - 4 - 20);
    Bytes canUnpaddedLast = CanUploadPayload({canFits});
    canUnpaddedLast.resize(canUnpaddedLast.size() - 2);  // padding of the last record missing
    Bytes statusCut = StatusReportPayload({{4, 2}});
    statusCut.pop_back();

    // A CAN payload shorter than its 24-byte head, Bytes(23, 0xFF), queues nothing; a last record
    // missing only its padding is still queued.
    const struct {
        const char* name;
        uint8_t type;
        Bytes payload;
        std::vector<uint32_t> queuedIds;  // FlexRay slot ids or CAN identifiers
    } cases[] = {
        {"fr empty", 0x73, {}, {}},
        {"fr count only", 0x73, {0x00, 0x05}, {}},
        {"fr count too high", 0x73, frCountTooHigh, {1}},
        {"fr header cut", 0x73, frHeaderCut, {1}},
        {"fr record over 127 words skipped", 0x73, FrUploadPayload({tooLong, fits}), {1}},
        {"fr length past the end", 0x73, FrUploadPayload({fits, claimsMore, fits}), {1}},
        {"can empty", 0x92, {}, {}},
        {"can header cut short", 0x92, Bytes(23, 0xFF), {}},
        {"can count too high", 0x92, canCountTooHigh, {1}},
        {"can header cut", 0x92, canHeaderCut, {1}},
        {"can record over 64 bytes skipped", 0x92, CanUploadPayload({canTooLong, canFits}), {1}},
        {"can length past the end", 0x92, CanUploadPayload({canFits, canClaimsMore}), {1}},
        {"can last record unpadded", 0x92, canUnpaddedLast, {1}},
        {"status empty", 0xD4, {}, {}},
        {"status count too high", 0xD4, StatusReportPayload({{4, 2}}, 1000), {}},
        {"status record cut", 0xD4, statusCut, {}},
    };
    // Records after an oversized one are still read, as the two skipped cases show, but a record
    // whose length runs past the end stops the upload: the third fits record in fr length past the
    // end is not queued.
    for (const auto& c : cases) {
        // Reset for every case; only the lines after the loop check txEnabled for the status
        // payloads.
        offline->txEnabled = 1;
        offline.Deliver(c.type, c.payload);
        std::vector<uint32_t> ids;
        for (const tFrRxRecord& r : TakeAllFr())
            ids.push_back(r.slotId);
        for (const tCanRxRecord& r : TakeAllCan())
            ids.push_back(r.identifier);
        EXPECT_EQ(ids, c.queuedIds) << c.name;
    }
    // The complete status record of "status count too high" counts; the cut one does not.
    offline->txEnabled = 1;
    offline.Deliver(0xD4, statusCut);
    EXPECT_EQ(offline->txEnabled.load(), 1);
    // Only one of the 1000 claimed status records is present, and it is still applied.
    offline.Deliver(0xD4, StatusReportPayload({{4, 2}}, 1000));
    EXPECT_EQ(offline->txEnabled.load(), 0);
}
