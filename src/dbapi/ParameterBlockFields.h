#pragma once
// Filling the cluster and node blocks from a database's records: which record value goes into
// which block field, cut to the field's width, and the node block's derived fields.

#include "OvraCommLib.h"
#include "autosar/AutoSarRecords.h"
#include "fibex/FibexRecords.h"

#include <cstdint>

namespace ovra::dbapi {

/// Every cluster field of the block but the three reserved bytes.
void FillClusterBlock(const ovra::fibex::tClusterConfig& record, tFrClusterParam& block);
void FillClusterBlock(const ovra::autosar::tAutoSarClusterConfig& record, tFrClusterParam& block);

/// Every node field of the block but reserved33 and reserved41; microPerMacroNom comes from
/// g_macroPerCycle.
void FillNodeBlock(const ovra::fibex::tController& record, fnpt& block);
void FillNodeBlock(const ovra::autosar::tAutoSarController& record, fnpt& block);

/// The controller block's bit-rate code of a speed in bit/s; 0 (10 Mbit/s) for any speed the
/// device has no code for.
uint8_t BitRateCode(uint32_t bitsPerSecond);

}  // namespace ovra::dbapi
