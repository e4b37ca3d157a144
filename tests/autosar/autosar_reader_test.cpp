#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"

#include <gtest/gtest.h>

using ovra::autosar::AutoSarReader;
using namespace ovra::test;

namespace {

const std::string kUnits =
    ArxmlPackage("Units", "<UNIT><SHORT-NAME>km</SHORT-NAME></UNIT>\n");

}  // namespace

// The second space-separated part of xsi:schemaLocation names the release; nothing else counts,
// and an unknown release fails before any step runs.
TEST(AutoSarReader, SchemaLocationDecidesTheRelease)
{
    const struct {
        const char* location;
        uint32_t code;
        uint32_t version;
    } cases[] = {
        {"http://autosar.org/schema/r4.0 AUTOSAR_4-2-2.xsd", 0, 1},
        {"http://autosar.org/schema/r4.0 AUTOSAR_4-1-3.xsd", 0, 0},
        {"x AUTOSAR_4-2-4-1-.xsd", 0, 0},  // both markers: 4.1 is tested first
        {"http://autosar.org/schema/r4.0 AUTOSAR_4-3-0.xsd", 7, 255},
        {"http://autosar.org/schema/r4.0 AUTOSAR_00046.xsd", 7, 255},
        {"http://autosar.org/schema/r4.0  AUTOSAR_4-2-2.xsd", 7, 255},  // two spaces
        {"AUTOSAR_4-2-2.xsd", 7, 255},                                   // one part
        {"AUTOSAR_4-2-2.xsd http://autosar.org/schema/r4.0", 7, 255},    // parts swapped
    };
    for (const auto& c : cases) {
        const LoadedAutoSar loaded = LoadArxml(ArxmlDocument(c.location, {kUnits}));
        EXPECT_EQ(loaded.code, c.code) << c.location;
        EXPECT_EQ(loaded.db().version, c.version) << c.location;
        EXPECT_EQ(loaded.db().units.size(), c.code == 0 ? 1u : 0u) << c.location;
    }
}
