/*
 * Checks how codings and their compu methods are read: the type code, sign and bit length, the
 * texts kept from CODED-TYPE, rational coefficients, limits, text-table scales, unit references,
 * and duplicate or nameless codings. The helpers build XML fragments that FibexParts places into a
 * file written by FibexFixture. CodingsTest::Load writes and loads that file with the fixture's
 * reader and returns its codings map. OnlyMethod wraps a single method into coding "c", so most
 * tests look at one tCompuMethod.
 */
#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using ovra::fibex::FibexReader;
using ovra::fibex::tCodingInfo;
using ovra::fibex::tCompuMethod;
using ovra::fibex::tCompuScale;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

namespace {

// Default limits for LINEAR and IDENTICAL methods and for text-table scales without limits.
constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

// The ID doubles as the short name, so every coding built here has the name the reader requires.
std::string Coding(const std::string& id, const std::string& inner)
{
    return "<fx:CODING ID=\"" + id + "\"><ho:SHORT-NAME>" + id + "</ho:SHORT-NAME>" + inner +
           "</fx:CODING>\n";
}

std::string Methods(const std::string& methods)
{
    return "<ho:COMPU-METHODS>" + methods + "</ho:COMPU-METHODS>";
}

std::string Method(const std::string& category, const std::string& inner)
{
    // Every method is named "m"; tests tell methods apart by category or position.
    return "<ho:COMPU-METHOD><ho:SHORT-NAME>m</ho:SHORT-NAME><ho:CATEGORY>" + category +
           "</ho:CATEGORY>" + inner + "</ho:COMPU-METHOD>";
}

std::string Scales(const std::string& scales)
{
    return "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" + scales +
           "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>";
}

std::string Values(const char* tag, const std::vector<std::string>& values)
{
    std::string xml = std::string("<") + tag + ">";
    for (const std::string& value : values) {
        xml += "<ho:V>" + value + "</ho:V>";
    }
    return xml + "</" + tag + ">";
}

// Loads the codings (and units) into a fresh reader; fails the test when the load fails.
class CodingsTest : public ::testing::Test {
protected:
    // The code is kept in the member and also checked, because a failed load still returns the
    // reader's map.
    const std::map<std::string, tCodingInfo>& Load(const std::string& codings,
                                                   const std::string& units = std::string())
    {
        FibexParts parts;
        parts.codings = codings;
        parts.units = units;
        code = reader.LoadFile(fixture.WriteFibex(parts));
        EXPECT_EQ(code, 0u);
        // The map belongs to the reader's database, so it shows the latest load when OnlyMethod is
        // called more than once in a test.
        return reader.database->codings;
    }

    const tCompuMethod& OnlyMethod(const std::string& method)
    {
        const auto& codings = Load(Coding("c", Methods(method)));
        const tCodingInfo& coding = codings.at("c");
        EXPECT_EQ(coding.compuMethods.size(), 1);
        return coding.compuMethods.at(0);
    }

    FibexFixture fixture;
    FibexReader reader{std::string()};
    uint32_t code = 0;
};

}  // namespace

