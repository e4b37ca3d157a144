#pragma once
// Between a field's number and the signal's physical value, by the rules of a SignalCoding.

#include "dbapi/SignalCoding.h"

#include <cstdint>

namespace ovra::dbapi {

/// The physical value of the field's number `raw` (as ExtractRawValue reads it). The rule must
/// not be Refuse.
float PhysicalValue(const SignalCoding& coding, int64_t raw);

/// The field's number for `value`; false when the rule refuses, or when the value is not a
/// number, infinite, or (for integer fields) out of the signed 64-bit range after conversion.
bool RawValue(const SignalCoding& coding, float value, int64_t& raw);

}  // namespace ovra::dbapi
