#include "fibex/FibexElements.h"

#include "fibex/XmlPath.h"

#include <QString>

namespace ovra::fibex {

std::string ElementId(const QDomElement& element)
{
    return element.attribute(QStringLiteral("ID")).toStdString();
}

std::string RawAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QString::fromLatin1(name)).toStdString();
}

QDomElement ElementAtPath(const QDomElement& start, const char* path)
{
    QDomElement found;
    xml::FindElementByPath(start, QString::fromLatin1(path), found);
    return found;
}

bool HasElement(const QDomElement& start, const char* path)
{
    return !ElementAtPath(start, path).isNull();
}

bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out)
{
    return xml::ElementsByPath(start, QString::fromLatin1(path), out) == xml::kPathFound;
}

}  // namespace ovra::fibex
