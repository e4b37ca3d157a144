#include "xml/XmlElements.h"

#include "xml/XmlPath.h"

#include <QString>

namespace ovra::xml {

std::string RawAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QString::fromLatin1(name)).toStdString();
}

QDomElement ElementAtPath(const QDomElement& start, const char* path)
{
    QDomElement found;
    FindElementByLatin1Path(start, path, found);
    return found;
}

bool HasElement(const QDomElement& start, const char* path)
{
    return !ElementAtPath(start, path).isNull();
}

bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out)
{
    if (ElementsByLatin1Path(start, path, out) == kPathFound) {
        return true;
    }
    out = QDomNodeList();
    return false;
}

}  // namespace ovra::xml
