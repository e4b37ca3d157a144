#pragma once
// Helpers every AUTOSAR reading step uses to turn an element into a record.

#include "autosar/StringTail.h"

#include <QDomElement>

#include <cstdint>
#include <string>

namespace ovra::autosar {

/// The element's text at `path`, trimmed of spaces; "" when the path finds nothing. Each call
/// gives a fresh text, so nothing carries over from the element read before.
std::string TextAt(const QDomElement& element, const char* path);

/// SHORT-NAME into `name` and DESC/L-2 into `desc`; false when SHORT-NAME is absent.
bool ReadNameAndDesc(const QDomElement& element, std::string& name, std::string& desc);

/// The record `map` holds under the last `components` parts of the reference text at `path`
/// ("" when absent), inserted value-initialised when not there: the result is never null.
template <typename Map>
typename Map::mapped_type& Referenced(Map& map, const QDomElement& element, const char* path,
                                      uint8_t components = 1)
{
    return map[StringTail(TextAt(element, path), '/', components)];
}

}  // namespace ovra::autosar
