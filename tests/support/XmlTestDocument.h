#pragma once
// Inline XML for tests of the path helpers and getters.

#include <QDomDocument>

namespace ovra::test {

/// Parses `xml` the way the readers do; throws when it is refused.
QDomDocument XmlTestDocument(const char* xml);

}  // namespace ovra::test
