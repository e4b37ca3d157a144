/*
 * Stores the slot-by-cycle table as one flat vector of name numbers plus a deque of distinct names
 * and a map from name to number.
 */
#include "fibex/SlotCycleTable.h"

namespace ovra {

namespace {

bool Inside(uint32_t slot, uint32_t cycle)
{
    return slot < SlotCycleTable::kSlots && cycle < SlotCycleTable::kCycles;
}

size_t EntryAt(uint32_t slot, uint32_t cycle)
{
    // Row-major: slot 2, cycle 5 is entry 2 * 64 + 5 = 133.
    return static_cast<size_t>(slot) * SlotCycleTable::kCycles + cycle;
}

}  // namespace

const std::string& SlotCycleTable::At(uint32_t slot, uint32_t cycle) const
{
    static const std::string kNone;
    // No Set since construction or Clear means no entries exist yet.
    if (!Inside(slot, cycle) || entries_.empty()) {
        return kNone;
    }
    return names_[entries_[EntryAt(slot, cycle)]];
}

void SlotCycleTable::Set(uint32_t slot, uint32_t cycle, const std::string& frameName)
{
    if (!Inside(slot, cycle)) {
        return;
    }
    if (entries_.empty()) {
        entries_.assign(static_cast<size_t>(kSlots) * kCycles, 0);
    }
    uint32_t number = 0;
    if (!frameName.empty()) {
        // The number offered is the deque index the name would get; emplace keeps an existing
        // number, so a repeated name is stored once.
        const auto added = numbers_.emplace(frameName, static_cast<uint32_t>(names_.size()));
        if (added.second) {
            names_.push_back(frameName);
        }
        number = added.first->second;
    }
    // An empty name stores 0, which removes any frame named there.
    entries_[EntryAt(slot, cycle)] = number;
}

void SlotCycleTable::Clear()
{
    entries_.clear();
    // Keeps the empty name at index 0 so numbering restarts at 1; references from At to dropped
    // names end here.
    names_.resize(1);
    numbers_.clear();
}

}  // namespace ovra
