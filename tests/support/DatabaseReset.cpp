/*
 * Closes both database kinds and zeroes the process-wide macro-per-cycle value.
 */
#include "support/DatabaseReset.h"

#include "dbapi/DatabaseState.h"
#include "support/SignalDatabases.h"

namespace ovra::test {

void ResetDatabaseState()
{
    CloseDatabases();
    dbapi::g_macroPerCycle = 0;
}

}  // namespace ovra::test
