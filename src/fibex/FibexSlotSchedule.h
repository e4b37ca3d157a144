#pragma once
// Entering a FIBEX frame into the slot-by-cycle frame-name table.

#include "fibex/FibexRecords.h"
#include "fibex/SlotCycleTable.h"

#include <cstdint>

namespace ovra::fibex {

/// True when a frame of base cycle `base` and repetition `repetition` is sent in `cycle`:
/// (cycle AND (repetition - 1)) == base in signed arithmetic, so repetition 0 selects the base
/// cycle alone.
bool IsScheduledInCycle(uint32_t cycle, uint8_t base, uint8_t repetition);

/// Names `frame` in every cycle of its slot that its base cycle and repetition select. A frame
/// without a name (a reference to a frame the file does not hold) or with a slot beyond the
/// table enters nothing.
void EnterFrameSchedule(SlotCycleTable& table, const tFrameInfo& frame);

}  // namespace ovra::fibex
