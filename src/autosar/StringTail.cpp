#include "autosar/StringTail.h"

namespace ovra::autosar {

std::string StringTail(const std::string& text, char separator, uint8_t n)
{
    std::string::size_type searchEnd = text.size();  // the search looks left of this
    std::string::size_type hit = std::string::npos;
    for (uint8_t found = 0; found < n; ++found) {
        // A hit at the first character leaves nothing further left to search.
        if (searchEnd == 0) {
            return text;
        }
        hit = text.rfind(separator, searchEnd - 1);
        if (hit == std::string::npos) {
            return text;
        }
        searchEnd = hit;
    }
    return n == 0 ? text : text.substr(hit + 1);
}

}  // namespace ovra::autosar
