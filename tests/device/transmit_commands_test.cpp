// FlexRay and CAN transmission: the transmit-enable gate, limits, the staging table and the
// transmit block.
#include <gtest/gtest.h>

#include <cstring>

#include "support/CommandBytes.h"
#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

// Status byte the fake is scripted to answer with to refuse a FlexRay frame; Fr_Transmit then
// returns 1.
constexpr uint8_t kRefused = 0x21;
// Values for the last argument of Fr_Transmit_MultiFrame: wait for the block's answer or not.
constexpr uint8_t kWait = 1;
constexpr uint8_t kNoWait = 0;

class Transmit : public OpenDevice {
protected:
    /// Stages `count` frames of `words` words from entry 0 on.
    void Stage(size_t count, uint8_t words)
    {
        // Every entry gets the same counting bytes, with bufferIndex equal to its entry; only the
        // first 2 * words bytes are stored, 254 at most for words 127.
        const Bytes data = Counting(254, 0);
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(device.Fr_FillData_beforeTransmit_MultiFrame(static_cast<uint8_t>(i), static_cast<uint8_t>(i),
                                                                   data.data(), static_cast<uint8_t>(2 * words)),
                      0);
    }

    bool Filled(size_t entry) const { return device.staging[entry].filled != 0; }

    /// The sequence number of every block sent so far.
    std::vector<uint32_t> SentSequences() const
    {
        // Reads each 0x91 block's sequence number from bytes 20 to 23, low byte first. The cast
        // keeps the shift of the top byte unsigned, so a byte of 0x80 or more does not overflow
        // int.
        std::vector<uint32_t> sequences;
        for (const Bytes& block : SentOfType(0x91))
            sequences.push_back(block[20] | block[21] << 8 | block[22] << 16 | static_cast<uint32_t>(block[23]) << 24);
        return sequences;
    }

    void DisableTransmitByStatusReport()
    {
        // A status record {4, 2} clears txEnabled, as the upload tests show; it is handled on the
        // receive thread, hence the wait.
        ASSERT_TRUE(fake.SendFrame(0xD4, StatusReportPayload({{4, 2}})));
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return device.txEnabled.load() == 0; }));
    }
};

tCanTxHeader CanHeader(uint8_t dataLength)
{
    tCanTxHeader header{};
    header.identifier = 0x7FF;
    header.dataLength = dataLength;
    return header;
}

}  // namespace

TEST_F(Transmit, AStatusReportThatDisablesTransmissionStopsFlexRayFramesWith18)
{
    Stage(2, 1);
    DisableTransmitByStatusReport();
    const Bytes data(8, 0x11);
    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 4), 18);
    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 128), 18) << "the gate comes before the length test";
    uint8_t answer = 0xEE;
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 2, &answer, kNoWait), 18);
    EXPECT_TRUE(Filled(0) && Filled(1)) << "the staging table is unchanged";
    // A gated block does not take a sequence number.
    EXPECT_EQ(device.multiFrameSequence, 0u);
    EXPECT_TRUE(Sent().empty());

    // A block sent with wait is not gated, nor is CAN.
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 2, &answer, kWait), 0);
    const tCanTxHeader header = CanHeader(0);
    EXPECT_EQ(device.CAN_Transmit(&header, nullptr), 0);
    // The CAN frame also goes out as a 0x91 block, hence two.
    EXPECT_EQ(SentOfType(0x91).size(), 2u);
}

TEST_F(Transmit, FlexRayFrameLimitsAndRefusal)
{
    const Bytes data = Counting(256, 0);
    // The length counts words: 128 and above are refused with 5 before anything is sent.
    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 128), 5);
    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 0xFF), 5);
    EXPECT_TRUE(Sent().empty());

    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 127), 0);
    ASSERT_EQ(SentOfType(0x6F).size(), 1u);
    // 127 words send 254 bytes after the four-byte head, so the last two of the 256 bytes given
    // stay behind.
    EXPECT_EQ(SentOfType(0x6F)[0], Join({{1, 2, 127, 0}, Counting(254, 0)}));

    fake.SetScript(0x6F, Script::WithStatus(kRefused));
    EXPECT_EQ(device.Fr_Transmit(1, 2, data.data(), 1), 1);
}

