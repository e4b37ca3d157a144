#pragma once
// Stable text form of a loaded FIBEX database, for debugging and whole-file comparisons:
// the load code, the version, then the records map by map in key order.

#include "fibex/FibexDatabase.h"

#include <cstdint>
#include <string>

namespace ovra::test {

std::string DumpFibex(uint32_t loadCode, const ovra::fibex::tFibexDatabase& database);

}  // namespace ovra::test
