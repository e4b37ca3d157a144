#pragma once
// The NI-XNET manufacturer extension that controllers, frame triggerings and clusters may carry
// under fx:MANUFACTURER-EXTENSION.

#include <QDomElement>

#include <cstdint>
#include <string>

namespace ovra::fibex {

/// The extension element under `owner`; a null element when `owner` carries none.
QDomElement NiXnetExtension(const QDomElement& owner);

/// The extension fields of `owner` as the records hold them: `niExtension` 1 when the extension
/// exists, its application protocol (trimmed), and `isJ1939` 1 when that protocol is present and
/// reads "J1939" in any case. Fields of an owner without the extension are left as they are.
void ReadNiXnetProtocol(const QDomElement& owner, uint32_t& niExtension,
                        std::string& applicationProtocol, uint16_t& isJ1939);

}  // namespace ovra::fibex
