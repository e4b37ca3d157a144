/*
 * Trims spaces, compares text case-insensitively through QString, and formats printf-style into a
 * fixed stack buffer.
 */
#include "xml/StringHelpers.h"

#include <QString>

#include <cstdarg>
#include <cstdio>

namespace ovra::text {

std::string& TrimSpaces(std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    // The tail is cut first so `first` still indexes the start. Example: "  ab  " has first 2 and
    // last 3, so erasing from 4 gives "  ab", then erasing 2 gives "ab".
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
    return text;
}

bool EqualsIgnoringCase(const std::string& text, const char* expected)
{
    // `expected` is read as Latin-1, while `text` is decoded as UTF-8 by fromStdString.
    return QString::fromStdString(text).compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

std::string FormatString(const char* format, ...)
{
    if (format == nullptr) {
        return std::string();
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // `written` is the full would-be length, but only the buffer's contents are kept, so longer
    // output is cut to 1023 characters.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0) {
        return std::string();
    }
    return std::string(buffer);  // vsnprintf always terminates within the buffer
}

}  // namespace ovra::text
