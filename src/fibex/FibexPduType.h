#pragma once
// Codes of the PDU types, also used for the frame types.

#include <cstdint>
#include <string>

namespace ovra::fibex {

/// "APPLICATION" 1 ... "XCP_RUNTIME_CONFIGURED" 10, compared ignoring case; 0 for any other text.
uint16_t PduTypeCode(const std::string& typeName);

}  // namespace ovra::fibex
