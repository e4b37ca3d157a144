#pragma once
// Numbers read from an element into the narrower fields of the records. The cut to the field's
// width is spelled out: a file's 70000 in a 16-bit field keeps its low bits, 4464.

#include "xml/XmlGetters.h"
#include "xml/XmlIndex.h"

#include <cstdint>

namespace ovra::autosar {

/// The unsigned decimal at `path` (0 when absent or unreadable), low 16 bits kept.
inline uint16_t UInt16At(const xml::XmlNode& element, const char* path)
{
    return static_cast<uint16_t>(xml::GetElementUInt(element, path, 0) & 0xFFFFu);
}

}  // namespace ovra::autosar