TEST_F(Transmit, ReplayLimits)
{
    const Bytes data(1341, 0x33);
    const char* text = reinterpret_cast<const char*>(data.data());
    // A second argument of 0 is refused, as is any length above 1340; 1340 bytes go out after the
    // two leading bytes.
    EXPECT_EQ(device.Fr_ReplaySend(1, 0, text, 10), 5);
    EXPECT_EQ(device.Fr_ReplaySend(1, 2, text, 1341), 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(device.Fr_ReplaySend(1, 2, text, 1340), 0);
    ASSERT_EQ(SentOfType(0x70).size(), 1u);
    EXPECT_EQ(SentOfType(0x70)[0], Join({{1, 2}, Bytes(1340, 0x33)}));
}

TEST(StagingTable, FillStoresHalfTheLengthInWordsAndAtMost254Bytes)
{
    OvraCommLib device;  // filling needs no connection
    const Bytes data = Counting(255, 1);
    EXPECT_EQ(device.Fr_FillData_beforeTransmit_MultiFrame(127, 9, data.data(), 5), 0);
    const tFrTxStagingEntry& entry = device.staging[127];
    EXPECT_EQ(entry.bufferIndex, 9);
    // 5 bytes make 5 / 2 = 2 words, yet all 5 bytes are copied.
    EXPECT_EQ(entry.lengthWords, 2);
    EXPECT_EQ(Bytes(entry.data, entry.data + 5), Counting(5, 1)) << "the odd byte is kept";
    EXPECT_EQ(entry.filled, 1);

    EXPECT_EQ(device.Fr_FillData_beforeTransmit_MultiFrame(0, 1, data.data(), 255), 0);
    // 255 bytes give 127 words, and only 254 bytes are stored.
    EXPECT_EQ(device.staging[0].lengthWords, 127);
    EXPECT_EQ(Bytes(device.staging[0].data, device.staging[0].data + 254), Counting(254, 1));

    // Entries run from 0 to 127, so 128 and 255 are refused with 5.
    EXPECT_EQ(device.Fr_FillData_beforeTransmit_MultiFrame(128, 1, data.data(), 4), 5);
    EXPECT_EQ(device.Fr_FillData_beforeTransmit_MultiFrame(0xFF, 1, data.data(), 4), 5);
}

// A block must stay below 1300 bytes; a longer one is refused with 15, its entries used.
TEST_F(Transmit, BlockSizeLimit)
{
    // Each block is a 24-byte head plus, per entry, 40 bytes and 2 * words of data. For example, 4
    // full entries make 24 + 4 * 294 = 1200 and pass, while 5 make 1494 and fail; 31 empty entries
    // make 1264, and 32 make 1304.
    const struct {
        size_t count;
        uint8_t words;
        size_t blockSize;
        uint8_t result;
    } cases[] = {
        {4, 127, 24 + 4 * (40 + 254), 0},
        {5, 127, 24 + 5 * (40 + 254), 15},
        {31, 0, 24 + 31 * 40, 0},
        {32, 0, 24 + 32 * 40, 15},
        {128, 127, 24 + 128 * (40 + 254), 15},
    };
    uint32_t sequence = 0;
    for (const auto& c : cases) {
        // Clears the fake's records so SentOfType sees only this case's blocks.
        fake.ClearRecords();
        Stage(c.count, c.words);
        uint8_t answer = 0;
        EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, static_cast<uint8_t>(c.count), &answer, kWait), c.result)
            << c.blockSize;
        // Even a refused block takes a sequence number, and its entries are emptied, as the next
        // line checks.
        EXPECT_EQ(device.multiFrameSequence, ++sequence) << c.blockSize;
        EXPECT_FALSE(Filled(0) || Filled(c.count - 1)) << c.blockSize;
        const auto blocks = SentOfType(0x91);
        if (c.result == 0) {
            ASSERT_EQ(blocks.size(), 1u) << c.blockSize;
            EXPECT_EQ(blocks[0].size(), c.blockSize);
        } else {
            EXPECT_TRUE(blocks.empty()) << c.blockSize;
        }
    }
}

TEST_F(Transmit, BlocksCarryConsecutiveSequenceNumbersFrom0)
{
    uint8_t answer = 0;
    Stage(1, 1);
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 1, &answer, kWait), 0);
    Stage(1, 1);
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 1, &answer, kNoWait), 0);
    // A block given up on (19) still takes its number.
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 1, &answer, kWait), 19);
    Stage(1, 1);
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 1, &answer, kWait), 0);
    // The answer to the block sent without wait may have ended the last wait before the fake
    // had recorded the last block.
    ASSERT_TRUE(fake.WaitForFrames(0x91, 3));
    // Nothing was staged for the third call, since the second emptied entry 0; it took number 2
    // and sent nothing, so the sent blocks carry 0, 1 and 3.
    EXPECT_EQ(SentSequences(), (std::vector<uint32_t>{0, 1, 3}));
}

