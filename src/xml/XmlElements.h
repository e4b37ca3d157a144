#pragma once
// Helpers every reading step of both readers uses on the elements it walks. Each comes for a DOM
// element and for a node of an indexed document (XmlIndex.h), with the same result.

#include "xml/XmlIndex.h"

#include <QDomElement>
#include <QDomNodeList>

#include <string>

namespace ovra::xml {

/// The attribute's value as written (untrimmed), as for xsi:type and keys; "" when the element
/// has none.
std::string RawAttribute(const QDomElement& element, const char* name);
std::string RawAttribute(const XmlNode& element, const char* name);

/// The element found by path from `start`; a null element when a step of the path finds nothing.
QDomElement ElementAtPath(const QDomElement& start, const char* path);
XmlNode ElementAtPath(const XmlNode& start, const char* path);

bool HasElement(const QDomElement& start, const char* path);
bool HasElement(const XmlNode& start, const char* path);

/// The elements ElementsByPath lists from `start`; false with `out` emptied when a step of the
/// path is missing, so a reused list never hands on what an earlier element held.
bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out);
bool ElementsAtPath(const XmlNode& start, const char* path, XmlNodeList& out);

/// Calls `visit` with every element of `list`, in list order.
template <typename Visit>
void ForEachElement(const QDomNodeList& list, Visit&& visit)
{
    for (int i = 0; i < list.count(); ++i) {
        visit(list.item(i).toElement());
    }
}

/// Calls `visit` with the elements of `list` in list order while it returns true; false as soon
/// as a call returns false (the elements after that one are not visited).
template <typename Visit>
bool EveryElement(const QDomNodeList& list, Visit&& visit)
{
    for (int i = 0; i < list.count(); ++i) {
        if (!visit(list.item(i).toElement())) {
            return false;
        }
    }
    return true;
}

template <typename Visit>
void ForEachElement(const XmlNodeList& list, Visit&& visit)
{
    for (const XmlNode node : list) {
        visit(node);
    }
}

template <typename Visit>
bool EveryElement(const XmlNodeList& list, Visit&& visit)
{
    for (const XmlNode node : list) {
        if (!visit(node)) {
            return false;
        }
    }
    return true;
}

}  // namespace ovra::xml
