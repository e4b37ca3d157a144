/*
 * Gives both DOM elements and indexed nodes one trimmed-text reader through a shared template, and
 * reads SHORT-NAME and description together.
 */
#include "autosar/AutoSarElements.h"

#include "xml/XmlGetters.h"

namespace ovra::autosar {

namespace {

template <typename Element>
std::string TrimmedText(const Element& element, const char* path)
{
    // The text starts empty, so a path that finds nothing yields "".
    std::string text;
    xml::GetElementText(element, path, text, true);
    return text;
}

}  // namespace

std::string TextAt(const QDomElement& element, const char* path)
{
    return TrimmedText(element, path);
}

std::string TextAt(const XmlNode& element, const char* path)
{
    return TrimmedText(element, path);
}

bool ReadNameAndDesc(const XmlNode& element, std::string& name, std::string& desc)
{
    // The name is written straight into the caller's string. When SHORT-NAME is missing, desc is
    // left untouched.
    if (!xml::GetElementText(element, "SHORT-NAME", name, true)) {
        return false;
    }
    desc = TextAt(element, "DESC/L-2");
    return true;
}

}  // namespace ovra::autosar
