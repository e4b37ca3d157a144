/*
 * Fills the device's packed cluster and node blocks from FIBEX or AUTOSAR records through two
 * tables whose rows pair a block field's offset and width with a member pointer into each record
 * kind. FillCluster and FillNode walk their table, take the row's value from the given record
 * through the ValueOf overloads, and write it with PutField. FillNode then sets the node fields
 * that are derived rather than copied: the key slot and its two flags, microPerMacroNom, the
 * single-slot flag, the wake-up channel and one reserved byte. microPerMacroNom depends on the
 * shared g_macroPerCycle, so whether a cluster block was derived before changes a node block's
 * result.
 */
#include "dbapi/ParameterBlockFields.h"

#include "dbapi/DatabaseState.h"

#include <cstddef>

namespace ovra::dbapi {

namespace {

using ovra::autosar::tAutoSarClusterConfig;
using ovra::autosar::tAutoSarController;
using ovra::fibex::tClusterConfig;
using ovra::fibex::tController;

// A field of a packed block by place and width. The host's block may sit at any address, so
// fields are written byte by byte, little-endian, keeping the value's low bits.
struct BlockField {
    // Offset and width both come from the block's declaration through the macro below, so a row
    // cannot disagree with the block's layout; a wider record value is cut to the width.
    size_t offset;
    size_t width;
};

#define OVRA_BLOCK_FIELD(Block, field) BlockField{offsetof(Block, field), sizeof(Block::field)}

template <typename Block>
void PutField(Block& block, BlockField field, uint32_t value)
{
    // A byte pointer needs no alignment, so the write works wherever the host's block lies.
    auto* at = reinterpret_cast<uint8_t*>(&block) + field.offset;
    for (size_t i = 0; i < field.width; ++i) {
        // Byte i takes bits 8i to 8i+7, so 0x12345678 in a 2-byte field stores 0x78 then 0x56 and
        // drops the rest.
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Each cluster field with the FIBEX and the AUTOSAR record value it takes.
struct ClusterRow {
    BlockField field;
    // Member pointers pick each kind's value; several AUTOSAR members carry other names, such as
    // minislotDuration for minislot and syncFrameIdCountMax for syncNodeMax.
    uint32_t tClusterConfig::*fibex;
    uint32_t tAutoSarClusterConfig::*autosar;
};

#define OVRA_CLUSTER(field) OVRA_BLOCK_FIELD(tFrClusterParam, field)

// Rows are written in this order, each to a field of its own, so the order does not change the
// result.
const ClusterRow kClusterRows[] = {
    {OVRA_CLUSTER(coldStartAttempts), &tClusterConfig::coldStartAttempts,
     &tAutoSarClusterConfig::coldStartAttempts},
    {OVRA_CLUSTER(actionPointOffset), &tClusterConfig::actionPointOffset,
     &tAutoSarClusterConfig::actionPointOffset},
    {OVRA_CLUSTER(casRxLowMax), &tClusterConfig::casRxLowMax, &tAutoSarClusterConfig::casRxLowMax},
    {OVRA_CLUSTER(dynamicSlotIdlePhase), &tClusterConfig::dynamicSlotIdlePhase,
     &tAutoSarClusterConfig::dynamicSlotIdlePhase},
    {OVRA_CLUSTER(minislot), &tClusterConfig::minislot, &tAutoSarClusterConfig::minislotDuration},
    {OVRA_CLUSTER(minislotActionPointOffset), &tClusterConfig::minislotActionPointOffset,
     &tAutoSarClusterConfig::minislotActionPointOffset},
    {OVRA_CLUSTER(staticSlot), &tClusterConfig::staticSlot, &tAutoSarClusterConfig::staticSlotDuration},
    {OVRA_CLUSTER(symbolWindow), &tClusterConfig::symbolWindow, &tAutoSarClusterConfig::symbolWindow},
    {OVRA_CLUSTER(tSSTransmitter), &tClusterConfig::tSSTransmitter,
     &tAutoSarClusterConfig::transmissionStartSequenceDuration},
    {OVRA_CLUSTER(wakeUpSymbolRxIdle), &tClusterConfig::wakeUpSymbolRxIdle, &tAutoSarClusterConfig::wakeupRxIdle},
    {OVRA_CLUSTER(wakeUpSymbolRxLow), &tClusterConfig::wakeUpSymbolRxLow, &tAutoSarClusterConfig::wakeupRxLow},
    {OVRA_CLUSTER(wakeUpSymbolRxWindow), &tClusterConfig::wakeUpSymbolRxWindow,
     &tAutoSarClusterConfig::wakeupRxWindow},
    {OVRA_CLUSTER(wakeUpSymbolTxIdle), &tClusterConfig::wakeUpSymbolTxIdle, &tAutoSarClusterConfig::wakeupTxIdle},
    {OVRA_CLUSTER(wakeUpSymbolTxLow), &tClusterConfig::wakeUpSymbolTxLow, &tAutoSarClusterConfig::wakeupTxActive},
    {OVRA_CLUSTER(listenNoise), &tClusterConfig::listenNoise, &tAutoSarClusterConfig::listenNoise},
    {OVRA_CLUSTER(networkManagementVectorLength), &tClusterConfig::networkManagementVectorLength,
     &tAutoSarClusterConfig::networkManagementVectorLength},
    {OVRA_CLUSTER(macroPerCycle), &tClusterConfig::macroPerCycle, &tAutoSarClusterConfig::macroPerCycle},
    {OVRA_CLUSTER(maxWithoutClockCorrectionFatal), &tClusterConfig::maxWithoutClockCorrectionFatal,
     &tAutoSarClusterConfig::maxWithoutClockCorrectionFatal},
    {OVRA_CLUSTER(maxWithoutClockCorrectionPassive), &tClusterConfig::maxWithoutClockCorrectionPassive,
     &tAutoSarClusterConfig::maxWithoutClockCorrectionPassive},
    {OVRA_CLUSTER(numberOfMinislots), &tClusterConfig::numberOfMinislots,
     &tAutoSarClusterConfig::numberOfMinislots},
    {OVRA_CLUSTER(numberOfStaticSlots), &tClusterConfig::numberOfStaticSlots,
     &tAutoSarClusterConfig::numberOfStaticSlots},
    {OVRA_CLUSTER(offsetCorrectionStart), &tClusterConfig::offsetCorrectionStart,
     &tAutoSarClusterConfig::offsetCorrectionStart},
    {OVRA_CLUSTER(payloadLengthStatic), &tClusterConfig::payloadLengthStatic,
     &tAutoSarClusterConfig::payloadLengthStatic},
    {OVRA_CLUSTER(syncNodeMax), &tClusterConfig::syncNodeMax, &tAutoSarClusterConfig::syncFrameIdCountMax},
};

#undef OVRA_CLUSTER

// Each node field taken as it stands; both controller records name it alike.
struct NodeRow {
    BlockField field;
    uint32_t tController::*fibex;
    uint32_t tAutoSarController::*autosar;
};

// Uses the field's name for the block and both controller records, so a node row can only name a
// field that all three declare.
#define OVRA_NODE(field) {OVRA_BLOCK_FIELD(fnpt, field), &tController::field, &tAutoSarController::field}

// Fields not listed here, such as keySlotId and microPerMacroNom, are set after the loop in
// FillNode.
const NodeRow kNodeRows[] = {
    OVRA_NODE(listenTimeout),
    OVRA_NODE(macroInitialOffsetA),
    OVRA_NODE(macroInitialOffsetB),
    OVRA_NODE(maxDynamicPayloadLength),
    OVRA_NODE(allowHaltDueToClock),
    OVRA_NODE(allowPassiveToActive),
    OVRA_NODE(clusterDriftDamping),
    OVRA_NODE(acceptedStartupRange),
    OVRA_NODE(delayCompensationA),
    OVRA_NODE(delayCompensationB),
    OVRA_NODE(latestTx),
    OVRA_NODE(microInitialOffsetA),
    OVRA_NODE(microInitialOffsetB),
    OVRA_NODE(microPerCycle),
    OVRA_NODE(maxDrift),
    OVRA_NODE(rateCorrectionOut),
    OVRA_NODE(offsetCorrectionOut),
    OVRA_NODE(wakeUpPattern),
    OVRA_NODE(decodingCorrection),
    OVRA_NODE(externOffsetCorrection),
    OVRA_NODE(externRateCorrection),
};

#undef OVRA_NODE
#undef OVRA_BLOCK_FIELD

// Overloads picked by the record's type give the fill templates one loop for both kinds.
uint32_t ValueOf(const ClusterRow& row, const tClusterConfig& record)
{
    return record.*row.fibex;
}

uint32_t ValueOf(const ClusterRow& row, const tAutoSarClusterConfig& record)
{
    return record.*row.autosar;
}

uint32_t ValueOf(const NodeRow& row, const tController& record)
{
    return record.*row.fibex;
}

uint32_t ValueOf(const NodeRow& row, const tAutoSarController& record)
{
    return record.*row.autosar;
}

uint8_t SingleSlotEnabled(const tController& record)
{
    return record.singleSlotEnabled;
}

// The AUTOSAR controller's keySlotOnlyEnabled fills the block's singleSlotEnabled.
uint8_t SingleSlotEnabled(const tAutoSarController& record)
{
    return record.keySlotOnlyEnabled;
}

// Written to microPerMacroNom while g_macroPerCycle is still 0, that is, before any cluster block
// has been derived.
constexpr uint8_t kMicroPerMacroWithoutCluster = 40;

template <typename Cluster>
void FillCluster(const Cluster& record, tFrClusterParam& block)
{
    for (const ClusterRow& row : kClusterRows) {
        PutField(block, row.field, ValueOf(row, record));
    }
}

template <typename Controller>
void FillNode(const Controller& record, fnpt& block)
{
    // The rows must run first, because microPerMacroNom below divides the block's just-written
    // microPerCycle by g_macroPerCycle; 200000 over a macroPerCycle of 5000 gives 40.
    for (const NodeRow& row : kNodeRows) {
        PutField(block, row.field, ValueOf(row, record));
    }
    // Only a positive key slot is one; the AUTOSAR controller's own start-up and sync flags
    // play no part.
    const auto keySlot = static_cast<int32_t>(record.keySlotId);
    // A keySlotId of 7 gives keySlotId 7 and both flags 1; one that reads as 0 or negative as
    // int32 gives 0 and both flags 0.
    const uint8_t used = keySlot > 0 ? 1 : 0;
    block.keySlotId = keySlot > 0 ? static_cast<uint16_t>(keySlot) : uint16_t{0};
    block.keySlotUsedForStartUp = used;
    block.keySlotUsedForSync = used;
    // The record's value is not taken: the cluster derived last decides, and 0 would divide.
    block.microPerMacroNom = g_macroPerCycle == 0
                                 ? kMicroPerMacroWithoutCluster
                                 : static_cast<uint8_t>(block.microPerCycle / g_macroPerCycle);
    block.singleSlotEnabled = SingleSlotEnabled(record);
    // Channel 1 (A) is the device's 0; a controller without channel (0) gives 255.
    block.wakeUpChannel = static_cast<uint8_t>(static_cast<uint8_t>(record.wakeUpChannel) - 1u);
    // Of the reserved node bytes only this one is cleared; reserved33 and reserved41 keep the
    // host's bytes.
    block.reserved44 = 0;
}

}  // namespace

// The public overloads only forward, keeping the templates and tables private to this file.
void FillClusterBlock(const tClusterConfig& record, tFrClusterParam& block)
{
    FillCluster(record, block);
}

void FillClusterBlock(const tAutoSarClusterConfig& record, tFrClusterParam& block)
{
    FillCluster(record, block);
}

void FillNodeBlock(const tController& record, fnpt& block)
{
    FillNode(record, block);
}

void FillNodeBlock(const tAutoSarController& record, fnpt& block)
{
    FillNode(record, block);
}

uint8_t BitRateCode(uint32_t bitsPerSecond)
{
    // Only exact speeds match, so 5000001 bit/s falls to the default like any speed with no case.
    switch (bitsPerSecond) {
    case 5000000:
        return 1;
    case 2500000:
        return 2;
    case 8000000:
        return 3;
    default:
        return 0;  // 10 Mbit/s, and any speed without a code of its own
    }
}

}  // namespace ovra::dbapi
