#include "support/AutoSarDump.h"

namespace ovra::test::dump {

void DumpAutoSarNetwork(std::ostream&, const ovra::autosar::tAutoSarDatabase&)
{
}

}  // namespace ovra::test::dump
