#pragma once
// The FIBEX key of an element, and the shared element helpers and getters under the reader's
// namespace. The reading steps walk the reader's indexed document (xml::XmlNode).

#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"
#include "xml/XmlIndex.h"

#include <string>

namespace ovra::fibex {

using xml::XmlNode;
using xml::XmlNodeList;

/// The element's "ID" attribute as written (untrimmed): the key its record is stored under;
/// "" when the element has none.
std::string ElementId(const XmlNode& element);

using xml::ElementAtPath;
using xml::ElementsAtPath;
using xml::FindElementByPath;
using xml::ForEachElement;
using xml::GetAttributeBool;
using xml::GetAttributeText;
using xml::GetElementBool;
using xml::GetElementBoolOpt;
using xml::GetElementDouble;
using xml::GetElementFloat;
using xml::GetElementHex64;
using xml::GetElementText;
using xml::GetElementUInt;
using xml::GetElementUIntOpt;
using xml::GetElementUShortOpt;
using xml::HasElement;
using xml::RawAttribute;

}  // namespace ovra::fibex
