#pragma once
// The tail of an AUTOSAR reference path, by which records keyed by SHORT-NAME are found.

#include <cstdint>
#include <string>

namespace ovra::autosar {

/// The text after the n-th `separator` counted from the end of `text`; `text` itself when n is
/// 0 or `text` holds fewer than n separators. ("/Pkg/Ecu1/Ctrl1", '/', 2) gives "Ecu1/Ctrl1".
std::string StringTail(const std::string& text, char separator, uint8_t n);

}  // namespace ovra::autosar
