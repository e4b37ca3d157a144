#pragma once
// Parameter tables: for each parameter of a conditional block, the child element it is read
// from, the record member it fills and how its text reads, so that a step reads a whole block
// with one loop per table.

#include "xml/XmlGetters.h"
#include "xml/XmlIndex.h"

#include <cstddef>
#include <cstdint>

namespace ovra::autosar {

template <typename Record, typename Field>
struct Parameter {
    const char* path;
    Field Record::*field;
    Field (*read)(const xml::XmlNode& block, const char* path, Field fallback);
    Field fallback{};  // when the child is absent
};

// How a parameter's text reads.
namespace reading {

/// Unsigned decimal; unreadable text 0.
inline uint32_t Number(const xml::XmlNode& block, const char* path, uint32_t fallback)
{
    return xml::GetElementUInt(block, path, fallback);
}

/// 1 when the text is "true" in any case, else 0; kept in a 32-bit field.
inline uint32_t Flag(const xml::XmlNode& block, const char* path, uint32_t fallback)
{
    return xml::GetElementBool(block, path, static_cast<uint8_t>(fallback != 0 ? 1 : 0));
}

/// As Flag, kept in an 8-bit field.
inline uint8_t ByteFlag(const xml::XmlNode& block, const char* path, uint8_t fallback)
{
    return xml::GetElementBool(block, path, fallback);
}

/// Single-precision number; unreadable text 0.
inline float Real(const xml::XmlNode& block, const char* path, float fallback)
{
    return xml::GetElementFloat(block, path, fallback);
}

}  // namespace reading

/// Reads every parameter of `table` from `block`; a null block gives every fallback.
template <typename Record, typename Field, size_t N>
void ReadParameters(const xml::XmlNode& block, const Parameter<Record, Field> (&table)[N],
                    Record& record)
{
    for (const Parameter<Record, Field>& parameter : table) {
        record.*parameter.field = parameter.read(block, parameter.path, parameter.fallback);
    }
}

}  // namespace ovra::autosar
