/*
 * Reads the byte order of a signal or PDU mapping for Place.
 */
#include "autosar/AutoSarPlacement.h"

#include "autosar/AutoSarElements.h"

namespace ovra::autosar {

uint8_t ByteOrderAt(const XmlNode& mapping)
{
    return TextAt(mapping, "PACKING-BYTE-ORDER") == "MOST-SIGNIFICANT-BYTE-FIRST" ? 1 : 0;
}

}  // namespace ovra::autosar
