#pragma once
// Small element accessors that the FIBEX reading steps share beside the path getters: raw
// attributes (map keys and xsi:type are taken exactly as written) and presence of an element.

#include "fibex/XmlPath.h"

#include <QDomElement>
#include <QDomNodeList>
#include <QString>

#include <string>

namespace ovra::fibex {

/// The attribute's value exactly as written, untrimmed; "" when the element lacks it.
inline std::string RawAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QString::fromLatin1(name)).toStdString();
}

/// The element found by path from `start`; a null element when the path finds nothing.
inline QDomElement ElementAtPath(const QDomElement& start, const char* path)
{
    QDomElement found;
    xml::FindElementByPath(start, QString::fromLatin1(path), found);
    return found;
}

inline bool HasElement(const QDomElement& start, const char* path)
{
    return !ElementAtPath(start, path).isNull();
}

/// The elements that ElementsByPath lists from `start`; false (and `out` empty) when a step of
/// the path is missing.
inline bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out)
{
    return xml::ElementsByPath(start, QString::fromLatin1(path), out) == xml::kPathFound;
}

/// Entry `index` of a list that ElementsAtPath filled.
inline QDomElement ElementAt(const QDomNodeList& elements, int index)
{
    return elements.item(index).toElement();
}

}  // namespace ovra::fibex
