// The slot-by-cycle frame-name table as the channel step fills it from frame triggerings.

#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovra::test;
using ovra::SlotCycleTable;

// Cycles of `slot` that name `frameName`.
std::vector<uint32_t> CyclesOf(const ovra::fibex::tFibexDatabase& db, uint32_t slot,
                               const std::string& frameName)
{
    // Scans the cycles of the slot in ascending order, so the result can be compared directly with
    // an Every() list or a literal list.
    std::vector<uint32_t> cycles;
    for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle) {
        if (db.frameNameBySlotCycle.At(slot, cycle) == frameName) {
            cycles.push_back(cycle);
        }
    }
    return cycles;
}

// Counts the non-empty entries over the whole table. When this equals the expected cycle count,
// the load named no slot or cycle beyond those listed.
size_t NamedEntries(const ovra::fibex::tFibexDatabase& db)
{
    size_t named = 0;
    for (uint32_t slot = 0; slot < SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle) {
            named += db.frameNameBySlotCycle.At(slot, cycle).empty() ? 0 : 1;
        }
    }
    return named;
}

// Returns the cycles first, first + step, and so on below kCycles; Every(1, 4) gives 1, 5, ...,
// 61, sixteen cycles. step must be above zero, or the loop never ends.
std::vector<uint32_t> Every(uint32_t first, uint32_t step)
{
    std::vector<uint32_t> cycles;
    for (uint32_t cycle = first; cycle < SlotCycleTable::kCycles; cycle += step) {
        cycles.push_back(cycle);
    }
    return cycles;
}

// Builds the smallest file that schedules a frame: frame F1 named Frame1, and channel CH_A with
// the single triggering FT1 of F1 under the given timing XML.
LoadedFibex LoadOneTriggering(const std::string& timing)
{
    FibexParts parts;
    parts.frames = FrameXml("F1", "Frame1");
    parts.channels = ChannelXml("CH_A", "A", FrameTriggeringXml("FT1", "F1", timing));
    return LoadFibex(parts);
}

// base and repetition are the XML texts. cycles lists, ascending, every cycle of slot 10 that
// should carry Frame1.
struct CycleCase {
    const char* base;
    const char* repetition;
    uint8_t frameRepetition;  // as the frame keeps it
    std::vector<uint32_t> cycles;
};