TEST_F(CodingsTest, TypeCodeComesFromBaseTypeElseFromEncodingAndBitLength)
{
    const struct {
        const char* codedType;  // inside <ho:CODED-TYPE ...>; nullptr: no coded type
        const char* extra;      // further children of the coding
        uint16_t typeCode;
        uint8_t isSigned;
        uint16_t bits;
    } cases[] = {
        {R"(ho:BASE-DATA-TYPE="A_UINT16" ENCODING="SIGNED")", "", 6, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_INT8")", "", 1, 1, 12},
        {R"(ho:BASE-DATA-TYPE="A_INT16")", "", 2, 1, 12},
        {R"(ho:BASE-DATA-TYPE="A_INT32")", "", 3, 1, 12},
        {R"(ho:BASE-DATA-TYPE="A_INT64")", "", 4, 1, 12},
        {R"(ho:BASE-DATA-TYPE="A_UINT8")", "", 5, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_UINT32")", "", 7, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_UINT64")", "", 8, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_FLOAT32" ENCODING="IEEE-FLOATING-TYPE")", "", 10, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_FLOAT64")", "", 11, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_ASCIISTRING")", "", 12, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_UNICODE2STRING")", "", 13, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_BYTEFIELD")", "", 14, 0, 12},
        {R"(ho:BASE-DATA-TYPE="A_BITFIELD")", "", 15, 0, 12},
        {R"(ho:BASE-DATA-TYPE="a_uint8" ENCODING="UNSIGNED")", "", 0, 0, 12},  // case-sensitive
        {R"(ENCODING="SIGNED")", "", 2, 1, 9},
        {R"(ENCODING="SIGNED")", "", 1, 1, 8},
        {R"(ENCODING="SIGNED")", "", 4, 1, 64},
        {R"(ENCODING="SIGNED")", "", 0, 1, 65},
        {R"(ENCODING="IEEE-FLOATING-TYPE")", "", 0, 1, 16},
        {R"(ENCODING="IEEE-FLOATING-TYPE")", "", 10, 1, 32},
        {R"(ENCODING="IEEE-FLOATING-TYPE")", "", 11, 1, 64},
        {R"(ENCODING="UNSIGNED")", "", 5, 0, 0},
        {R"(ENCODING="UNSIGNED")", "", 6, 0, 16},
        {R"(ENCODING="UNSIGNED")", "", 7, 0, 17},
        {R"(ENCODING="")", "", 8, 0, 33},
        {R"(ENCODING="2C")", "", 0, 0, 8},
        {R"(ENCODING="unsigned")", "", 0, 0, 8},
        {nullptr, "", 5, 0, 0},
        {R"(ENCODING="UNSIGNED")", R"(<ho:PHYSICAL-TYPE ho:BASE-DATA-TYPE="A_INT32"/>)", 3, 1, 8},
        {R"(ho:BASE-DATA-TYPE="A_UINT8")", R"(<ho:PHYSICAL-TYPE ho:BASE-DATA-TYPE="A_INT32"/>)", 5, 0, 8},
        {nullptr, R"(<ho:PHYSICAL-TYPE ho:BASE-DATA-TYPE="A_INT32"/>)", 3, 1, 0},
    };
    std::string codings;
    int index = 0;
    for (const auto& c : cases) {
        std::string inner;
        if (c.codedType != nullptr) {
            inner = std::string("<ho:CODED-TYPE ") + c.codedType +
                    " CATEGORY=\"STANDARD-LENGTH-TYPE\"><ho:BIT-LENGTH>" +
                    std::to_string(c.bits) + "</ho:BIT-LENGTH></ho:CODED-TYPE>";
        }
        // All cases go into one file under the IDs "0", "1", …, and the second loop finds each by
        // the same index.
        codings += Coding(std::to_string(index++), inner + c.extra);
    }
    const auto& stored = Load(codings);
    index = 0;
    for (const auto& c : cases) {
        const tCodingInfo& coding = stored.at(std::to_string(index++));
        const std::string label = std::string(c.codedType ? c.codedType : "no coded type") +
                                  " " + c.extra + " bits " + std::to_string(c.bits);
        EXPECT_EQ(coding.typeCode, c.typeCode) << label;
        EXPECT_EQ(coding.isSigned, c.isSigned) << label;
        EXPECT_EQ(coding.bitLength, c.bits) << label;
    }
}

