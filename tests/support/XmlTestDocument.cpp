/*
 * Parses inline XML with the library's own loader and throws with the text when refused, so a bad
 * fixture stops the test.
 */
#include "support/XmlTestDocument.h"

#include "xml/XmlDocumentLoader.h"

#include <stdexcept>
#include <string>

namespace ovra::test {

QDomDocument XmlTestDocument(const char* xml)
{
    QDomDocument document;
    if (!ovra::xml::ParseXmlDocument(QByteArray(xml), document)) {
        throw std::runtime_error(std::string("test XML refused: ") + xml);
    }
    return document;
}

}  // namespace ovra::test
