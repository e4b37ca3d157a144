/*
 * Pairs each DOM helper with its indexed-node twin, reducing the status codes of XmlPath's finders
 * to a null element, or to false with an emptied list.
 */
#include "xml/XmlElements.h"

#include "xml/XmlPath.h"

#include <QString>

namespace ovra::xml {

std::string RawAttribute(const QDomElement& element, const char* name)
{
    // The Latin-1 name is widened to a QString; an element without the attribute gives an empty
    // string.
    return element.attribute(QString::fromLatin1(name)).toStdString();
}

std::string RawAttribute(const XmlNode& element, const char* name)
{
    return element.Attribute(name).toStdString();
}

QDomElement ElementAtPath(const QDomElement& start, const char* path)
{
    // Starts null, so it is returned null unless the finder sets it.
    QDomElement found;
    FindElementByLatin1Path(start, path, found);
    return found;
}

XmlNode ElementAtPath(const XmlNode& start, const char* path)
{
    XmlNode found;
    FindElementByPath(start, path, found);
    return found;
}

bool HasElement(const QDomElement& start, const char* path)
{
    return !ElementAtPath(start, path).isNull();
}

bool HasElement(const XmlNode& start, const char* path)
{
    return !ElementAtPath(start, path).IsNull();
}

bool ElementsAtPath(const QDomElement& start, const char* path, QDomNodeList& out)
{
    if (ElementsByLatin1Path(start, path, out) == kPathFound) {
        return true;
    }
    // Any status but kPathFound, kPathEmpty included, clears the caller's list.
    out = QDomNodeList();
    return false;
}

bool ElementsAtPath(const XmlNode& start, const char* path, XmlNodeList& out)
{
    if (ElementsByPath(start, path, out) == kPathFound) {
        return true;
    }
    out = XmlNodeList();
    return false;
}

}  // namespace ovra::xml
