#pragma once
// Frame names by FlexRay slot id (0 to 1023) and communication cycle (0 to 63), shared by the
// FIBEX and AUTOSAR databases. Slot ids reach 2047 in a file and 65535 in a field, so every
// access is checked: a read outside the table gives "", a write outside it is ignored.

#include <array>
#include <cstdint>
#include <string>

namespace ovra {

class SlotCycleTable {
public:
    static constexpr uint32_t kSlots = 1024;
    static constexpr uint32_t kCycles = 64;

    SlotCycleTable() = default;
    SlotCycleTable(const SlotCycleTable&) = delete;
    SlotCycleTable& operator=(const SlotCycleTable&) = delete;

    /// The frame name in that slot and cycle; "" when none is scheduled or outside the table.
    const std::string& At(uint32_t slot, uint32_t cycle) const;
    /// Names the frame in that slot and cycle; ignored outside the table.
    void Set(uint32_t slot, uint32_t cycle, const std::string& frameName);
    /// Empties every entry.
    void Clear();

private:
    std::array<std::array<std::string, kCycles>, kSlots> names_{};
};

}  // namespace ovra
