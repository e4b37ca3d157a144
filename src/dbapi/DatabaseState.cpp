/*
 * Defines the shared database state, each map and index starting empty, the readers null and
 * g_macroPerCycle 0, and the accessors that expose a database only when its reader is set and
 * parsed.
 */
#include "dbapi/DatabaseState.h"

namespace ovra::dbapi {

ovra::fibex::FibexReader* g_fibexDb = nullptr;
ovra::autosar::AutoSarReader* g_autosarDb = nullptr;
std::map<std::string, unsigned char> g_fibexBufferIndexByFrame;
std::map<std::string, unsigned char> g_autosarBufferIndexByFrame;
std::map<std::string, bool> g_fibexReportedFrames;
std::map<std::string, bool> g_autosarReportedFrames;
uint16_t g_macroPerCycle = 0;
SignalIndex g_fibexSignalIndex;
SignalIndex g_autosarSignalIndex;

const ovra::fibex::tFibexDatabase* OpenFibexDatabase()
{
    // A reader whose parse failed counts as no database, so callers answer kDbNotOpen.
    return g_fibexDb != nullptr && g_fibexDb->IsParsedOK() ? g_fibexDb->database.get() : nullptr;
}

const ovra::autosar::tAutoSarDatabase* OpenAutoSarDatabase()
{
    return g_autosarDb != nullptr && g_autosarDb->IsParsedOK() ? g_autosarDb->database.get()
                                                               : nullptr;
}

}  // namespace ovra::dbapi
