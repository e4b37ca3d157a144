/*
 * Covers the typed getters that read the element at a relative path below a QDomElement or an
 * indexed XmlNode: unsigned, 16-bit, hexadecimal, float, double, bool and text. For each it pins
 * the value parsed from sample texts, the default returned for a missing element or an empty path,
 * and which optional forms report presence and whether they clear or keep their output. A grid of
 * texts and paths also requires each XmlNode overload to match its QDomElement counterpart
 * exactly.
 */
#include "xml/XmlGetters.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

using namespace ovra::xml;
using ovra::test::XmlTestDocument;

namespace {

// Sentinel: the case names no element (the path leads nowhere).
const char* const kMissing = nullptr;

// A document whose element <v> holds `text`; the getter reads path "v" or, for a missing
// element, "w".
struct Value {
    // The text is HTML-escaped and placed both in attribute a and as the content of v. A null text
    // becomes empty and makes the path "w", which matches no element, so the getters see a missing
    // element.
    explicit Value(const char* text)
        : document(XmlTestDocument(
              ("<r><v a=\"" + QString(text ? text : "").toHtmlEscaped() + "\">" +
               QString(text ? text : "").toHtmlEscaped() + "</v></r>")
                  .toUtf8()
                  .constData())),
          path(text ? "v" : "w")
    {
    }
    QDomElement root() const { return document.documentElement(); }

    QDomDocument document;
    const char* path;
};

}  // namespace

TEST(XmlGetters, UIntReadsUnsignedDecimalOrItsDefault)
{
    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"12", 12},   {"12abc", 0}, {"-1", 0},      {" 12 ", 12},     {kMissing, 7},
        {"70000", 70000}, {"0x1F", 0}, {"4294967295", 4294967295u}, {"4294967296", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        EXPECT_EQ(GetElementUInt(v.root(), v.path, 7), c.value) << (c.text ? c.text : "missing");
    }
}

TEST(XmlGetters, OptionalIntegersReportPresenceAndKeepTheOutputWhenMissing)
{
    const struct {
        const char* text;
        bool found;
        uint32_t value32;
        uint16_t value16;
    } cases[] = {
        {"12", true, 12, 12},
        {"70000", true, 70000, 0},  // beyond 16 bits reads as 0
        {"12abc", true, 0, 0},
        {" 12 ", true, 12, 12},
        {kMissing, false, 99, 99},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        uint32_t out32 = 99;
        uint16_t out16 = 99;
        EXPECT_EQ(GetElementUIntOpt(v.root(), v.path, out32), c.found);
        EXPECT_EQ(GetElementUShortOpt(v.root(), v.path, out16), c.found);
        EXPECT_EQ(out32, c.value32) << (c.text ? c.text : "missing");
        EXPECT_EQ(out16, c.value16) << (c.text ? c.text : "missing");
    }
}

TEST(XmlGetters, Hex64ReadsHexadecimalOrItsDefault)
{
    const struct {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"0x1F", 0x1F},
        {"1f", 0x1F},
        {"FFFFFFFFFFFFFFFF", UINT64_MAX},
        {"10000000000000000", 0},  // beyond 64 bits
        {"xyz", 0},
        {kMissing, 5},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        EXPECT_EQ(GetElementHex64(v.root(), v.path, 5), c.value) << (c.text ? c.text : "missing");
    }
}

TEST(XmlGetters, FloatAndDoubleReadSinglePrecisionAndNonFiniteValuesReadAsZero)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.1", 0.1f}, {"-40", -40.0f}, {" 1.5 ", 1.5f}, {"1e39", 0.0f}, {"-1e39", 0.0f},
        {"12abc", 0.0f}, {"3.4e38", 3.4e38f}, {kMissing, 7.5f},
        {"3.4028235e38", 0.0f},  // as a double just above the float range: out of range
        {"inf", 0.0f}, {"-inf", 0.0f}, {"nan", 0.0f}, {"INF", 0.0f},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        const char* label = c.text ? c.text : "missing";
        EXPECT_EQ(GetElementFloat(v.root(), v.path, 7.5f), c.value) << label;
        // The double form must equal the float result widened, so it has float precision and the
        // same zero rules for out-of-range and non-finite text.
        EXPECT_EQ(GetElementDouble(v.root(), v.path, 7.5), static_cast<double>(c.value)) << label;
    }
    const Value tenth("0.1");
    // 0.1f widened to double is about 0.10000000149, which is not the double 0.1, so an exact
    // inequality shows the value was widened and not parsed as a double.
    EXPECT_NE(GetElementDouble(tenth.root(), tenth.path, 0.0), 0.1);  // widened, not re-parsed
}

