#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra::autosar;
using namespace ovra::test;

namespace {

std::string Unit(const std::string& name, const std::string& display)
{
    return "<UNIT><SHORT-NAME>" + name + "</SHORT-NAME><DISPLAY-NAME>" + display +
           "</DISPLAY-NAME></UNIT>\n";
}

// A COMPU-METHOD; `inner` follows its CATEGORY.
std::string Method(const std::string& name, const std::string& inner,
                   const std::string& category = "<CATEGORY>LINEAR</CATEGORY>")
{
    return "<COMPU-METHOD><SHORT-NAME>" + name + "</SHORT-NAME>" + category + inner +
           "</COMPU-METHOD>\n";
}

std::string Values(const char* tag, const std::vector<std::string>& values)
{
    std::string xml = std::string("<") + tag + ">";
    for (const std::string& value : values) {
        xml += "<V>" + value + "</V>";
    }
    return xml + "</" + tag + ">";
}

std::string Scales(const std::string& scales)
{
    return "<COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" + scales +
           "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>";
}

LoadedAutoSar LoadDefinitions(const std::string& elements)
{
    return LoadArxml(ArxmlDocument(kSchema42, {ArxmlPackage("Definitions", elements)}));
}

}  // namespace

// Only a numerator of exactly two values and a denominator of exactly one count; anything else
// leaves that side as the identity, and no text reads as infinity or NaN.
TEST(AutoSarCompuMethods, ScalesTakeOnlyCompleteRationalCoefficients)
{
    const struct {
        bool coefficients;  // false: no COMPU-RATIONAL-COEFFS at all
        std::vector<std::string> numerator;
        std::vector<std::string> denominator;
        float offset, factor, divisor;
    } cases[] = {
        {true, {"10", "0.5"}, {}, 10.0f, 0.5f, 1.0f},
        {true, {"10"}, {}, 0.0f, 1.0f, 1.0f},
        {true, {"10", "0.5", "3"}, {}, 0.0f, 1.0f, 1.0f},
        {true, {"10", "0.5"}, {"2"}, 10.0f, 0.5f, 2.0f},
        {true, {"10", "0.5"}, {"2", "4"}, 10.0f, 0.5f, 1.0f},
        {true, {}, {"0"}, 0.0f, 1.0f, 0.0f},  // kept as written: the codec decides
        {true, {"x", " -3 "}, {}, 0.0f, -3.0f, 1.0f},
        {true, {"inf", "nan"}, {"-inf"}, 0.0f, 0.0f, 0.0f},
        {false, {}, {}, 0.0f, 1.0f, 1.0f},
    };
    std::string scales;
    for (const auto& c : cases) {
        scales += "<COMPU-SCALE>";
        if (c.coefficients) {
            scales += "<COMPU-RATIONAL-COEFFS>" + Values("COMPU-NUMERATOR", c.numerator) +
                      Values("COMPU-DENOMINATOR", c.denominator) + "</COMPU-RATIONAL-COEFFS>";
        }
        scales += "</COMPU-SCALE>\n";
    }
    const LoadedAutoSar loaded = LoadDefinitions(Method("m", Scales(scales)));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarCompuMethodInfo& method = loaded.db().compuMethods.at("m");
    ASSERT_EQ(method.compuScales.size(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(method.compuScaleCount, static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const tAutoSarCompuScale& scale = method.compuScales.at(static_cast<int>(i));
        EXPECT_EQ(scale.offset, cases[i].offset) << "case " << i;
        EXPECT_EQ(scale.factor, cases[i].factor) << "case " << i;
        EXPECT_EQ(scale.denominator, cases[i].divisor) << "case " << i;
    }
}

TEST(AutoSarCompuMethods, LimitsAreUnsignedDecimalsAndTheTextIsTrimmed)
{
    const struct {
        const char* limits;  // children of the scale
        uint32_t lower, upper;
        const char* text;
    } cases[] = {
        {"<LOWER-LIMIT>3</LOWER-LIMIT><UPPER-LIMIT>70000</UPPER-LIMIT>", 3, 70000, ""},
        {"<LOWER-LIMIT>-10</LOWER-LIMIT><UPPER-LIMIT>1.5</UPPER-LIMIT>", 0, 0, ""},
        {"<LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">1</LOWER-LIMIT>"
         "<COMPU-CONST><VT> On </VT></COMPU-CONST>", 1, 0, "On"},
    };
    std::string scales;
    for (const auto& c : cases) {
        scales += std::string("<COMPU-SCALE>") + c.limits + "</COMPU-SCALE>\n";
    }
    const LoadedAutoSar loaded =
        LoadDefinitions(Method("t", Scales(scales), "<CATEGORY>TEXTTABLE</CATEGORY>"));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarCompuMethodInfo& method = loaded.db().compuMethods.at("t");
    ASSERT_EQ(method.compuScales.size(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const tAutoSarCompuScale& scale = method.compuScales.at(static_cast<int>(i));
        EXPECT_EQ(scale.lowerLimit, cases[i].lower) << cases[i].limits;
        EXPECT_EQ(scale.upperLimit, cases[i].upper) << cases[i].limits;
        EXPECT_EQ(scale.text, cases[i].text) << cases[i].limits;
    }
}

// The unit is found by the reference's last component, inserted empty when no UNIT defines it;
// a method without UNIT-REF takes the empty-named unit, never the previous method's unit.
TEST(AutoSarCompuMethods, UnitReferencesResolveByInsertOnLookup)
{
    const LoadedAutoSar loaded = LoadDefinitions(
        Unit("km", "a") + Unit("km", "b") +
        Method("Known",
               "<DESC><L-2> speed </L-2></DESC><UNIT-REF DEST=\"UNIT\">/P/Units/km</UNIT-REF>",
               "<CATEGORY> LINEAR </CATEGORY>") +
        Method("Dangling", "<UNIT-REF DEST=\"UNIT\">/P/Units/mph</UNIT-REF>") +
        Method("Bare", "") + Method("AlsoBare", ""));
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();
    EXPECT_EQ(db.units.size(), 3u);  // km, mph and ""
    EXPECT_EQ(db.units.at("km").displayName, "b");  // the second UNIT of that name wins

    const tAutoSarCompuMethodInfo& known = db.compuMethods.at("Known");
    EXPECT_EQ(known.unit, &db.units.at("km"));
    EXPECT_EQ(known.desc, "speed");
    EXPECT_EQ(known.category, "LINEAR");
    EXPECT_EQ(known.compuScaleCount, 0);
    EXPECT_TRUE(known.compuScales.isEmpty());

    EXPECT_EQ(db.compuMethods.at("Dangling").unit, &db.units.at("mph"));
    EXPECT_EQ(db.units.at("mph").name, "");  // made by the reference, not by a UNIT
    EXPECT_EQ(db.compuMethods.at("Bare").unit, &db.units.at(""));
    EXPECT_EQ(db.compuMethods.at("AlsoBare").unit, &db.units.at(""));
}

// A method read again under the same name replaces the first in its node.
TEST(AutoSarCompuMethods, RepeatedNameReplacesTheMethodInPlace)
{
    const LoadedAutoSar loaded = LoadDefinitions(
        Method("m", Scales("<COMPU-SCALE/><COMPU-SCALE/>")) +
        Method("m", "", "<CATEGORY>IDENTICAL</CATEGORY>"));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarCompuMethodInfo& method = loaded.db().compuMethods.at("m");
    EXPECT_EQ(method.category, "IDENTICAL");
    EXPECT_EQ(method.compuScaleCount, 0);
    EXPECT_TRUE(method.compuScales.isEmpty());
}

// SHORT-NAME and CATEGORY are mandatory: the load ends with 2 at the first method without one,
// keeping the methods read before it; the later steps do not run.
TEST(AutoSarCompuMethods, MethodWithoutNameOrCategoryEndsTheLoadWith2)
{
    const struct {
        const char* label;
        std::string faulty;
    } cases[] = {
        {"no SHORT-NAME", "<COMPU-METHOD><CATEGORY>LINEAR</CATEGORY></COMPU-METHOD>"},
        {"no CATEGORY", Method("NoCategory", "<UNIT-REF>/P/km</UNIT-REF>", "")},
    };
    const std::string ports =
        "<COMPOSITION-SW-COMPONENT-TYPE><SHORT-NAME>C</SHORT-NAME><PORTS><R-PORT-PROTOTYPE>"
        "<SHORT-NAME>r</SHORT-NAME></R-PORT-PROTOTYPE></PORTS></COMPOSITION-SW-COMPONENT-TYPE>";
    for (const auto& c : cases) {
        const LoadedAutoSar loaded =
            LoadDefinitions(Method("First", "") + c.faulty + Method("Last", "") + ports);
        EXPECT_EQ(loaded.code, AutoSarReader::kStepMissingName) << c.label;
        EXPECT_EQ(loaded.db().compuMethods.size(), 1u) << c.label;
        EXPECT_EQ(loaded.db().compuMethods.count("First"), 1u) << c.label;
        EXPECT_EQ(loaded.db().units.count("km"), 0u) << c.label;
        EXPECT_TRUE(loaded.db().ports.empty()) << c.label;
    }
    // An empty CATEGORY is present: accepted.
    EXPECT_EQ(LoadDefinitions(Method("m", "", "<CATEGORY/>")).code, 0u);
}
