#pragma once
// Dump section: clusters by ID and by name.

#include "fibex/FibexDatabase.h"

#include <ostream>

namespace ovra::test {

void DumpClusters(std::ostream& out, const ovra::fibex::tFibexDatabase& db);

}  // namespace ovra::test
