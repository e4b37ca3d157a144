// Channel word composites and the CAN configuration steps.
#include <gtest/gtest.h>

#include "support/CommandBytes.h"
#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

// A nonzero status the scripts use to refuse a step.
constexpr uint8_t kRefused = 0x21;
// The cases show that selector 0 reads and writes bit 28, and selector 1 bit 30.
constexpr uint32_t kBit28 = 1u << 28;
constexpr uint32_t kBit30 = 1u << 30;

// A fixture on an opened, scripted device; DeviceWord makes every later 0x96 read return the given
// word.
class ChannelCommands : public OpenDevice {
protected:
    /// The device reports `word` as the channel word from now on.
    void DeviceWord(uint32_t word) { fake.SetScript(0x96, Script::Custom(Join({{0x00, 1, 2}, Le(word, 4)}))); }
};

}  // namespace

// WriteValue reads the word with 0x96, then sends it back with 0x95 after the arguments 1 and 2.
// Selector 1 on 0x10000000 adds bit 30, so both bits end up set. On 0xFFFFFFFF, selector 1 with
// value 0 clears only bit 30.
TEST_F(ChannelCommands, WriteValueSetsOrClearsOnlyItsBit)
{
    const struct {
        uint32_t read;
        uint32_t which;
        uint32_t value;
        uint32_t written;
    } cases[] = {
        {kBit28, 1, 1, kBit28 | kBit30},
        {kBit28, 0, 0, 0},
        {kBit28, 0, 7, kBit28},
        {0, 0, 1, kBit28},
        {0xFFFFFFFF, 1, 0, ~kBit30},
        {0x12345678, 2, 1, 0x12345678},  // no such value: the word goes back as it came
        {0x12345678, 0xFFFFFFFF, 0, 0x12345678},
    };
    for (const auto& c : cases) {
        // Records are cleared for each case, so SentOfType sees only that case's frames.
        fake.ClearRecords();
        DeviceWord(c.read);
        EXPECT_EQ(device.WriteValue(1, 2, c.which, c.value), 0);
        ASSERT_EQ(SentOfType(0x95).size(), 1u);
        EXPECT_EQ(SentOfType(0x95)[0], Join({{1, 2}, Le(c.written, 4)}))
            << std::hex << c.read << " which " << c.which << " value " << c.value;
    }
}

TEST_F(ChannelCommands, ReadValueReportsItsBit)
{
    const struct {
        uint32_t word;
        uint32_t which;
        uint8_t result;
        uint32_t value;
    } cases[] = {
        {kBit30, 1, 0, 1},
        {kBit30, 0, 0, 0},
        {kBit28, 0, 0, 1},
        {~kBit28, 0, 0, 0},
        {kBit30, 2, 5, 0xEE},
    };
    // ~kBit28 reads as 0 although every other bit is set. Selector 2 gives 5 and leaves value as
    // it was.
    for (const auto& c : cases) {
        fake.ClearRecords();
        DeviceWord(c.word);
        uint32_t value = 0xEE;
        EXPECT_EQ(device.ReadValue(1, 2, c.which, &value), c.result) << std::hex << c.word << " which " << c.which;
        EXPECT_EQ(value, c.value) << std::hex << c.word << " which " << c.which;
        EXPECT_EQ(SentOfType(0x96).size(), 1u) << "the word is read even for a value it does not hold";
    }
}

TEST_F(ChannelCommands, ValuesAreNotTouchedWhenTheWordCannotBeRead)
{
    // Both a refusing status and a six-byte answer make the read fail with 1.
    for (const Script& read : {Script::WithStatus(kRefused), Script::Short(6)}) {
        fake.ClearRecords();
        fake.SetScript(0x96, read);
        uint32_t value = 0xEE;
        EXPECT_EQ(device.ReadValue(1, 2, 0, &value), 1);
        EXPECT_EQ(value, 0xEEu);
        EXPECT_EQ(device.WriteValue(1, 2, 0, 1), 1);
        EXPECT_TRUE(SentOfType(0x95).empty()) << "nothing is written back";
    }
}

TEST_F(ChannelCommands, CanConfigurationStopsAtTheFailingStepWithItsCode)
{
    // Configuration sends 0x8B, 0x82, 0x84 and 0x89 in that order. A failing step returns 10 to 13
    // according to its place, and nothing after it is sent. A silent step fails just as a refused
    // one does.
    const struct {
        uint8_t failingType;
        Script script;
        uint8_t result;
        std::vector<uint8_t> sent;
    } cases[] = {
        {0x8B, Script::WithStatus(kRefused), 10, {0x8B}},
        {0x82, Script::WithStatus(kRefused), 11, {0x8B, 0x82}},
        {0x84, Script::Silent(), 12, {0x8B, 0x82, 0x84}},
        {0x89, Script::WithStatus(kRefused), 13, {0x8B, 0x82, 0x84, 0x89}},
    };
    const tCanConfigParam config{};
    for (const auto& c : cases) {
        fake.ClearRecords();
        fake.SetScript(c.failingType, c.script);
        EXPECT_EQ(device.CAN_Configure(&config), c.result);
        std::vector<uint8_t> sent;
        for (const auto& frame : Sent())
            sent.push_back(frame.type);
        EXPECT_EQ(sent, c.sent) << int(c.result);
        // Restoring the default script lets the next case get through the steps before its own
        // failing one.
        fake.SetScript(c.failingType, Script::Default());
    }
}

TEST_F(ChannelCommands, BlockAAlwaysCarries64InByte16)
{
    // Only reserved16 is set, to all ones, and none of those bytes may appear in the 0x82 payload.
    tCanConfigParam config{};
    config.reserved16 = 0xFFFFFFFF;
    EXPECT_EQ(device.CAN_Configure(&config), 0);
    ASSERT_EQ(SentOfType(0x82).size(), 1u);
    // Whatever the configuration holds, the 64 follows the four leading bytes and 16 zero bytes,
    // and 31 zero bytes close the payload.
    EXPECT_EQ(SentOfType(0x82)[0], Join({{2, kCanChannel, 0, 0}, Bytes(16, 0), {64}, Bytes(31, 0)}));
}
