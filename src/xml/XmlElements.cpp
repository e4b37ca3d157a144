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
    FindElementByPath(start, QString::fromLatin1(path), found);
    return found;
}

bool HasElement(const QDomElement& start, const char* path)
{
    return !ElementAtPath(start, path).isNull();
}

bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out)
{
    if (ElementsByPath(start, QString::fromLatin1(path), out) == kPathFound) {
        return true;
    }
    out = QDomNodeList();
    return false;
}

}  // namespace ovra::xml
