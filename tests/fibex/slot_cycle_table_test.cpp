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