TEST_F(CodingsTest, CodedTypeTextsAreKeptAsWritten)
{
    const auto& codings = Load(Coding("c", R"(<ho:DESC> d </ho:DESC>
        <ho:CODED-TYPE ho:BASE-DATA-TYPE="A_UINT8" CATEGORY="LEADING-LENGTH-INFO-TYPE"
          ENCODING="BCD"><ho:BIT-LENGTH>70000</ho:BIT-LENGTH></ho:CODED-TYPE>)"));
    const tCodingInfo& coding = codings.at("c");
    EXPECT_EQ(coding.name, "c");
    EXPECT_EQ(coding.desc, "d");
    EXPECT_EQ(coding.baseDataType, "A_UINT8");
    EXPECT_EQ(coding.category, "LEADING-LENGTH-INFO-TYPE");
    EXPECT_EQ(coding.encoding, "BCD");
    // 70000 does not fit in 16 bits and is stored as 70000 − 65536 = 4464.
    EXPECT_EQ(coding.bitLength, 70000 & 0xFFFF);  // low 16 bits
    EXPECT_EQ(coding.compuMethodCount, 0);
}

TEST_F(CodingsTest, RationalCoefficientsGiveOffsetFactorAndDenominator)
{
    const struct {
        std::vector<std::string> numerator;
        std::vector<std::string> denominator;
        bool coefficients;  // false: no ho:COMPU-RATIONAL-COEFFS at all
        float offset, factor, divisor;
    } cases[] = {
        {{"-40", "0.5"}, {}, true, -40.0f, 0.5f, 0.0f},
        {{"-40", "0.5"}, {"1", "2"}, true, -40.0f, 0.5f, 0.0f},
        {{"-40", "0.5"}, {"2"}, true, -40.0f, 0.5f, 2.0f},
        {{"-40", "0.5"}, {"1"}, true, -40.0f, 0.5f, 1.0f},
        {{"3"}, {}, true, 3.0f, 0.0f, 0.0f},
        {{"1", "2", "3"}, {}, true, 1.0f, 2.0f, 0.0f},
        {{"x", "1e39"}, {}, true, 0.0f, 0.0f, 0.0f},
        {{"inf", "nan"}, {"-inf"}, true, 0.0f, 0.0f, 0.0f},  // never infinity or NaN
        {{}, {}, false, 0.0f, 0.0f, 0.0f},
    };
    // Both categories are loaded in turn into the same reader and must read coefficients the same
    // way.
    for (const char* category : {"LINEAR", "IDENTICAL"}) {
        std::string scales;
        for (const auto& c : cases) {
            scales += "<ho:COMPU-SCALE>";
            if (c.coefficients) {
                scales += "<ho:COMPU-RATIONAL-COEFFS>" +
                          Values("ho:COMPU-NUMERATOR", c.numerator) +
                          Values("ho:COMPU-DENOMINATOR", c.denominator) +
                          "</ho:COMPU-RATIONAL-COEFFS>";
            }
            scales += "</ho:COMPU-SCALE>";
        }
        const tCompuMethod& method = OnlyMethod(Method(category, Scales(scales)));
        ASSERT_EQ(method.compuScales.size(), static_cast<int>(std::size(cases)));
        EXPECT_EQ(method.compuScaleCount, static_cast<int>(std::size(cases)));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const tCompuScale& scale = method.compuScales.at(static_cast<int>(i));
            EXPECT_EQ(scale.offset, cases[i].offset) << category << " case " << i;
            EXPECT_EQ(scale.factor, cases[i].factor) << category << " case " << i;
            EXPECT_EQ(scale.denominator, cases[i].divisor) << category << " case " << i;
            EXPECT_EQ(scale.text, "");
            // Non-table scales never get float limits, not even the default float range.
            EXPECT_EQ(scale.lowerLimitFloat, 0.0f);
        }
    }
}

