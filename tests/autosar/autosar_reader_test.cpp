#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using ovra::autosar::AutoSarReader;
using ovra::autosar::tAutoSarDatabase;
using namespace ovra::test;

static_assert(!std::is_copy_constructible_v<AutoSarReader> &&
              !std::is_copy_assignable_v<AutoSarReader>);
static_assert(!std::is_copy_constructible_v<tAutoSarDatabase> &&
              !std::is_copy_assignable_v<tAutoSarDatabase>);
static_assert(!std::is_default_constructible_v<tAutoSarDatabase>, "the database lives on the heap");

namespace {

const std::string kUnits =
    ArxmlPackage("Units", "<UNIT><SHORT-NAME>km</SHORT-NAME></UNIT>\n");

// `text` with the first occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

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

// Without an attribute of that literal name (absent, or under another prefix) the release is
// unknown.
TEST(AutoSarReader, SchemaLocationUnderAnotherNameFails)
{
    const std::string document = ArxmlDocument(kSchema42, {kUnits});
    const std::string otherPrefix = Replaced(Replaced(document, "xmlns:xsi=", "xmlns:xs="),
                                             "xsi:schemaLocation=", "xs:schemaLocation=");
    const std::string noAttribute =
        Replaced(document, " xsi:schemaLocation=\"" + std::string(kSchema42) + "\"", "");
    for (const std::string& text : {otherPrefix, noAttribute}) {
        const LoadedAutoSar loaded = LoadArxml(text);
        EXPECT_EQ(loaded.code, AutoSarReader::kLoadBadSchema) << text;
        EXPECT_EQ(loaded.db().version, AutoSarReader::kVersionOther) << text;
        EXPECT_TRUE(loaded.db().units.empty()) << text;
    }
}

// A file that cannot be opened or parsed leaves the version and the records as they were.
TEST(AutoSarReader, FailuresBeforeTheSchemaCheckKeepTheDatabase)
{
    FibexFixture fixture;
    AutoSarReader reader(fixture.WriteFile("v41.arxml", ArxmlDocument(kSchema41, {kUnits})));
    ASSERT_TRUE(reader.IsParsedOK());
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    const struct {
        std::string path;
        uint32_t code;
    } cases[] = {
        {fixture.MissingPath(), AutoSarReader::kLoadCannotOpen},
        {fixture.WriteFile("hello.arxml", "hello"), AutoSarReader::kLoadNotXml},
        {fixture.WriteFile("deep.arxml", deep), AutoSarReader::kLoadNotXml},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader.LoadFile(c.path), c.code) << c.path;
        EXPECT_STREQ(reader.GetFileName(), c.path.c_str());
        EXPECT_EQ(reader.database->version, AutoSarReader::kVersion41) << c.path;
        EXPECT_EQ(reader.database->units.size(), 1u) << c.path;
    }
}

TEST(AutoSarReader, Latin1FileLoads)
{
    const std::string document = ArxmlDocument(
        kSchema42, {ArxmlPackage("Units", "<UNIT><SHORT-NAME>degC</SHORT-NAME>"
                                          "<DISPLAY-NAME>\xB0" "C</DISPLAY-NAME></UNIT>")});
    const LoadedAutoSar loaded = LoadArxml(Replaced(document, "UTF-8", "ISO-8859-1"));
    ASSERT_EQ(loaded.code, 0u);
    EXPECT_EQ(loaded.db().units.at("degC").displayName, "\xC2\xB0" "C");  // held as UTF-8
}

// A document type declaration sends the file through Qt's own builder (it alone reads entity
// declarations) and the index is made afterwards: the steps must still see the whole document.
TEST(AutoSarReader, DocumentWithTypeDeclarationLoads)
{
    const std::string unit =
        "<UNIT><SHORT-NAME>&u;</SHORT-NAME><DISPLAY-NAME>&u;/h</DISPLAY-NAME></UNIT>";
    const std::string document =
        Replaced(ArxmlDocument(kSchema42, {ArxmlPackage("Units", unit)}), "<AUTOSAR ",
                 "<!DOCTYPE AUTOSAR [<!ENTITY u \"km\">]>\n<AUTOSAR ");
    const LoadedAutoSar loaded = LoadArxml(document);
    ASSERT_EQ(loaded.code, 0u);
    EXPECT_EQ(loaded.db().version, AutoSarReader::kVersion42);
    ASSERT_EQ(loaded.db().units.count("km"), 1u);
    EXPECT_EQ(loaded.db().units.at("km").displayName, "km/h");
}

