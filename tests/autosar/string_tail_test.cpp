/*
 * Checks StringTail against a table. It returns what follows the n-th separator counted from the
 * end, empty after a trailing one, and the whole text when n is 0 or the text holds fewer than n
 * separators.
 */
#include "autosar/StringTail.h"

#include <gtest/gtest.h>

using ovra::autosar::StringTail;

TEST(StringTail, CutsAfterTheNthSeparatorFromTheEnd)
{
    const struct {
        const char* text;
        char separator;
        uint8_t n;
        const char* tail;
    } cases[] = {
        {"/Pkg/Ecus/Ecu1/Ctrl1", '/', 1, "Ctrl1"},
        {"/Pkg/Ecus/Ecu1/Ctrl1", '/', 2, "Ecu1/Ctrl1"},
        {"CYCLE-REPETITION-4", '-', 1, "4"},
        {"Name", '/', 1, "Name"},
        {"/A/", '/', 1, ""},
        {"/Pkg/Ecus/Ecu1/Ctrl1", '/', 0, "/Pkg/Ecus/Ecu1/Ctrl1"},
        // A separator at the very start ends the search: it is never counted twice.
        {"/CC1", '/', 2, "/CC1"},
        {"/A/B", '/', 3, "/A/B"},
        {"/A/B", '/', 2, "A/B"},
        {"", '/', 1, ""},
    };
    for (const auto& c : cases) {
        // n is widened to int so the failure message prints it as a number rather than as a
        // character.
        EXPECT_EQ(StringTail(c.text, c.separator, c.n), c.tail)
            << c.text << " " << c.separator << " " << int(c.n);
    }
}
