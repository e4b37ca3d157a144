/*
 * Checks how FibexReader's unit step fills database->units. Each test writes a document from
 * FibexParts through FibexFixture and loads it into a reader built with an empty path. It then
 * reads the LoadFile code, 0 on success and 2 when a unit has no short name, together with the
 * unit map.
 */
#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

#include <string>

using ovra::fibex::FibexReader;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

namespace {

// Writes the parts to a file and returns LoadFile's code for it.
uint32_t Load(FibexFixture& fixture, FibexReader& reader, const FibexParts& parts)
{
    return reader.LoadFile(fixture.WriteFibex(parts));
}

}  // namespace

TEST(ParseUnits, ReadsTrimmedTextsUnderTheUntrimmedID)
{
    FibexParts parts;
    parts.units = R"(
      <ho:UNIT ID=" u1 "><ho:SHORT-NAME> km/h </ho:SHORT-NAME><ho:DESC> speed </ho:DESC>
        <ho:DISPLAY-NAME>km/h</ho:DISPLAY-NAME></ho:UNIT>
      <ho:UNIT><ho:SHORT-NAME>none</ho:SHORT-NAME></ho:UNIT>
      <ho:UNIT ID="dup"><ho:SHORT-NAME>first</ho:SHORT-NAME><ho:DESC>old</ho:DESC></ho:UNIT>
      <ho:UNIT ID="dup"><ho:SHORT-NAME>second</ho:SHORT-NAME></ho:UNIT>)";
    FibexFixture fixture;
    FibexReader reader(std::string{});
    ASSERT_EQ(Load(fixture, reader, parts), 0u);
    const auto& units = reader.database->units;
    ASSERT_EQ(units.size(), 3u);
    // The ID keeps its spaces as the map key, while the short name and description are trimmed.
    EXPECT_EQ(units.at(" u1 ").name, "km/h");
    EXPECT_EQ(units.at(" u1 ").desc, "speed");
    EXPECT_EQ(units.at(" u1 ").displayName, "km/h");
    EXPECT_EQ(units.at("").name, "none");  // no ID: the empty key
    EXPECT_EQ(units.at("dup").name, "second");
    // The second "dup" has no DESC, so the earlier "old" is gone.
    EXPECT_EQ(units.at("dup").desc, "");  // replaced whole, not merged
}

TEST(ParseUnits, MissingContainersMeanNoUnits)
{
    FibexFixture fixture;
    FibexParts parts;
    // std::nullopt leaves the units container out, which loads with 0 and no units.
    parts.units = std::nullopt;
    FibexReader reader(std::string{});
    EXPECT_EQ(Load(fixture, reader, parts), 0u);
    EXPECT_TRUE(reader.database->units.empty());
}

TEST(ParseUnits, UnitWithoutNameEndsTheStepWith2)
{
    FibexParts parts;
    parts.units = R"(
      <ho:UNIT ID="a"><ho:SHORT-NAME>a</ho:SHORT-NAME></ho:UNIT>
      <ho:UNIT ID="b"><ho:SHORT-NAME>b</ho:SHORT-NAME></ho:UNIT>
      <ho:UNIT ID="c"><ho:DESC>c</ho:DESC></ho:UNIT>
      <ho:UNIT ID="d"><ho:SHORT-NAME>d</ho:SHORT-NAME></ho:UNIT>)";
    FibexFixture fixture;
    FibexReader reader(std::string{});
    // Unit c has no SHORT-NAME, so the load stops there with 2. Units a and b are kept and d is
    // never read.
    EXPECT_EQ(Load(fixture, reader, parts), 2u);
    EXPECT_EQ(reader.database->units.size(), 2u);
    EXPECT_EQ(reader.database->units.count("b"), 1u);
}
