/*
 * Checks two text helpers. TrimSpaces trims in place and returns its own argument. FormatString
 * formats printf-style into a std::string capped at 1023 characters, and text read from a file
 * passed only as an argument is never read as a format.
 */
#include "xml/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>

using ovra::text::FormatString;
using ovra::text::TrimSpaces;

TEST(TrimSpaces, RemovesOnlyLeadingAndTrailingSpaces)
{
    // Each case pairs an input with its expected result. Only the space character is stripped, so
    // a tab, CR or LF at either end stays, and all-space or empty input becomes empty.
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  a b  ", "a b"},
        {"\ta ", "\ta"},  // only 0x20 counts
        {" a\r\n", "a\r\n"},
        {"   ", ""},
        {"", ""},
        {"ab", "ab"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string& result = TrimSpaces(text);
        EXPECT_EQ(text, c.trimmed) << "'" << c.text << "'";
        // The returned reference must be the very string passed in, which shows the trim works in
        // place rather than on a copy.
        EXPECT_EQ(&result, &text);
    }
}

TEST(FormatString, FormatsAndBoundsTheResultTo1023Characters)
{
    EXPECT_EQ(FormatString("%s=%u", "slot", 7u), "slot=7");
    const std::string longText(5000, 'x');
    const std::string result = FormatString("<%s>", longText.c_str());
    EXPECT_EQ(result.size(), 1023u);
    // 5000 x's inside brackets overflow the cap, so the result is '<' plus 1022 x's (1023
    // characters in all) and the closing '>' is cut off.
    EXPECT_EQ(result, "<" + std::string(1022, 'x'));
}

TEST(FormatString, TakesFileTextOnlyAsAnArgument)
{
    const std::string fromFile = "%s%s%n%x";  // must come out as it stands
    // The directives carried by the argument must reach the result literally, with none of them
    // expanded or acted on.
    EXPECT_EQ(FormatString("name %s", fromFile.c_str()), "name %s%s%n%x");
}
