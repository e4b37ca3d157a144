/*
 * Checks the slot-by-cycle name table on its own. Names set at slots 0 to 1023 and cycles 0 to 63
 * read back, while coordinates outside those bounds read empty and ignore writes, and Clear
 * empties every entry. The second test shows that entries holding the same name still change
 * independently. It also shows that a reference returned by At stays readable while later Sets
 * change other entries or add many new names.
 */
#include "fibex/SlotCycleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using ovra::SlotCycleTable;

TEST(SlotCycleTable, ReadsOutsideGiveEmptyAndWritesOutsideAreIgnored)
{
    auto table = std::make_unique<SlotCycleTable>();
    table->Set(0, 0, "first");
    table->Set(1023, 63, "last");
    const struct {
        uint32_t slot;
        uint32_t cycle;
    } outside[] = {{1024, 0}, {0, 64}, {2047, 63}, {65535, 0}, {UINT32_MAX, UINT32_MAX}};
    for (const auto& at : outside) {
        table->Set(at.slot, at.cycle, "outside");
        EXPECT_EQ(table->At(at.slot, at.cycle), "") << at.slot << "/" << at.cycle;
    }
    EXPECT_EQ(table->At(0, 0), "first");
    EXPECT_EQ(table->At(1023, 63), "last");
    EXPECT_EQ(table->At(1023, 0), "");  // nothing scheduled
    EXPECT_EQ(table->At(0, 1), "");

    table->Clear();
    EXPECT_EQ(table->At(0, 0), "");
    EXPECT_EQ(table->At(1023, 63), "");
}

TEST(SlotCycleTable, EntriesShareNamesButChangeAlone)
{
    auto table = std::make_unique<SlotCycleTable>();
    for (uint32_t cycle = 1; cycle < SlotCycleTable::kCycles; cycle += 4) {
        table->Set(10, cycle, "Engine");
    }
    // This reference is held across the Sets below, to show that they leave it readable.
    const std::string& engine = table->At(10, 1);
    table->Set(10, 5, "Gearbox");  // one entry of the run changes, the others keep theirs
    table->Set(10, 9, "");         // an empty name empties the entry
    for (uint32_t slot = 11; slot < 200; ++slot) {
        table->Set(slot, 0, "Frame" + std::to_string(slot));  // many more names
    }
    EXPECT_EQ(engine, "Engine");  // a name handed out earlier stays readable
    EXPECT_EQ(table->At(10, 1), "Engine");
    EXPECT_EQ(table->At(10, 5), "Gearbox");
    EXPECT_EQ(table->At(10, 9), "");
    EXPECT_EQ(table->At(10, 13), "Engine");
    EXPECT_EQ(table->At(10, 2), "");
    EXPECT_EQ(table->At(199, 0), "Frame199");

    table->Clear();
    EXPECT_EQ(table->At(10, 1), "");
    table->Set(10, 1, "Again");
    EXPECT_EQ(table->At(10, 1), "Again");
    // Clear also dropped the Gearbox entry; only the name set after it remains.
    EXPECT_EQ(table->At(10, 5), "");
}
