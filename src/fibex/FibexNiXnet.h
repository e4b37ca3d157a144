#pragma once
// The NI-XNET manufacturer extension that controllers, frame triggerings and clusters may carry
// under fx:MANUFACTURER-EXTENSION.

#include "xml/XmlIndex.h"

#include <cstdint>
#include <string>

namespace ovra::fibex {

/// The extension element under `owner`; a null node when `owner` carries none.
xml::XmlNode NiXnetExtension(const xml::XmlNode& owner);

/// The extension fields of `owner` as the records hold them: `niExtension` 1 when the extension
/// exists, its application protocol (trimmed), and `isJ1939` 1 when that protocol is present and
/// reads "J1939" in any case. Fields of an owner without the extension are left as they are.
void ReadNiXnetProtocol(const xml::XmlNode& owner, uint32_t& niExtension,
                        std::string& applicationProtocol, uint16_t& isJ1939);

}  // namespace ovra::fibex
