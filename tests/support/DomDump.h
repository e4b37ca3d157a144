#pragma once
// A DOM tree as text, to compare two trees node by node.

#include <QDomDocument>

#include <string>

namespace ovra::test {

/// The document type's name, then every node in document order, one line each: depth, node
/// type, name, value and the attributes sorted by name. Line and column numbers are left out.
std::string DumpDom(const QDomDocument& document);

}  // namespace ovra::test
