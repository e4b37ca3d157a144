#pragma once
// Frame names by FlexRay slot id (0 to 1023) and communication cycle (0 to 63), shared by the
// FIBEX and AUTOSAR databases. Slot ids reach 2047 in a file and 65535 in a field, so every
// access is checked: a read outside the table gives "", a write outside it is ignored.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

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
    // An entry holds the number of its name in names_, 0 for none. A frame fills up to 64
    // entries with one name, so each name is kept once; and the entries (256 KiB) are made by the
    // first Set, so opening a database does not pay for a table of 65,536 strings.
    std::vector<uint32_t> entries_;
    std::deque<std::string> names_{std::string()};  // a deque: At's references stay valid
    std::unordered_map<std::string, uint32_t> numbers_;
};

}  // namespace ovra
