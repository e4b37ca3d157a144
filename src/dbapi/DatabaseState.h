#pragma once
// The process-wide state of the database functions: at most one open database of each kind,
// the frame-name maps the slot and name functions keep, and the macro-per-cycle value of the
// cluster block derived last. Nothing here is locked: the host serialises its database calls.

#include "autosar/AutoSarReader.h"
#include "dbapi/SignalIndex.h"
#include "fibex/FibexReader.h"

#include <cstdint>
#include <map>
#include <string>

namespace ovra::dbapi {

extern ovra::fibex::FibexReader* g_fibexDb;
extern ovra::autosar::AutoSarReader* g_autosarDb;

/// Frame name to the message-buffer index the device assigned when its slot was configured.
extern std::map<std::string, unsigned char> g_fibexBufferIndexByFrame;
extern std::map<std::string, unsigned char> g_autosarBufferIndexByFrame;

/// Frame names already reported by the kind's frame-by-signal query.
extern std::map<std::string, bool> g_fibexReportedFrames;
extern std::map<std::string, bool> g_autosarReportedFrames;

/// macroPerCycle of the cluster block written last by either kind; 0 until then.
extern uint16_t g_macroPerCycle;

/// The signals of the open database's frames by name; empty while none is open.
extern SignalIndex g_fibexSignalIndex;
extern SignalIndex g_autosarSignalIndex;

/// The database of the kind when one is open (reader set and parsed), else null.
const ovra::fibex::tFibexDatabase* OpenFibexDatabase();
const ovra::autosar::tAutoSarDatabase* OpenAutoSarDatabase();

}  // namespace ovra::dbapi
