/*
 * Exercises FibexReader as a whole. The tests cover how the VERSION attribute picks a version
 * index or refuses the file, which failures leave the earlier index in place, and how a failing
 * step ends a load while keeping what it already stored. They also cover ReadFIBEXData, ClearAll
 * and GetECUNameByID. The static_asserts fail the build if the reader or the database becomes
 * copyable or the database default-constructible. LoadedReader supplies a reader already loaded
 * from a 3.1.0 document.
 */
#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using ovra::fibex::FibexReader;
using ovra::fibex::tFibexDatabase;
using ovra::test::FibexDocument;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

static_assert(!std::is_copy_constructible_v<FibexReader> && !std::is_copy_assignable_v<FibexReader>);
static_assert(!std::is_copy_constructible_v<tFibexDatabase> &&
              !std::is_copy_assignable_v<tFibexDatabase>);
static_assert(!std::is_default_constructible_v<tFibexDatabase>, "the database lives on the heap");

namespace {

// A single unit, so units.size() of 1 shows that the unit step ran.
const char* const kUnit = R"(<ho:UNIT ID="u1"><ho:SHORT-NAME>km</ho:SHORT-NAME></ho:UNIT>)";

FibexParts WithVersion(const std::string& version)
{
    FibexParts parts;
    parts.version = version;
    parts.units = kUnit;
    return parts;
}

// A loaded reader whose database holds version index 3 and one unit.
struct LoadedReader {
    // fixture is declared before reader, so it is built first and can write the file the reader's
    // constructor loads. Reordering the two fields would use an unbuilt fixture.
    LoadedReader() : reader(fixture.WriteFibex(WithVersion("3.1.0"), "loaded.xml")) {}
    FibexFixture fixture;
    FibexReader reader;
};

}  // namespace

// Acceptance is case-sensitive on the leading text. "2.0." is enough for index 1 and "3.1.9x" gets
// 3, while "2.0", "1.2.0A", " 3.1.0" and "x3.0.1" are refused with 7. A refused load keeps the
// preset index 9 and reads no units.
TEST(FibexReader, VersionDecidesIndexOrRefusal)
{
    const struct {
        const char* version;
        uint32_t code;
        uint32_t index;
    } cases[] = {
        {"1.2.0a", 0, 0}, {"2.0.1", 0, 1},  {"2.0.", 0, 1},  {"3.0.0", 0, 2},
        {"3.1.0", 0, 3},  {"3.1.9x", 0, 3}, {"1.2.0", 7, 9}, {"1.2.0A", 7, 9},
        {"3.2.0", 7, 9},  {"x3.0.1", 7, 9}, {"2.0", 7, 9},   {" 3.1.0", 7, 9},
    };
    FibexFixture fixture;
    for (const auto& c : cases) {
        FibexReader reader(std::string{});
        // Presetting 9 shows whether the load wrote the index.
        reader.database->version = 9;
        EXPECT_EQ(reader.LoadFile(fixture.WriteFibex(WithVersion(c.version))), c.code) << c.version;
        EXPECT_EQ(reader.database->version, c.index) << c.version;
        EXPECT_EQ(reader.database->units.size(), c.code == 0 ? 1u : 0u) << c.version;
    }
}

TEST(FibexReader, MissingVersionAttributeIsRefused)
{
    FibexFixture fixture;
    std::string text = FibexDocument(WithVersion("3.1.0"));
    // 16 is the length of the text removed: a space, VERSION=, two quotes and "3.1.0".
    text.replace(text.find(" VERSION=\"3.1.0\""), 16, "");
    FibexReader reader(fixture.WriteFile("noversion.xml", text));
    // The constructor loads the path, and 0 from IsParsedOK marks that load as failed.
    EXPECT_EQ(reader.IsParsedOK(), 0);
    EXPECT_EQ(reader.LoadFile(reader.GetFileName()), FibexReader::kLoadBadVersion);
}

TEST(FibexReader, VersionIsReadWhateverTheRootIsCalled)
{
    FibexFixture fixture;
    FibexReader reader(std::string{});
    // The version is read from the root element whatever its name. "3.2.0" is refused, while
    // "2.0.7" passes the check and sets index 1.
    EXPECT_EQ(reader.LoadFile(fixture.WriteFile("a.xml", "<ROOT VERSION=\"3.2.0\"/>")),
              FibexReader::kLoadBadVersion);
    EXPECT_NE(reader.LoadFile(fixture.WriteFile("b.xml", "<ROOT VERSION=\"2.0.7\"/>")),
              FibexReader::kLoadBadVersion);
    EXPECT_EQ(reader.database->version, 1u);
}

