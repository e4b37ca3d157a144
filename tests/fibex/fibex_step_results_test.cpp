// Result codes of loads whose file lacks a section that a reading step needs.

#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace ovra::test;

TEST(FibexStepResults, MissingSectionsEndTheLoadWithTheStepsCode)
{
    // The enumerators follow the order of the sections array below, so casting one gives the index
    // of the member to drop.
    enum class Drop { Signals, Pdus, Frames, Channels };
    // Without signals the load still succeeds. Without PDUs it fails with 6 for versions 3.x, but
    // not for 2.0.1 or 1.2.0a. Without frames it fails with 6 in both versions, and without
    // channels it fails with 2.
    const struct {
        const char* version;
        Drop drop;
        uint32_t code;
    } cases[] = {
        {"3.1.0", Drop::Signals, 0}, {"3.1.0", Drop::Pdus, 6},     {"3.0.0", Drop::Pdus, 6},
        {"2.0.1", Drop::Pdus, 0},    {"1.2.0a", Drop::Pdus, 0},    {"3.1.0", Drop::Frames, 6},
        {"2.0.1", Drop::Frames, 6},  {"3.1.0", Drop::Channels, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " without section " +
                     std::to_string(static_cast<int>(c.drop)));
        FibexParts parts;
        parts.version = c.version;
        // Setting the chosen member to nullopt leaves that section out of the generated file.
        std::optional<std::string>* sections[] = {&parts.signals, &parts.pdus, &parts.frames,
                                                  &parts.channels};
        *sections[static_cast<int>(c.drop)] = std::nullopt;
        EXPECT_EQ(LoadFibex(parts).code, c.code);
    }
}

}  // namespace
