#pragma once
// Where and when a frame triggering sends its frame: slot id, base cycle and cycle repetition of
// its absolutely scheduled timing, and the slot-by-cycle entries they give.

#include "autosar/AutoSarRecords.h"
#include "fibex/SlotCycleTable.h"
#include "xml/XmlIndex.h"

#include <cstdint>
#include <string>

namespace ovra::autosar {

/// The repetition a CYCLE-REPETITION text names ("CYCLE-REPETITION-4" gives 4): the decimal
/// number after its last '-' (the whole text without one), leading white space and one sign
/// allowed, read up to the first character that is not a digit, low 8 bits kept. 0 when no
/// number begins there or it lies outside the signed 32-bit range.
uint8_t CycleRepetition(const std::string& text);

/// Gives `frame` the slot id, base cycle and repetition of the triggering's first timing (all 0
/// without one) and names it in `table` in every cycle base + k * repetition below 64 of its
/// slot. Slot and base cycle are judged as read, before the frame's narrower fields cut them, so
/// a slot or base outside the table writes nothing; a nameless frame writes nothing either, as
/// it would blank what named frames wrote.
void ScheduleFrame(const xml::XmlNode& triggering, tAutoSarFrameInfo& frame,
                   ovra::SlotCycleTable& table);

}  // namespace ovra::autosar