TEST(FibexReader, FailuresBeforeTheVersionCheckKeepTheVersionIndex)
{
    // Every case fails at opening, XML parsing or the version check. The index stays 3 from the
    // earlier load, and GetFileName still reports the new path. The unclosed root counts as not
    // XML even though its version is valid.
    LoadedReader loaded;
    FibexReader& reader = loaded.reader;
    ASSERT_EQ(reader.IsParsedOK(), 1);
    const struct {
        std::string path;
        uint32_t code;
    } cases[] = {
        {loaded.fixture.MissingPath(), FibexReader::kLoadCannotOpen},
        {loaded.fixture.WriteFile("hello.xml", "hello"), FibexReader::kLoadNotXml},
        {loaded.fixture.WriteFile("empty.xml", ""), FibexReader::kLoadNotXml},
        {loaded.fixture.WriteFile("open.xml", "<fx:FIBEX VERSION=\"2.0.1\">"), FibexReader::kLoadNotXml},
        {loaded.fixture.WriteFibex(WithVersion("1.2.0"), "old.xml"), FibexReader::kLoadBadVersion},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader.LoadFile(c.path), c.code) << c.path;
        EXPECT_EQ(reader.database->version, 3u) << c.path;
        EXPECT_STREQ(reader.GetFileName(), c.path.c_str());
    }
}

TEST(FibexReader, FailingStepEndsTheLoadAndKeepsEarlierRecords)
{
    FibexParts parts;
    // Unit u3 has no name, so the unit step stops with 2 after storing u1 and u2. The codings step
    // then never runs.
    parts.units = std::string(kUnit) +
                  R"(<ho:UNIT ID="u2"><ho:SHORT-NAME>h</ho:SHORT-NAME></ho:UNIT>
                     <ho:UNIT ID="u3"><ho:DESC>nameless</ho:DESC></ho:UNIT>
                     <ho:UNIT ID="u4"><ho:SHORT-NAME>s</ho:SHORT-NAME></ho:UNIT>)";
    parts.codings = R"(<fx:CODING ID="c1"><ho:SHORT-NAME>c</ho:SHORT-NAME></fx:CODING>)";
    FibexFixture fixture;
    FibexReader reader(fixture.WriteFibex(parts));
    EXPECT_EQ(reader.IsParsedOK(), 0);
    EXPECT_EQ(reader.database->units.size(), 2u);
    EXPECT_EQ(reader.database->units.count("u4"), 0u);
    EXPECT_TRUE(reader.database->codings.empty());  // later steps did not run
    // Reloading the same file repeats the failure code.
    EXPECT_EQ(reader.LoadFile(reader.GetFileName()), 2u);
}

TEST(FibexReader, EmptyPathLeavesAnEmptyUnloadedReader)
{
    FibexReader reader(std::string{});
    EXPECT_EQ(reader.IsParsedOK(), 0);
    EXPECT_STREQ(reader.GetFileName(), "");
    EXPECT_TRUE(reader.database->units.empty());
    EXPECT_EQ(reader.database->version, 0u);
}

TEST(FibexReader, ReadFIBEXDataClearsAndLoadsAgain)
{
    LoadedReader loaded;
    FibexReader& reader = loaded.reader;
    // Stale entries in the slot-cycle table and in codings show whether a later load clears them.
    reader.database->frameNameBySlotCycle.Set(4, 2, "F");
    reader.database->codings["stale"];

    // An empty path changes nothing, so the stale coding is still the only one.
    reader.ReadFIBEXData(std::string{});  // nothing happens
    EXPECT_EQ(reader.database->codings.size(), 1u);

    FibexParts other = WithVersion("2.0.0");
    other.units = R"(<ho:UNIT ID="u9"><ho:SHORT-NAME>m</ho:SHORT-NAME></ho:UNIT>)";
    const std::string path = loaded.fixture.WriteFibex(other, "other.xml");
    // Loading another file first clears every table, the slot-cycle table included. "2.0.0" then
    // sets index 1.
    reader.ReadFIBEXData(path);
    EXPECT_EQ(reader.IsParsedOK(), 1);
    EXPECT_STREQ(reader.GetFileName(), path.c_str());
    EXPECT_EQ(reader.database->units.size(), 1u);
    EXPECT_EQ(reader.database->units.count("u9"), 1u);
    EXPECT_TRUE(reader.database->codings.empty());
    EXPECT_EQ(reader.database->frameNameBySlotCycle.At(4, 2), "");
    EXPECT_EQ(reader.database->version, 1u);

    // The clear happens before the failed open, so the units from the previous load are gone too.
    reader.ReadFIBEXData(loaded.fixture.MissingPath());
    EXPECT_EQ(reader.IsParsedOK(), 0);
    EXPECT_TRUE(reader.database->units.empty());
}

TEST(FibexReader, ClearAllKeepsTheVersion)
{
    LoadedReader loaded;
    // ClearAll returns 0 and empties the tables but leaves the version index at 3.
    EXPECT_EQ(loaded.reader.ClearAll(), 0u);
    EXPECT_TRUE(loaded.reader.database->units.empty());
    EXPECT_EQ(loaded.reader.database->version, 3u);
}

TEST(FibexReader, GetECUNameByIDOnlyReads)
{
    FibexReader reader(std::string{});
    reader.database->ecusById["e1"].name = "Gateway";
    const char* name = "unchanged";

    // A null output pointer gives 5, and name is not touched.
    EXPECT_EQ(reader.GetECUNameByID("e1", nullptr), 5u);

    EXPECT_EQ(reader.GetECUNameByID("e1", &name), 0u);
    EXPECT_STREQ(name, "Gateway");

    // An unknown ID returns 0 and an empty name. Unlike the frame, PDU and coding references, the
    // lookup adds no record.
    EXPECT_EQ(reader.GetECUNameByID("unknown", &name), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(reader.database->ecusById.size(), 1u);  // no empty ECU inserted
}
