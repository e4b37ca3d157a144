#pragma once
// Path walk over a DOM tree, shared by the FIBEX and AUTOSAR readers.
//
// A path is "/"-separated element names, relative to the start element; names are matched
// literally, prefixes included (documents are loaded without namespace processing). Empty steps
// are kept: an empty step matches the first child element whatever its name. Paths are walked in
// place: no step is copied out of the path.

#include <QDomElement>
#include <QDomNodeList>
#include <QString>

#include <cstdint>

namespace ovra::xml {

constexpr uint32_t kPathFound = 0;    // the element or list was written to the output
constexpr uint32_t kPathEmpty = 4;    // empty path; the output is unchanged
constexpr uint32_t kPathMissing = 5;  // a step matched no element; the output is unchanged

/// Walks the path through first child elements (no backtracking). A step of the form
/// TAG[@ATTR='VALUE'] selects the first descendant named TAG whose attribute ATTR equals VALUE
/// and the walk goes on from it.
uint32_t FindElementByPath(const QDomElement& start, const QString& path, QDomElement& out);

/// Walks every step but the last like FindElementByPath (without predicate steps), then lists
/// every descendant named like the last step, in document order.
uint32_t ElementsByPath(const QDomElement& start, const QString& path, QDomNodeList& out);

/// FindElementByPath and ElementsByPath with a Latin-1 path, as the readers write their paths:
/// the same results, without turning the path into a QString first.
uint32_t FindElementByLatin1Path(const QDomElement& start, const char* path, QDomElement& out);
uint32_t ElementsByLatin1Path(const QDomElement& start, const char* path, QDomNodeList& out);

}  // namespace ovra::xml
