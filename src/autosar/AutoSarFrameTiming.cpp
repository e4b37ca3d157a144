/*
 * Turns a frame triggering's absolute timing into the frame's slot, base cycle and repetition, and
 * names the frame in the slot-by-cycle table. ScheduleFrame reads the raw slot and base cycle,
 * narrows copies into the frame, and hands the raw values to FillTable so out-of-range entries are
 * skipped rather than wrapped. CycleRepetition parses the repetition text on its own.
 */
#include "autosar/AutoSarFrameTiming.h"

#include "autosar/AutoSarElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

#include <cctype>
#include <limits>

namespace ovra::autosar {

namespace {

constexpr const char* kTiming = "ABSOLUTELY-SCHEDULED-TIMINGS/FLEXRAY-ABSOLUTELY-SCHEDULED-TIMING";
constexpr const char* kBaseCycle = "COMMUNICATION-CYCLE/CYCLE-REPETITION/BASE-CYCLE";
constexpr const char* kRepetition = "COMMUNICATION-CYCLE/CYCLE-REPETITION/CYCLE-REPETITION";

// These are 64-bit bounds so the parser can hold values just past the 32-bit range and reject
// them.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Walks base, base + repetition, and so on, below kCycles. For example, base 2 with repetition 4
// writes cycles 2, 6, …, 62, which is 16 entries. Repetition 0 writes the base cycle only, and a
// base at or above kCycles writes nothing.
void FillTable(ovra::SlotCycleTable& table, uint32_t slot, uint32_t baseCycle,
               uint8_t repetition, const std::string& name)
{
    if (name.empty() || slot >= ovra::SlotCycleTable::kSlots) {
        return;
    }
    // A 32-bit cycle: base 10 with repetition 250 ends the walk at 260 instead of wrapping to 4.
    for (uint32_t cycle = baseCycle; cycle < ovra::SlotCycleTable::kCycles; cycle += repetition) {
        table.Set(slot, cycle, name);
        if (repetition == 0) {
            break;
        }
    }
}

}  // namespace

uint8_t CycleRepetition(const std::string& text)
{
    const std::string number = StringTail(text, '-', 1);
    size_t at = 0;
    while (at < number.size() && std::isspace(static_cast<unsigned char>(number[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
        negative = number[at] == '-';
        ++at;
    }
    const size_t firstDigit = at;
    int64_t value = 0;
    for (; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at) {
        value = value * 10 + (number[at] - '0');
        // -kInt32Min is 2147483648. Stopping once the value exceeds it keeps value * 10 well
        // inside int64.
        if (value > -kInt32Min) {
            return 0;  // beyond the range whatever the sign; stops before the sum could overflow
        }
    }
    if (at == firstDigit) {
        return 0;
    }
    // "-2147483648" passes the check below, while "2147483648" is rejected there.
    value = negative ? -value : value;
    if (value < kInt32Min || value > kInt32Max) {
        return 0;
    }
    // Keeps the low byte: "260" gives 4 and "-1" gives 255.
    return static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFFu);
}

void ScheduleFrame(const XmlNode& triggering, tAutoSarFrameInfo& frame,
                   ovra::SlotCycleTable& table)
{
    // A triggering without a timing gives a null node, from which every read below falls back to
    // 0.
    const XmlNode timing = xml::ElementAtPath(triggering, kTiming);
    const uint32_t baseCycle = xml::GetElementUInt(timing, kBaseCycle, 0);
    const uint32_t slot = xml::GetElementUInt(timing, "SLOT-ID", 0);
    frame.baseCycle = static_cast<uint8_t>(baseCycle & 0xFFu);
    frame.cycleRepetition = CycleRepetition(TextAt(timing, kRepetition));
    frame.slotId = static_cast<uint16_t>(slot & 0xFFFFu);
    // The repetition passed here is the already narrowed 8-bit value.
    FillTable(table, slot, baseCycle, frame.cycleRepetition, frame.name);
}

}  // namespace ovra::autosar