// Coefficient lists: every V below the first element of the path, at any depth, in document
// order; a text that reads as infinity or NaN gives 0 like any other unreadable one.
TEST(XmlGetters, FloatsAtReadsEveryListedValue)
{
    const QDomDocument document = XmlTestDocument(
        "<r><c><v>1</v><x><v>inf</v></x><v> 2.5 </v><v>nan</v></c><c><v>9</v></c></r>");
    const QDomElement root = document.documentElement();
    EXPECT_EQ(FloatsAt(root, "c/v"), (std::vector<float>{1.0f, 0.0f, 2.5f, 0.0f}));
    EXPECT_TRUE(FloatsAt(root, "d/v").empty());
    EXPECT_TRUE(FloatsAt(root, "c/w").empty());
}

TEST(XmlGetters, BoolIsTrueOnlyForTrueInAnyCase)
{
    const struct {
        const char* text;
        uint8_t value;
    } cases[] = {
        {"true", 1}, {"TRUE", 1}, {"True", 1}, {" true", 0}, {"1", 0},
        {"yes", 0},  {"", 0},     {kMissing, 7},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        const char* label = c.text ? c.text : "missing";
        EXPECT_EQ(GetElementBool(v.root(), v.path, 7), c.value) << label;

        uint8_t opt = 9;
        EXPECT_EQ(GetElementBoolOpt(v.root(), v.path, opt), c.text != kMissing) << label;
        EXPECT_EQ(opt, c.text ? c.value : 0) << label;  // cleared even when missing

        uint8_t attr = 9;
        EXPECT_EQ(GetAttributeBool(v.root(), v.path, "a", attr), c.text != kMissing) << label;
        // Unlike GetElementBoolOpt, the attribute form leaves its output at 9 when the element is
        // missing.
        EXPECT_EQ(attr, c.text ? c.value : 9) << label;
    }
}

TEST(XmlGetters, TextIsTrimmedOnRequestAndAMissingElementKeepsThePreviousText)
{
    const struct {
        const char* text;
        bool trim;
        const char* out;
        const char* attributeOut;  // XML turns a tab in an attribute value into a space
    } cases[] = {
        {"  a b  ", true, "a b", "a b"},
        {"  a b  ", false, "  a b  ", "  a b  "},
        {"\ta ", true, "\ta", "a"},
        {"\xc3\xa4", true, "\xc3\xa4", "\xc3\xa4"},  // UTF-8
        {kMissing, true, "previous", "previous"},
    };
    for (const auto& c : cases) {
        const Value v(c.text);
        std::string text = "previous";
        // The getters return true exactly when the element exists, and a missing element leaves
        // the previous text in place.
        EXPECT_EQ(GetElementText(v.root(), v.path, text, c.trim), c.text != kMissing);
        EXPECT_EQ(text, c.out);
        std::string attribute = "previous";
        EXPECT_EQ(GetAttributeText(v.root(), v.path, "a", attribute, c.trim), c.text != kMissing);
        EXPECT_EQ(attribute, c.attributeOut);
    }
}

TEST(XmlGetters, TextJoinsDescendantTextAndAnAbsentAttributeIsEmpty)
{
    const QDomDocument document = XmlTestDocument("<r><v>a<i>b</i>c</v></r>");
    std::string text;
    // The element text joins descendant text in document order: "a", then "b" from inside i, then
    // "c", giving "abc".
    EXPECT_TRUE(GetElementText(document.documentElement(), "v", text, false));
    EXPECT_EQ(text, "abc");
    std::string attribute = "previous";
    // An absent attribute on an existing element still returns true, with empty text from the text
    // form and 0 from the bool form.
    EXPECT_TRUE(GetAttributeText(document.documentElement(), "v", "none", attribute, true));
    EXPECT_EQ(attribute, "");
    uint8_t flag = 9;
    EXPECT_TRUE(GetAttributeBool(document.documentElement(), "v", "none", flag));
    EXPECT_EQ(flag, 0);
}

TEST(XmlGetters, EmptyPathCountsAsMissing)
{
    const QDomDocument document = XmlTestDocument("<r><v>12</v></r>");
    const QDomElement root = document.documentElement();
    std::string text = "previous";
    uint32_t u32 = 3;
    uint16_t u16 = 3;
    uint8_t flag = 3;
    // An empty path is treated as a missing element: value forms return their defaults, optional
    // forms return false, and every output keeps its earlier value.
    EXPECT_EQ(GetElementUInt(root, "", 7), 7u);
    EXPECT_FALSE(GetAttributeBool(root, "", "a", flag));
    EXPECT_EQ(flag, 3);
    EXPECT_EQ(GetElementFloat(root, "", 1.5f), 1.5f);
    EXPECT_EQ(GetElementHex64(root, "", 9), 9u);
    EXPECT_EQ(GetElementBool(root, "", 2), 2);
    EXPECT_FALSE(GetElementUIntOpt(root, "", u32));
    EXPECT_FALSE(GetElementUShortOpt(root, "", u16));
    EXPECT_FALSE(GetElementText(root, "", text, true));
    EXPECT_FALSE(GetAttributeText(root, "", "a", text, true));
    EXPECT_EQ(text, "previous");
    EXPECT_EQ(u32, 3u);
    EXPECT_EQ(u16, 3);
}

