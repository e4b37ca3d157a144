#pragma once
// Small text helpers shared by the FIBEX and AUTOSAR readers.

#include <string>

namespace ovra::text {

/// Removes leading and trailing space characters (0x20 only: tabs and line ends stay) in place
/// and returns the same string.
std::string& TrimSpaces(std::string& text);

/// True when `text` equals `expected` ignoring case ("b" equals "B").
bool EqualsIgnoringCase(const std::string& text, const char* expected);

/// printf-style formatting into a 1024-byte buffer; the result holds at most 1023 characters.
/// The format must be a literal of the caller: text read from a file goes in as an argument.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ovra::text