TEST_F(Transmit, AnUnfilledEntryEndsTheBlockWith19AndLeavesEarlierEntriesUsed)
{
    Stage(3, 1);
    device.staging[1].filled = 0;
    uint8_t answer = 0xEE;
    // Entry 0 is used up and the sequence advances before the gap ends the block; nothing is sent
    // and the answer byte is left alone.
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 3, &answer, kWait), 19);
    EXPECT_FALSE(Filled(0));
    EXPECT_TRUE(Filled(2)) << "entries after the gap are not reached";
    EXPECT_EQ(device.multiFrameSequence, 1u);
    EXPECT_EQ(answer, 0xEE);
    EXPECT_TRUE(Sent().empty());
}

// The staging table has 128 entries: a larger count is refused before anything changes.
TEST_F(Transmit, ACountBeyondTheStagingTableChangesNothing)
{
    Stage(128, 0);
    for (uint8_t count : {uint8_t{129}, uint8_t{255}}) {
        uint8_t answer = 0xEE;
        // Refused before the sequence advances or any entry is emptied.
        EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, count, &answer, kWait), 5) << int(count);
        EXPECT_EQ(device.multiFrameSequence, 0u) << int(count);
        EXPECT_TRUE(Filled(0) && Filled(127)) << int(count);
        EXPECT_EQ(answer, 0xEE);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Transmit, EmptyBlockIsTheHeadAlone)
{
    uint8_t answer = 0;
    EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 0, &answer, kWait), 0);
    ASSERT_EQ(SentOfType(0x91).size(), 1u);
    // With no entries, the block is only its 24-byte head.
    EXPECT_EQ(SentOfType(0x91)[0], BlockHead(0, 0));
}

TEST_F(Transmit, BlockAnswerByteReachesTheCallerOnAnAnswerOnly)
{
    const struct {
        const char* name;
        Script script;
        uint8_t wait;
        uint8_t result;
        uint8_t answer;
    } cases[] = {
        {"accepted", Script::Custom({0x00, 0, 1, 0, 0x5A, 0x01, 0, 0}), kWait, 0, 0x5A},
        {"refused", Script::Custom({0x03, 0, 1, 0, 0x6B, 0, 0, 0}), kWait, 1, 0x6B},
        {"no wait", Script::Custom({0x00, 0, 1, 0, 0x5A, 0, 0, 0}), kNoWait, 0, 0xEE},
    };
    // A nonzero first answer byte makes the result 1 here. The byte at offset 4 reaches the caller
    // whenever the call waited, even on a refusal, and never without the wait.
    for (const auto& c : cases) {
        fake.SetScript(0x91, c.script);
        Stage(1, 1);
        uint8_t answer = 0xEE;
        EXPECT_EQ(device.Fr_Transmit_MultiFrame(1, 1, &answer, c.wait), c.result) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST_F(Transmit, CanFrameSucceedsOnlyWhenTheAnswerEchoesTheConnectionsChannel)
{
    const tCanTxHeader header = CanHeader(8);
    const Bytes data(8, 0x42);
    const struct {
        const char* name;
        Bytes answer;
        uint8_t result;
    } cases[] = {
        {"own channel", {0x00, 0, kCanChannel, 0, 0, 0, 0, 0}, 0},
        {"other channel", {0x00, 0, kCanChannel + 1, 0, 0, 0, 0, 0}, 1},
        {"own channel, refused", {0x01, 0, kCanChannel, 0, 0, 0, 0, 0}, 1},
        {"answer word missing", {0x00, 0, kCanChannel, 0, 0, 0, 0}, 1},
    };
    // Result 0 needs a first byte of 0, the connection's channel kCanChannel in byte 2, and the
    // full eight-byte answer; missing any of these gives 1.
    for (const auto& c : cases) {
        fake.SetScript(0x91, Script::Custom(c.answer));
        EXPECT_EQ(device.CAN_Transmit(&header, data.data()), c.result) << c.name;
    }
}

TEST_F(Transmit, CanFrameOfMoreThan64BytesIsRefusedUnsent)
{
    const Bytes data = Counting(65, 0);
    const tCanTxHeader tooLong = CanHeader(65);
    EXPECT_EQ(device.CAN_Transmit(&tooLong, data.data()), 5);
    EXPECT_TRUE(Sent().empty());

    const tCanTxHeader longest = CanHeader(64);
    EXPECT_EQ(device.CAN_Transmit(&longest, data.data()), 0);
    ASSERT_EQ(SentOfType(0x91).size(), 1u);
    const Bytes block = SentOfType(0x91)[0];
    // The block is a 24-byte head, a 40-byte entry header and 64 data bytes; byte 24 + 32 holds
    // the length, and the data starts at 64 = 24 + 40.
    EXPECT_EQ(block.size(), 24u + 40 + 64);
    EXPECT_EQ(block[24 + 32], 64);
    EXPECT_EQ(Bytes(block.begin() + 64, block.end()), Counting(64, 0));
}