TEST_F(CodingsTest, LinearLimitsDefaultToTheFloatRange)
{
    // With no constraints, all four limits take the float range, and a method without scales
    // counts 0.
    const tCompuMethod& bare = OnlyMethod(Method("LINEAR", ""));
    EXPECT_EQ(bare.physLowerLimit, kLowest);
    EXPECT_EQ(bare.physUpperLimit, kHighest);
    EXPECT_EQ(bare.internalLowerLimit, kLowest);
    EXPECT_EQ(bare.internalUpperLimit, kHighest);
    EXPECT_EQ(bare.compuScaleCount, 0);

    const tCompuMethod& limited = OnlyMethod(Method("IDENTICAL", R"(
        <ho:PHYS-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>-40</ho:LOWER-LIMIT>
          <ho:UPPER-LIMIT>215.5</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:PHYS-CONSTRS>
        <ho:INTERNAL-CONSTRS><ho:SCALE-CONSTR><ho:UPPER-LIMIT>255</ho:UPPER-LIMIT>
          </ho:SCALE-CONSTR></ho:INTERNAL-CONSTRS>)"));
    // Each missing bound defaults on its own: the internal lower bound is absent and becomes
    // kLowest while the upper one is read.
    EXPECT_EQ(limited.physLowerLimit, -40.0f);
    EXPECT_EQ(limited.physUpperLimit, 215.5f);
    EXPECT_EQ(limited.internalLowerLimit, kLowest);
    EXPECT_EQ(limited.internalUpperLimit, 255.0f);
}

TEST_F(CodingsTest, TextTableKeepsOnlyScalesWithATextButCountsAll)
{
    // Four scales are counted but the second, which has no VT, is not kept. The VT text is
    // trimmed, so " Off " becomes "Off". A scale without limits gets the float range as float
    // limits.
    const tCompuMethod& method = OnlyMethod(Method("TEXTTABLE", R"(
        <ho:PHYS-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>-1</ho:LOWER-LIMIT>
          </ho:SCALE-CONSTR></ho:PHYS-CONSTRS>)" + Scales(R"(
        <ho:COMPU-SCALE><ho:LOWER-LIMIT>0</ho:LOWER-LIMIT><ho:UPPER-LIMIT>0</ho:UPPER-LIMIT>
          <ho:COMPU-CONST><ho:VT> Off </ho:VT></ho:COMPU-CONST></ho:COMPU-SCALE>
        <ho:COMPU-SCALE><ho:LOWER-LIMIT>1</ho:LOWER-LIMIT><ho:UPPER-LIMIT>1</ho:UPPER-LIMIT>
          </ho:COMPU-SCALE>
        <ho:COMPU-SCALE><ho:LOWER-LIMIT>-5</ho:LOWER-LIMIT><ho:UPPER-LIMIT>1.5</ho:UPPER-LIMIT>
          <ho:COMPU-CONST><ho:VT>Odd</ho:VT></ho:COMPU-CONST></ho:COMPU-SCALE>
        <ho:COMPU-SCALE><ho:COMPU-CONST><ho:VT>Open</ho:VT></ho:COMPU-CONST></ho:COMPU-SCALE>)")));
    EXPECT_EQ(method.compuScaleCount, 4);
    ASSERT_EQ(method.compuScales.size(), 3);
    const struct {
        const char* text;
        uint32_t lower, upper;
        float lowerFloat, upperFloat;
    } expected[] = {
        {"Off", 0, 0, 0.0f, 0.0f},
        {"Odd", 0, 0, -5.0f, 1.5f},  // not unsigned decimals: 0 as integers
        {"Open", 0, 0, kLowest, kHighest},
    };
    for (int i = 0; i < 3; ++i) {
        const tCompuScale& scale = method.compuScales.at(i);
        EXPECT_EQ(scale.text, expected[i].text);
        EXPECT_EQ(scale.lowerLimit, expected[i].lower) << i;
        EXPECT_EQ(scale.upperLimit, expected[i].upper) << i;
        EXPECT_EQ(scale.lowerLimitFloat, expected[i].lowerFloat) << i;
        EXPECT_EQ(scale.upperLimitFloat, expected[i].upperFloat) << i;
        EXPECT_EQ(scale.factor, 0.0f);
    }
    EXPECT_EQ(method.physLowerLimit, 0.0f);  // a text table reads no method limits
    EXPECT_EQ(method.physUpperLimit, 0.0f);
}

TEST_F(CodingsTest, OtherCategoriesHoldOnlyNameAndCategory)
{
    const std::string body = R"(<ho:UNIT-REF ID-REF="u1"/>)" +
                             Scales("<ho:COMPU-SCALE><ho:COMPU-RATIONAL-COEFFS>" +
                                    Values("ho:COMPU-NUMERATOR", {"1", "2"}) +
                                    "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>");
    // Categories are matched case-sensitively, so "linear" falls here with the unknown and empty
    // ones. Such methods read no unit reference, scales or limits.
    for (const char* category : {"linear", "TAB-NOINTP", ""}) {
        const tCompuMethod& method = OnlyMethod(Method(category, body));
        EXPECT_EQ(method.name, "m") << category;
        EXPECT_EQ(method.category, category);
        EXPECT_EQ(method.unit, nullptr) << category;
        EXPECT_EQ(method.compuScaleCount, 0) << category;
        EXPECT_TRUE(method.compuScales.isEmpty()) << category;
        EXPECT_EQ(method.physUpperLimit, 0.0f) << category;
        EXPECT_TRUE(reader.database->units.empty()) << category;  // no unit looked up
    }
}

TEST_F(CodingsTest, UnitReferencesResolveByInsertOnLookup)
{
    // " U1 " is trimmed to the declared U1. The IDENTICAL method and the TEXTTABLE with an ID-less
    // UNIT-REF both resolve to the empty key. U9 is undeclared and is created empty by the lookup.
    const auto& codings = Load(
        Coding("c", Methods(Method("LINEAR", R"(<ho:UNIT-REF ID-REF=" U1 "/>)") +
                            Method("IDENTICAL", "") +
                            Method("TEXTTABLE", R"(<ho:UNIT-REF/>)") +
                            Method("LINEAR", R"(<ho:UNIT-REF ID-REF="U9"/>)"))),
        R"(<ho:UNIT ID="U1"><ho:SHORT-NAME>km</ho:SHORT-NAME></ho:UNIT>)");
    const auto& units = reader.database->units;
    const tCodingInfo& coding = codings.at("c");
    ASSERT_EQ(coding.compuMethods.size(), 4);
    EXPECT_EQ(coding.compuMethodCount, 4);
    EXPECT_EQ(coding.compuMethods.at(0).unit, &units.at("U1"));  // reference text is trimmed
    EXPECT_EQ(coding.compuMethods.at(0).unit->name, "km");
    EXPECT_EQ(coding.compuMethods.at(1).unit, &units.at(""));
    EXPECT_EQ(coding.compuMethods.at(2).unit, &units.at(""));  // one empty record, shared
    EXPECT_EQ(coding.compuMethods.at(3).unit, &units.at("U9"));
    EXPECT_EQ(units.at("U9").name, "");
    // U1, the shared empty record and the created U9.
    EXPECT_EQ(units.size(), 3u);
}

TEST_F(CodingsTest, MethodsKeepDocumentOrder)
{
    const auto& codings =
        Load(Coding("c", Methods(Method("TEXTTABLE", "") + Method("LINEAR", "") +
                                 Method("LINEAR", ""))));
    const tCodingInfo& coding = codings.at("c");
    ASSERT_EQ(coding.compuMethods.size(), 3);
    EXPECT_EQ(coding.compuMethods.at(0).category, "TEXTTABLE");
    EXPECT_EQ(coding.compuMethods.at(2).category, "LINEAR");
}

TEST_F(CodingsTest, DuplicateIDsReplaceTheEarlierCoding)
{
    const auto& codings = Load(
        Coding("c", R"(<ho:DESC>old</ho:DESC><ho:CODED-TYPE ENCODING="SIGNED"/>)" +
                        Methods(Method("LINEAR", ""))) +
        Coding("c", R"(<ho:CODED-TYPE ho:BASE-DATA-TYPE="A_UINT8"/>)"));
    ASSERT_EQ(codings.size(), 1u);
    const tCodingInfo& coding = codings.at("c");
    // The later coding replaces the earlier one as a whole, so nothing of the first survives: no
    // description, no method, and the sign comes from A_UINT8.
    EXPECT_EQ(coding.desc, "");
    EXPECT_EQ(coding.typeCode, 5);
    EXPECT_EQ(coding.isSigned, 0);
    EXPECT_TRUE(coding.compuMethods.isEmpty());
}

TEST(ParseCodings, CodingWithoutNameEndsTheStepWith2)
{
    FibexParts parts;
    // Coding "c" has no short name and sits between valid codings.
    parts.codings = Coding("a", "") + Coding("b", "") +
                    R"(<fx:CODING ID="c"><ho:DESC>nameless</ho:DESC></fx:CODING>)" +
                    Coding("d", "");
    FibexFixture fixture;
    // Constructing with a path parses at once, and IsParsedOK then reports the failed codings step
    // as 0.
    FibexReader reader(fixture.WriteFibex(parts));
    EXPECT_EQ(reader.IsParsedOK(), 0);
    // Reloading the same file ends with 2 again. "a" and "b" are stored, while "d" after the
    // nameless coding is never read.
    EXPECT_EQ(reader.LoadFile(reader.GetFileName()), 2u);
    EXPECT_EQ(reader.database->codings.size(), 2u);
    EXPECT_EQ(reader.database->codings.count("d"), 0u);
}

TEST(ParseCodings, MissingContainerMeansNoCodings)
{
    FibexParts parts;
    // With no CODINGS container in the file, the reader still parses successfully and stores no
    // codings.
    parts.codings = std::nullopt;
    FibexFixture fixture;
    FibexReader reader(fixture.WriteFibex(parts));
    EXPECT_EQ(reader.IsParsedOK(), 1);
    EXPECT_TRUE(reader.database->codings.empty());
}
