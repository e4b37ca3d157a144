/*
 * Builds the dump string: a header line with load code and version, then the definition and
 * network sections.
 */
#include "support/AutoSarDump.h"

#include <sstream>

namespace ovra::test {

std::string DumpAutoSar(uint32_t loadCode, const ovra::autosar::tAutoSarDatabase& database)
{
    std::ostringstream out;
    out << "load " << loadCode << " version " << database.version << "\n";
    dump::DumpAutoSarDefinitions(out, database);
    dump::DumpAutoSarNetwork(out, database);
    return out.str();
}

}  // namespace ovra::test
