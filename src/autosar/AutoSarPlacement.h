#pragma once
// Where a mapping places a signal in its PDU or a PDU in its frame: byte order and start bit.

#include "autosar/AutoSarNumbers.h"
#include "xml/XmlIndex.h"

#include <cstdint>

namespace ovra::autosar {

/// 1 when the mapping's PACKING-BYTE-ORDER is exactly "MOST-SIGNIFICANT-BYTE-FIRST", else 0.
uint8_t ByteOrderAt(const xml::XmlNode& mapping);

/// Gives `record` (a signal or a PDU) the byte order and START-POSITION of `mapping`; absent
/// items give 0, so nothing carries over from an earlier mapping.
template <typename Record>
void Place(const xml::XmlNode& mapping, Record& record)
{
    record.byteOrder = ByteOrderAt(mapping);
    record.startPosition = UInt16At(mapping, "START-POSITION");
}

}  // namespace ovra::autosar
