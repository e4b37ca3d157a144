#pragma once
// The FIBEX key of an element, and the shared element helpers under the reader's namespace.

#include "xml/XmlElements.h"

#include <QDomElement>

#include <string>

namespace ovra::fibex {

/// The element's "ID" attribute as written (untrimmed): the key its record is stored under;
/// "" when the element has none.
std::string ElementId(const QDomElement& element);

using xml::ElementAtPath;
using xml::ElementsAtPath;
using xml::ForEachElement;
using xml::HasElement;
using xml::RawAttribute;

}  // namespace ovra::fibex
