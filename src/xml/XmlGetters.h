#pragma once
// Typed readers of an element's text or attribute, found by path from a start element (see
// XmlPath.h), shared by the FIBEX and AUTOSAR readers. Each comes for a DOM element and for a
// node of an indexed document (XmlIndex.h), with the same result.
//
// An element counts as missing when the path is empty or a step finds nothing. Numbers convert
// the way Qt converts them: a text that does not convert, or a value outside the type's range,
// reads as 0 (not as the default). The "true" test compares the lower-cased text with "true".

#include "xml/XmlIndex.h"

#include <QDomElement>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace ovra::xml {

/// Qt's single-precision conversion, with 0 for a text that does not convert or whose value is
/// not finite ("inf", "nan", or beyond the float range).
float TextToFloat(const QString& text);

/// The texts of every element ElementsByPath lists at `path` (the V values of a coefficient
/// list), each read by TextToFloat, in document order; empty when a step of the path is missing.
std::vector<float> FloatsAt(const QDomElement& start, const char* path);
std::vector<float> FloatsAt(const XmlNode& start, const char* path);
/// Text as single-precision number; `fallback` when the element is missing.
float GetElementFloat(const QDomElement& start, const char* path, float fallback);
float GetElementFloat(const XmlNode& start, const char* path, float fallback);
/// Text parsed in single precision, widened to double; `fallback` when missing.
double GetElementDouble(const QDomElement& start, const char* path, double fallback);
double GetElementDouble(const XmlNode& start, const char* path, double fallback);
/// Text as unsigned decimal; `fallback` when missing.
uint32_t GetElementUInt(const QDomElement& start, const char* path, uint32_t fallback);
uint32_t GetElementUInt(const XmlNode& start, const char* path, uint32_t fallback);
/// Text as unsigned 64-bit hexadecimal; `fallback` when missing.
uint64_t GetElementHex64(const QDomElement& start, const char* path, uint64_t fallback);
uint64_t GetElementHex64(const XmlNode& start, const char* path, uint64_t fallback);
/// True with the decimal value in `out` when found; false with `out` unchanged when missing.
bool GetElementUIntOpt(const QDomElement& start, const char* path, uint32_t& out);
bool GetElementUIntOpt(const XmlNode& start, const char* path, uint32_t& out);
/// As GetElementUIntOpt with a 16-bit value (70000 reads as 0).
bool GetElementUShortOpt(const QDomElement& start, const char* path, uint16_t& out);
bool GetElementUShortOpt(const XmlNode& start, const char* path, uint16_t& out);
/// 1 when the text is "true" in any case, 0 for any other text, `fallback` when missing.
uint8_t GetElementBool(const QDomElement& start, const char* path, uint8_t fallback);
uint8_t GetElementBool(const XmlNode& start, const char* path, uint8_t fallback);
/// Clears `out` first; when found sets it by the "true" test and returns true.
bool GetElementBoolOpt(const QDomElement& start, const char* path, uint8_t& out);
bool GetElementBoolOpt(const XmlNode& start, const char* path, uint8_t& out);
/// True with the element's text (UTF-8, trimmed of spaces when `trim`) in `out` when found;
/// false with `out` unchanged when missing.
bool GetElementText(const QDomElement& start, const char* path, std::string& out, bool trim);
bool GetElementText(const XmlNode& start, const char* path, std::string& out, bool trim);
/// True with the attribute's value (empty when the element lacks it) when the element is found;
/// false with `out` unchanged when missing.
bool GetAttributeText(const QDomElement& start, const char* path, const char* attribute,
                      std::string& out, bool trim);
bool GetAttributeText(const XmlNode& start, const char* path, const char* attribute,
                      std::string& out, bool trim);
/// True with the "true" test of the attribute (a missing attribute gives 0) when the element is
/// found; false with `out` unchanged when missing.
bool GetAttributeBool(const QDomElement& start, const char* path, const char* attribute,
                      uint8_t& out);
bool GetAttributeBool(const XmlNode& start, const char* path, const char* attribute, uint8_t& out);

}  // namespace ovra::xml