TEST(AutoSarReader, EmptyPathLeavesAnEmptyUnloadedReader)
{
    AutoSarReader reader{std::string()};
    EXPECT_FALSE(reader.IsParsedOK());
    EXPECT_STREQ(reader.GetFileName(), "");
    EXPECT_TRUE(reader.database->units.empty());
    EXPECT_EQ(reader.database->version, 0u);
}

// The first failing step ends the load with its code; the records stored before stay and the
// later steps do not run.
TEST(AutoSarReader, NamelessUnitEndsTheLoadWith2)
{
    FibexFixture fixture;
    AutoSarReader reader(fixture.WriteFile(
        "nameless.arxml",
        ArxmlDocument(kSchema42,
                      {ArxmlPackage("Defs",
                                    "<UNIT><SHORT-NAME>km</SHORT-NAME></UNIT>"
                                    "<UNIT><DISPLAY-NAME>x</DISPLAY-NAME></UNIT>"
                                    "<UNIT><SHORT-NAME>h</SHORT-NAME></UNIT>"
                                    "<COMPU-METHOD><SHORT-NAME>m</SHORT-NAME>"
                                    "<CATEGORY>LINEAR</CATEGORY></COMPU-METHOD>")})));
    EXPECT_FALSE(reader.IsParsedOK());
    EXPECT_EQ(reader.LoadFile(reader.GetFileName()), AutoSarReader::kStepMissingName);
    EXPECT_EQ(reader.database->units.size(), 1u);
    EXPECT_EQ(reader.database->units.count("km"), 1u);
    EXPECT_TRUE(reader.database->compuMethods.empty());
}

TEST(AutoSarReader, ReadAUTOSARDataClearsAndLoadsAgain)
{
    FibexFixture fixture;
    AutoSarReader reader(fixture.WriteFile("first.arxml", ArxmlDocument(kSchema42, {kUnits})));
    ASSERT_TRUE(reader.IsParsedOK());
    reader.database->frameNameBySlotCycle.Set(4, 2, "F");
    reader.database->ports["stale"];

    reader.ReadAUTOSARData(std::string());  // nothing happens
    EXPECT_EQ(reader.database->ports.size(), 1u);

    const std::string other = fixture.WriteFile(
        "other.arxml",
        ArxmlDocument(kSchema41, {ArxmlPackage("U", "<UNIT><SHORT-NAME>m</SHORT-NAME></UNIT>")}));
    reader.ReadAUTOSARData(other);
    EXPECT_TRUE(reader.IsParsedOK());
    EXPECT_STREQ(reader.GetFileName(), other.c_str());
    EXPECT_EQ(reader.database->units.size(), 1u);
    EXPECT_EQ(reader.database->units.count("m"), 1u);
    EXPECT_TRUE(reader.database->ports.empty());
    EXPECT_EQ(reader.database->frameNameBySlotCycle.At(4, 2), "");
    EXPECT_EQ(reader.database->version, AutoSarReader::kVersion41);

    reader.ReadAUTOSARData(fixture.MissingPath());
    EXPECT_FALSE(reader.IsParsedOK());
    EXPECT_TRUE(reader.database->units.empty());
    EXPECT_EQ(reader.database->version, AutoSarReader::kVersion41);  // ClearAll keeps it
}

// Only a document element named AUTOSAR is read; another one loads, with nothing in it.
TEST(AutoSarReader, RootNotNamedAutosarLoadsAnEmptyDatabase)
{
    const std::string autosar = ArxmlDocument(kSchema42, {kUnits});
    const std::string document =
        Replaced(Replaced(autosar, "<AUTOSAR ", "<ROOT "), "</AUTOSAR>", "</ROOT>");
    const LoadedAutoSar loaded = LoadArxml(document);
    EXPECT_EQ(loaded.code, 0u);
    EXPECT_EQ(loaded.db().version, AutoSarReader::kVersion42);
    EXPECT_TRUE(loaded.db().units.empty());
}
