// FlexRay node configuration and state commands.
#include <cstring>

#include "device/ByteOrder.h"
#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"

using namespace ovra::device;
using ovra::platform::CriticalSectionLock;

namespace {

// Request records, sent as the caller built them.
constexpr uint16_t kClusterRecordSize = 40;
// Each command sends exactly this many bytes from the caller's record, so every record must be at
// least that long.
constexpr uint16_t kNodeRecordSize = 52;
constexpr uint16_t kControllerRecordSize = 6;
constexpr uint16_t kSlotRecordSize = 14;
constexpr uint16_t kFifoRecordSize = 46;
constexpr uint16_t kKeySlotRecordSize = 9;

// Byte positions in the slot and FIFO records that the code overwrites.
constexpr size_t kSlotBufferIndexAt = 2;
constexpr size_t kFifoSelectorAt = 2;
constexpr uint32_t kStopWaitMs = 3000;

}  // namespace

// Byte 0 of the cluster record serves as the FlexRay channel of the prelude word.
uint8_t OvraCommLib::Fr_Set_Cluster_Parameter(const uint8_t* clusterRecord)
{
    // The device takes the cluster parameters whatever this word's exchange ends with.
    SendChannelWord(kBusFlexRay, clusterRecord[0], kConfigurePrelude);
    return Exchange(kTypeSetCluster, clusterRecord, kClusterRecordSize);
}

uint8_t OvraCommLib::Fr_Set_Node_Parameter(const uint8_t* nodeRecord)
{
    return Exchange(kTypeSetNode, nodeRecord, kNodeRecordSize);
}

uint8_t OvraCommLib::Fr_Set_CC_Parameter(const uint8_t* controllerRecord)
{
    return Exchange(kTypeSetController, controllerRecord, kControllerRecordSize);
}

uint8_t OvraCommLib::Fr_SetFrPhyNodeKeySlot(const uint8_t* keySlotRecord)
{
    return Exchange(kTypeSetKeySlot, keySlotRecord, kKeySlotRecordSize);
}

// On success, byte 2 of the caller's record is replaced with the buffer index taken from the
// device's answer. On any failure the record stays as it was sent.
uint8_t OvraCommLib::Fr_Set_Slot_Parameter(uint8_t* slotRecord)
{
    const uint8_t result = Exchange(kTypeSetSlot, slotRecord, kSlotRecordSize);
    if (result == 0) {
        CriticalSectionLock lock(answerDataLock);
        slotRecord[kSlotBufferIndexAt] = assignedBufferIndex;
    }
    return result;
}

// Sends the same FIFO record twice, first with byte 2 set to 0 and then to 1. If the first
// exchange fails, the second is skipped. The caller's record keeps the selector that was written
// last.
uint8_t OvraCommLib::Fr_Set_Fifo_Parameter(uint8_t* fifoRecord)
{
    fifoRecord[kFifoSelectorAt] = 0;
    const uint8_t result = Fr_Send_Fifo_Parameter(fifoRecord);
    if (result != 0)
        return result;
    fifoRecord[kFifoSelectorAt] = 1;
    return Fr_Send_Fifo_Parameter(fifoRecord);
}

uint8_t OvraCommLib::Fr_Send_Fifo_Parameter(const uint8_t* fifoRecord)
{
    return Exchange(kTypeSetFifo, fifoRecord, kFifoRecordSize);
}

uint8_t OvraCommLib::Fr_Configure_Node(uint8_t node)
{
    return Exchange(kTypeConfigureNode, &node, 1);
}

uint8_t OvraCommLib::Fr_SendWakeUp(uint8_t node)
{
    return Exchange(kTypeWakeUp, &node, 1);
}

uint8_t OvraCommLib::Fr_Start_Node(uint8_t node)
{
    OvraCommLib::Fr_ClearRcvBuffer(0);  // frames of an earlier run are not this run's
    return Exchange(kTypeStartNode, &node, 1);
}

uint8_t OvraCommLib::Fr_StartFrRxUpload(uint8_t node)
{
    frUploadOn = 1;  // frames may come before the answer does
    return Exchange(kTypeStartUpload, &node, 1);
}

uint8_t OvraCommLib::Fr_StopFrRxUpload(uint8_t node)
{
    // Cleared before the request, so HandleFrUpload drops incoming frames even if the stop is
    // refused or times out.
    frUploadOn = 0;
    return Exchange(kTypeStopUpload, &node, 1);
}

uint8_t OvraCommLib::Fr_Stop(uint8_t node)
{
    Fr_StopFrRxUpload(node);  // the node stops whether or not the upload said so
    // Waits up to 3 s for this answer instead of the default 1 s.
    return Exchange(kTypeStopNode, &node, 1, kStopWaitMs);
}

uint8_t OvraCommLib::Fr_GetFrNodeState(uint8_t node, uint8_t* pocStateOut, uint8_t* infoOut)
{
    // One caller at a time, so each reads the state answered to its own request.
    CriticalSectionLock turn(nodeStateLock);
    const uint8_t result = Exchange(kTypeNodeState, &node, 1);
    if (result == 0) {
        // Both outputs are written only on success, under answerDataLock, while nodeStateLock is
        // still held.
        CriticalSectionLock lock(answerDataLock);
        *pocStateOut = pocState;
        *infoOut = nodeStateByte10;
    }
    return result;
}

uint8_t OvraCommLib::Fr_GetFrPSRState(uint8_t node, uint8_t* psrOut)
{
    uint8_t poc = 0;
    uint8_t info = 0;
    const uint8_t result = Fr_GetFrNodeState(node, &poc, &info);
    // On success, writes the four PSR half-words as 8 little-endian bytes. Example: psr[1] =
    // 0x0102 lands in psrOut[2] and psrOut[3] as 0x02, 0x01.
    if (result == 0) {
        CriticalSectionLock lock(answerDataLock);
        for (int i = 0; i < 4; ++i)
            WriteLe16(psrOut + 2 * i, psr[i]);
    }
    return result;
}

uint8_t OvraCommLib::Fr_GetFrNWVector(uint8_t node, uint8_t* lengthOut, uint8_t* vectorOut)
{
    const uint8_t result = Exchange(kTypeNwVector, &node, 1);
    if (result == 0) {
        CriticalSectionLock lock(answerDataLock);
        *lengthOut = nwVectorLength;
        // vectorOut must have room for nwVectorLength bytes.
        std::memcpy(vectorOut, nwVector, nwVectorLength);
    }
    return result;
}
