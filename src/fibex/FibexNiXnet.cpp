#include "fibex/FibexNiXnet.h"

#include "fibex/FibexElements.h"
#include "xml/StringHelpers.h"
#include "xml/XmlGetters.h"

namespace ovra::fibex {

QDomElement NiXnetExtension(const QDomElement& owner)
{
    return ElementAtPath(owner, "fx:MANUFACTURER-EXTENSION/ni:NI-XNET-EXTENSION");
}

void ReadNiXnetProtocol(const QDomElement& owner, uint32_t& niExtension,
                        std::string& applicationProtocol, uint16_t& isJ1939)
{
    const QDomElement extension = NiXnetExtension(owner);
    if (extension.isNull()) {
        return;
    }
    niExtension = 1;
    const bool hasProtocol =
        xml::GetElementText(extension, "ni:APPLICATION-PROTOCOL", applicationProtocol, true);
    isJ1939 = hasProtocol && text::EqualsIgnoringCase(applicationProtocol, "J1939") ? 1 : 0;
}

}  // namespace ovra::fibex
