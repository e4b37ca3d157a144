#pragma once
// Data-type code of a FIBEX coding, from its base data type or, without one, its encoding and
// bit length.

#include "fibex/FibexRecords.h"

namespace ovra::fibex {

/// Sets `typeCode` and `isSigned` of `coding` from its `baseDataType`, `encoding` and
/// `bitLength`.
void SetTypeCode(tCodingInfo& coding);

}  // namespace ovra::fibex
