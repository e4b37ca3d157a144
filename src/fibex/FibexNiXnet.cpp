/*
 * Finds the NI-XNET extension below an owner element and copies its presence flag, application
 * protocol and J1939 marker into the caller's fields.
 */
#include "fibex/FibexNiXnet.h"

#include "fibex/FibexElements.h"
#include "xml/StringHelpers.h"

namespace ovra::fibex {

XmlNode NiXnetExtension(const XmlNode& owner)
{
    return ElementAtPath(owner, "fx:MANUFACTURER-EXTENSION/ni:NI-XNET-EXTENSION");
}

void ReadNiXnetProtocol(const XmlNode& owner, uint32_t& niExtension,
                        std::string& applicationProtocol, uint16_t& isJ1939)
{
    const XmlNode extension = NiXnetExtension(owner);
    if (extension.IsNull()) {
        return;
    }
    niExtension = 1;
    const bool hasProtocol =
        GetElementText(extension, "ni:APPLICATION-PROTOCOL", applicationProtocol, true);
    // A missing protocol element sets isJ1939 to 0 even when the field held 1 before.
    isJ1939 = hasProtocol && text::EqualsIgnoringCase(applicationProtocol, "J1939") ? 1 : 0;
}

}  // namespace ovra::fibex