TEST(FibexSlotSchedule, BaseCycleAndRepetitionSelectTheCycles)
{
    std::vector<uint32_t> fourOfEight;  // repetition 5 masks with 4: cycles 0-3, 8-11, ...
    for (uint32_t cycle = 0; cycle < 64; ++cycle) {
        if ((cycle & 4u) == 0) {
            fourOfEight.push_back(cycle);
        }
    }
    // Repetition 0 names only the base cycle. A base not below the repetition (5 of 4) or past the
    // table (64) names nothing. The text 256 is kept by the frame as 0, and then acts like
    // repetition 0, naming cycle 3 only.
    const CycleCase cases[] = {
        {"1", "4", 4, Every(1, 4)}, {"0", "1", 1, Every(0, 1)}, {"3", "0", 0, {3}},
        {"5", "4", 4, {}},          {"63", "64", 64, {63}},     {"0", "5", 5, fourOfEight},
        {"64", "0", 0, {}},         {"3", "256", 0, {3}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(std::string("base ") + c.base + ", repetition " + c.repetition);
        const LoadedFibex loaded = LoadOneTriggering(AbsoluteTimingXml("10", c.base, c.repetition));
        ASSERT_EQ(loaded.code, 0u);
        const auto& frame = loaded.db().frames.at("F1");
        EXPECT_EQ(frame.slotId, 10);
        EXPECT_EQ(frame.cycleRepetition, c.frameRepetition);
        EXPECT_EQ(CyclesOf(loaded.db(), 10, "Frame1"), c.cycles);
        EXPECT_EQ(NamedEntries(loaded.db()), c.cycles.size());
    }
}

TEST(FibexSlotSchedule, SlotBeyondTheTableKeepsTheFrameTimingButEntersNoName)
{
    // Every case uses base 1 and repetition 4, which gives sixteen cycles in a slot inside the
    // table. Slot 1023 is the last that takes them. The text 70000 is kept as 70000 - 65536 =
    // 4464, which lies outside the table like 1024.
    const struct {
        const char* slotText;
        uint16_t slot;
        size_t named;
    } cases[] = {{"1023", 1023, 16}, {"1024", 1024, 0}, {"70000", 4464, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotText);
        const LoadedFibex loaded = LoadOneTriggering(AbsoluteTimingXml(c.slotText, "1", "4"));
        ASSERT_EQ(loaded.code, 0u);
        const auto& frame = loaded.db().frames.at("F1");
        EXPECT_EQ(frame.slotId, c.slot);
        EXPECT_EQ(frame.baseCycle, 1);
        EXPECT_EQ(frame.cycleRepetition, 4);
        // Mask 1 stands for CH_A, the only channel here.
        EXPECT_EQ(frame.channelMask, 1);
        EXPECT_EQ(loaded.db().frameTriggerings.at("FT1").slotId, c.slot);
        EXPECT_EQ(NamedEntries(loaded.db()), c.named);
    }
}

TEST(FibexSlotSchedule, TriggeringOfAnUnknownFrameLeavesTheRealNameInPlace)
{
    FibexParts parts;
    parts.frames = FrameXml("F1", "Frame1");
    // FT2 points at a frame id with no definition. It uses the same slot 3 with repetition 2, so
    // its cycles overlap the even cycles of FT1.
    parts.channels = ChannelXml(
        "CH_A", "A",
        FrameTriggeringXml("FT1", "F1", AbsoluteTimingXml("3", "0", "1")) +
            FrameTriggeringXml("FT2", "NO_SUCH_FRAME", AbsoluteTimingXml("3", "0", "2")));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    // All 64 cycles, the even ones included, still read Frame1: the unknown frame's empty name did
    // not replace it.
    EXPECT_EQ(CyclesOf(loaded.db(), 3, "Frame1"), Every(0, 1));
    // The reference still resolves to an empty frame record, which takes the timing.
    const auto& unknown = loaded.db().frames.at("NO_SUCH_FRAME");
    EXPECT_EQ(unknown.name, "");
    EXPECT_EQ(unknown.slotId, 3);
    EXPECT_EQ(unknown.cycleRepetition, 2);
    EXPECT_EQ(unknown.channelMask, 1);
}

TEST(FibexSlotSchedule, TriggeringWithoutTimingMovesItsFrameToSlotZeroCycleZero)
{
    FibexParts parts;
    parts.frames = FrameXml("F1", "Frame1");
    // The same frame is triggered twice, in this order: with timing on CH_A, and without any on
    // CH_B.
    parts.channels =
        ChannelXml("CH_A", "A", FrameTriggeringXml("FT1", "F1", AbsoluteTimingXml("7", "1", "2"))) +
        ChannelXml("CH_B", "B", FrameTriggeringXml("FT2", "F1"));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    const auto& frame = loaded.db().frames.at("F1");
    // The frame record keeps the zeros of the later triggering, which has no timing. Its channel
    // mask gathers both channels: 1 for A plus 2 for B gives 3.
    EXPECT_EQ(frame.slotId, 0);
    EXPECT_EQ(frame.baseCycle, 0);
    EXPECT_EQ(frame.cycleRepetition, 0);
    EXPECT_EQ(frame.channelMask, 3);
    // Entries written for the first triggering are not taken back, so slot 7 keeps the odd cycles
    // 1, 3, ..., 63. The triggering without timing adds only slot 0, cycle 0, as repetition 0
    // does.
    EXPECT_EQ(CyclesOf(loaded.db(), 7, "Frame1"), Every(1, 2));
    EXPECT_EQ(CyclesOf(loaded.db(), 0, "Frame1"), std::vector<uint32_t>{0});
}

}  // namespace
