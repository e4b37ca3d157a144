#pragma once
// Dump section: ECUs (by ID, by name and in file order), controllers, connectors and ports.

#include "fibex/FibexDatabase.h"

#include <ostream>

namespace ovra::test {

void DumpEcus(std::ostream& out, const ovra::fibex::tFibexDatabase& db);

}  // namespace ovra::test
