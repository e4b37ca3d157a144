#include "autosar/AutoSarElements.h"

#include "xml/XmlGetters.h"

namespace ovra::autosar {

std::string TextAt(const QDomElement& element, const char* path)
{
    std::string text;
    xml::GetElementText(element, path, text, true);
    return text;
}

bool ReadNameAndDesc(const QDomElement& element, std::string& name, std::string& desc)
{
    if (!xml::GetElementText(element, "SHORT-NAME", name, true)) {
        return false;
    }
    desc = TextAt(element, "DESC/L-2");
    return true;
}

}  // namespace ovra::autosar
