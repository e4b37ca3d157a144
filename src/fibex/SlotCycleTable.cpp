#include "fibex/SlotCycleTable.h"

namespace ovra {

namespace {

bool Inside(uint32_t slot, uint32_t cycle)
{
    return slot < SlotCycleTable::kSlots && cycle < SlotCycleTable::kCycles;
}

}  // namespace

const std::string& SlotCycleTable::At(uint32_t slot, uint32_t cycle) const
{
    static const std::string kNone;
    return Inside(slot, cycle) ? names_[slot][cycle] : kNone;
}

void SlotCycleTable::Set(uint32_t slot, uint32_t cycle, const std::string& frameName)
{
    if (Inside(slot, cycle)) {
        names_[slot][cycle] = frameName;
    }
}

void SlotCycleTable::Clear()
{
    for (auto& row : names_) {
        for (auto& name : row) {
            name.clear();
        }
    }
}

}  // namespace ovra
