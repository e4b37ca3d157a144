#pragma once
// Stable text form of a loaded AUTOSAR database, for debugging and whole-file comparisons:
// the load code, the version, then the records map by map in key order. Pointers print as the
// key they point at in their map ("null", or "?" when they point outside it).

#include "autosar/AutoSarDatabase.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace ovra::test {

std::string DumpAutoSar(uint32_t loadCode, const ovra::autosar::tAutoSarDatabase& database);

namespace dump {

// Sections of the dump, in the order DumpAutoSar prints them.
// Units, conversion methods, ports, system signals.
void DumpAutoSarDefinitions(std::ostream& out, const ovra::autosar::tAutoSarDatabase& db);
// Signals, PDUs, frames, ECUs with controllers and connectors, clusters with triggerings, and
// the slot-by-cycle table.
void DumpAutoSarNetwork(std::ostream& out, const ovra::autosar::tAutoSarDatabase& db);

}  // namespace dump

}  // namespace ovra::test
