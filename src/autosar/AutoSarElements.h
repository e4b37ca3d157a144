#pragma once
// Helpers every AUTOSAR reading step uses to turn an element into a record. The steps walk the
// reader's indexed document (xml::XmlNode); the text and reference helpers also take a DOM
// element, with the same result.

#include "autosar/AutoSarRecords.h"
#include "autosar/StringTail.h"
#include "xml/XmlIndex.h"

#include <QDomElement>

#include <cstdint>
#include <map>
#include <string>

namespace ovra::autosar {

using xml::XmlNode;
using xml::XmlNodeList;

/// The element's text at `path`, trimmed of spaces; "" when the path finds nothing. Each call
/// gives a fresh text, so nothing carries over from the element read before.
std::string TextAt(const QDomElement& element, const char* path);
std::string TextAt(const XmlNode& element, const char* path);

/// SHORT-NAME into `name` and DESC/L-2 into `desc`; false when SHORT-NAME is absent.
bool ReadNameAndDesc(const XmlNode& element, std::string& name, std::string& desc);

/// The record `map` holds under the last `components` parts of the reference text at `path`
/// ("" when absent), inserted value-initialised when not there: the result is never null.
template <typename Map, typename Element>
typename Map::mapped_type& Referenced(Map& map, const Element& element, const char* path,
                                      uint8_t components = 1)
{
    return map[StringTail(TextAt(element, path), '/', components)];
}

/// Reads every element of `elements`, in order, into a fresh record (FreshRecord, SHORT-NAME,
/// DESC/L-2, then `readOwn(element, record)` for the step's own children) and assigns it to
/// `map[name]`, so a record read earlier under that name is replaced in its node. Ends with false
/// at the first element without SHORT-NAME, or for which `readOwn` returns false; what was
/// stored before it stays.
template <typename Record, typename ReadOwn>
bool ReadNamedElements(const XmlNodeList& elements, std::map<std::string, Record>& map,
                       ReadOwn&& readOwn)
{
    for (const XmlNode element : elements) {
        Record record = FreshRecord<Record>();
        if (!ReadNameAndDesc(element, record.name, record.desc) || !readOwn(element, record)) {
            return false;
        }
        map[record.name] = record;
    }
    return true;
}

/// As above, for records with nothing but a name and a description.
template <typename Record>
bool ReadNamedElements(const XmlNodeList& elements, std::map<std::string, Record>& map)
{
    return ReadNamedElements(elements, map, [](const XmlNode&, Record&) { return true; });
}

}  // namespace ovra::autosar
