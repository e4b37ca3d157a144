#pragma once
// Checks that a loaded AUTOSAR database holds no pointer outside its maps: every set pointer
// field and every non-null list entry must point at a record of the map it refers into. The
// check compares addresses only, so it never follows a pointer it doubts.

#include "autosar/AutoSarDatabase.h"

#include <gtest/gtest.h>

namespace ovra::test {

/// Success, or a failure naming every pointer that points outside its map.
::testing::AssertionResult AutoSarPointersSound(const ovra::autosar::tAutoSarDatabase& db);

}  // namespace ovra::test
