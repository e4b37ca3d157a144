#pragma once
// Helpers every FIBEX reading step uses on the elements it walks.

#include <QDomElement>
#include <QDomNodeList>

#include <string>

namespace ovra::fibex {

/// The element's "ID" attribute as written (untrimmed): the key its record is stored under;
/// "" when the element has none.
std::string ElementId(const QDomElement& element);

/// Calls `visit` with every element of `list`, in list order.
template <typename Visit>
void ForEachElement(const QDomNodeList& list, Visit&& visit)
{
    for (int i = 0; i < list.count(); ++i) {
        visit(list.item(i).toElement());
    }
}

}  // namespace ovra::fibex
