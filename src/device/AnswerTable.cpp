// One row per awaited command type. To add a command: add its row here (status position,
// minimum length covering every byte read, store function or nullptr); see OvraCommLib.h.
#include "device/AnswerTable.h"

#include <cstring>

#include "device/AnswerTypes.h"
#include "device/ByteOrder.h"
#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"

namespace ovra::device {
namespace {

// FlexRay node state: the four protocol status words at 2, 4, 6 and 8; the POC state is bits
// 8-10 of the first; byte 10 is passed on as it comes.
void StoreNodeState(OvraCommLib& device, const uint8_t* payload, uint16_t /*length*/)
{
    for (int i = 0; i < 4; ++i)
        device.psr[i] = ReadLe16(payload + 2 + 2 * i);
    device.pocState = static_cast<uint8_t>((device.psr[0] >> 8) & 7);
    device.nodeStateByte10 = payload[10];
}

// Network-management vector: length at 1, at most 12 vector bytes from 2, status at 14 (the
// row's minimum length makes all 12 present). The length byte comes from the device and may
// claim more than that; only what the answer holds is kept, and the kept length is reported.
constexpr uint16_t kNwVectorAt = 2;
constexpr uint8_t kNwVectorMax = 12;
constexpr uint16_t kNwVectorStatus = 14;
static_assert(kNwVectorAt + kNwVectorMax <= kNwVectorStatus, "the vector lies before the status byte");
static_assert(kNwVectorMax <= sizeof OvraCommLib::nwVector, "the field holds the whole vector");

void StoreNwVector(OvraCommLib& device, const uint8_t* payload, uint16_t /*length*/)
{
    const uint8_t n = payload[1] < kNwVectorMax ? payload[1] : kNwVectorMax;
    device.nwVectorLength = n;
    std::memcpy(device.nwVector, payload + kNwVectorAt, n);
}

void StoreSlotBuffer(OvraCommLib& device, const uint8_t* payload, uint16_t /*length*/)
{
    device.assignedBufferIndex = payload[4];
}

// 0x91, shared by the FlexRay block and the CAN frame: the echoed channel and the answer word.
void StoreTransmitAnswer(OvraCommLib& device, const uint8_t* payload, uint16_t /*length*/)
{
    device.echoedChannel = payload[2];
    device.txAnswerWord = ReadLe32(payload + 4);
}

void StoreChannelWord(OvraCommLib& device, const uint8_t* payload, uint16_t /*length*/)
{
    device.channelWordRead = ReadLe32(payload + 3);
}

constexpr AnswerRow kAnswerRows[] = {
    // FlexRay configuration
    {kTypeSetCluster, 1, 2, nullptr},
    {kTypeSetNode, 1, 2, nullptr},
    {kTypeSetController, 1, 2, nullptr},
    {kTypeSetSlot, 5, 6, StoreSlotBuffer},
    {kTypeSetFifo, 2, 3, nullptr},
    {kTypeSetKeySlot, 0, 1, nullptr},
    // FlexRay node state
    {kTypeConfigureNode, 1, 2, nullptr},
    {kTypeStartNode, 1, 2, nullptr},
    {kTypeStopNode, 1, 2, nullptr},
    {kTypeStartUpload, 1, 2, nullptr},
    {kTypeStopUpload, 1, 2, nullptr},
    {kTypeNodeState, 12, 13, StoreNodeState},
    {kTypeWakeUp, 1, 2, nullptr},
    {kTypeNwVector, kNwVectorStatus, kNwVectorStatus + 1, StoreNwVector},
    // transmit
    {kTypeFrTransmit, 2, 3, nullptr},
    {kTypeReplay, 1, 2, nullptr},
    {kTypeTransmitBlock, 0, 8, StoreTransmitAnswer},
    // channel commands
    {kTypeChannelConfigA, 0, 1, nullptr},
    {kTypeChannelConfigB, 0, 1, nullptr},
    {kTypeChannelConfigC, 0, 1, nullptr},
    {kTypeChannelSendWord, 0, 1, nullptr},
    {kTypeCanStart, 0, 1, nullptr},
    {kTypeCanStop, 0, 1, nullptr},
    {kTypeChannelWrite, 0, 1, nullptr},
    {kTypeChannelRead, 0, 7, StoreChannelWord},
    {kTypeNodeRxTimeout, 0, 1, nullptr},
    // device-wide settings
    {kTypeDevString, 0, 1, nullptr},
    {kTypeDevIp, 0, 1, nullptr},
    {kTypeDevByte, 0, 1, nullptr},
    {kTypeTimeOffset, 0, 1, nullptr},
    // Fr_Close: status only.
    {kTypeClose, 0, 1, nullptr},
    // GetDeviceInfo: the whole 72-byte block; its last byte is the status.
    {kTypeDeviceInfo, offsetof(tDeviceInfo, status), sizeof(tDeviceInfo),
     [](OvraCommLib& device, const uint8_t* payload, uint16_t length) {
         tDeviceInfo info = device.deviceInfo;
         std::memcpy(&info, payload, length < sizeof info ? length : sizeof info);
         device.SetDeviceInfo(&info);
     }},
};

constexpr bool EveryRowIsAwaitedAndReadsItsStatus()
{
    for (const AnswerRow& row : kAnswerRows)
        if (AnswerSlot(row.type) < 0 || row.minLength <= row.statusOffset)
            return false;
    return true;
}
static_assert(EveryRowIsAwaitedAndReadsItsStatus(),
              "answer rows need an awaited type and a minimum length covering the status byte");

constexpr bool EveryAwaitedTypeHasARow()
{
    for (uint8_t type : kAwaitedTypes) {
        bool found = false;
        for (const AnswerRow& row : kAnswerRows)
            found = found || row.type == type;
        if (!found)
            return false;
    }
    return true;
}
static_assert(EveryAwaitedTypeHasARow(), "every awaited type needs its answer row");

}  // namespace

const AnswerRow* FindAnswerRow(uint8_t type)
{
    for (const AnswerRow& row : kAnswerRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

}  // namespace ovra::device