// The getters from a node of an indexed document read what they read from its element.
TEST(XmlGetters, NodeFormsReadWhatElementFormsRead)
{
    const char* const texts[] = {"12",  "12abc",   " 12 ", "-1",       "70000",     "0x1F",  "1f",
                                 "0.1", "1e39",    "nan",  "true",     "TRUE",      " true", "yes",
                                 "",    "  a b  ", "\ta ", "\xc3\xa4", "4294967296"};
    // The paths cover a present element, a missing one, an empty path, a child of v, a leading
    // slash, and attribute predicates that do or do not match the text. Whatever the element form
    // does with each, the node form must do the same.
    const char* const paths[] = {"v", "w", "", "v/x", "/v", "v[@a='x']", "v[@a='12']"};
    for (const char* text : texts) {
        const Value v(text);
        XmlIndex index;
        index.Build(v.document);
        // The index is built from the same document, and Root("r") gives the node for its root
        // element r.
        const XmlNode node = index.Root("r");
        const QDomElement element = v.root();
        for (const char* path : paths) {
            const std::string label = std::string(text) + " at " + path;
            EXPECT_EQ(GetElementFloat(node, path, 7.5f), GetElementFloat(element, path, 7.5f))
                << label;
            EXPECT_EQ(GetElementDouble(node, path, 7.5), GetElementDouble(element, path, 7.5))
                << label;
            EXPECT_EQ(GetElementUInt(node, path, 7), GetElementUInt(element, path, 7)) << label;
            EXPECT_EQ(GetElementHex64(node, path, 7), GetElementHex64(element, path, 7)) << label;
            EXPECT_EQ(GetElementBool(node, path, 7), GetElementBool(element, path, 7)) << label;

            uint32_t u32[2] = {99, 99};
            uint16_t u16[2] = {99, 99};
            uint8_t flag[2] = {9, 9};
            uint8_t attributeFlag[2] = {9, 9};
            std::string out[2] = {"previous", "previous"};
            std::string attribute[2] = {"previous", "previous"};
            // Each pair of outputs starts from the same value, so whether an output is kept or
            // cleared is compared as well.
            EXPECT_EQ(GetElementUIntOpt(node, path, u32[0]),
                      GetElementUIntOpt(element, path, u32[1]));
            EXPECT_EQ(GetElementUShortOpt(node, path, u16[0]),
                      GetElementUShortOpt(element, path, u16[1]));
            EXPECT_EQ(GetElementBoolOpt(node, path, flag[0]),
                      GetElementBoolOpt(element, path, flag[1]));
            EXPECT_EQ(GetAttributeBool(node, path, "a", attributeFlag[0]),
                      GetAttributeBool(element, path, "a", attributeFlag[1]));
            EXPECT_EQ(GetElementText(node, path, out[0], true),
                      GetElementText(element, path, out[1], true));
            EXPECT_EQ(GetAttributeText(node, path, "a", attribute[0], false),
                      GetAttributeText(element, path, "a", attribute[1], false));
            EXPECT_EQ(u32[0], u32[1]) << label;
            EXPECT_EQ(u16[0], u16[1]) << label;
            EXPECT_EQ(flag[0], flag[1]) << label;
            EXPECT_EQ(attributeFlag[0], attributeFlag[1]) << label;
            EXPECT_EQ(out[0], out[1]) << label;
            EXPECT_EQ(attribute[0], attribute[1]) << label;
        }
    }
}

TEST(XmlGetters, TextIsTheElementsTextWhateverItsChildren)
{
    const char* const elements[] = {
        "<v>plain</v>",
        "<v><![CDATA[<cdata>]]></v>",
        "<v><!--c-->after</v>",
        "<v>a<!--c-->b</v>",
        "<v><i/>x</v>",
        "<v>x<i>y</i></v>",
        "<v/>",
        "<v>\xc3\xa4\xf0\x9f\x98\x80 &#x263A;</v>",  // two- and four-byte UTF-8
        "<v>tab\there</v>",
    };
    for (const char* element : elements) {
        const QDomDocument document =
            XmlTestDocument((std::string("<r>") + element + "</r>").c_str());
        const QDomElement v = document.documentElement().firstChildElement("v");
        std::string text;
        ASSERT_TRUE(GetElementText(document.documentElement(), "v", text, false)) << element;
        // Untrimmed text must equal QDomElement::text() whether the element holds CDATA, comments,
        // child elements, nothing at all, or two- and four-byte UTF-8.
        EXPECT_EQ(text, v.text().toStdString()) << element;
    }
}
