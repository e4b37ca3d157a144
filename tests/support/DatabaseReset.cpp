#include "support/DatabaseReset.h"

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"

namespace ovra::test {

void ResetDatabaseState()
{
    OFr_Fibex_Close();
    OFr_AutoSar_Close();
    dbapi::g_fibexBufferIndexByFrame.clear();
    dbapi::g_autosarBufferIndexByFrame.clear();
    dbapi::g_fibexReportedFrames.clear();
    dbapi::g_autosarReportedFrames.clear();
    dbapi::g_macroPerCycle = 0;
}

}  // namespace ovra::test
