#include "support/AutoSarDump.h"

namespace ovra::test::dump {

void DumpAutoSarDefinitions(std::ostream&, const ovra::autosar::tAutoSarDatabase&)
{
}

}  // namespace ovra::test::dump
