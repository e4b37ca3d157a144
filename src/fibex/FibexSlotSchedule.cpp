#include "fibex/FibexSlotSchedule.h"

namespace ovra::fibex {

bool IsScheduledInCycle(uint32_t cycle, uint8_t base, uint8_t repetition)
{
    const int32_t mask = static_cast<int32_t>(repetition) - 1;
    return (static_cast<int32_t>(cycle) & mask) == static_cast<int32_t>(base);
}

void EnterFrameSchedule(SlotCycleTable& table, const tFrameInfo& frame)
{
    // An empty name would erase the entry of a real frame scheduled there.
    if (frame.name.empty() || frame.slotId >= SlotCycleTable::kSlots) {
        return;
    }
    for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle) {
        if (IsScheduledInCycle(cycle, frame.baseCycle, frame.cycleRepetition)) {
            table.Set(frame.slotId, cycle, frame.name);
        }
    }
}

}  // namespace ovra::fibex
