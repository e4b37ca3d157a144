// OvraCommLib C++ interface: the abstract device object a host may create with GetOvraComm()
// and call directly. The order of the virtual operations below is part of the binary interface:
// never reorder, insert or remove one.
#ifndef OVRA_COMMUNICATIONLIB_H
#define OVRA_COMMUNICATIONLIB_H

#include <QObject>

#include "OvraCommLib.h"

#pragma pack(push, 1)

/// A received FlexRay frame as queued by the connection, 280 bytes; the first 28 bytes are
/// the host's tFrRxHeader (with firstDataWord taken from data).
struct tFrRxRecord {
    uint32_t value0;
    uint32_t value4;
    uint32_t value8;
    uint8_t byte12;
    uint8_t byte13;
    uint8_t byte14;
    uint8_t byte15;
    uint16_t slotId;
    uint8_t channelBits;  // 0 in the queue; set from statusWord bits 7 and 15 when taken
    uint8_t cycle;
    uint8_t payloadLength;  // 16-bit words, at most 127
    uint8_t reserved21;
    uint16_t value22;
    uint16_t statusWord;
    uint8_t data[254];
};

/// A received CAN frame as queued by the connection, 88 bytes; the first 24 bytes are the
/// host's tCanRxHeader.
struct tCanRxRecord {
    uint8_t channel;  // 0 in the queue; the connection's CAN channel when taken
    uint8_t reserved1[3];
    uint32_t value4;
    uint32_t timeSeconds;
    uint32_t timeMicroseconds;
    uint32_t identifier;
    uint8_t kind;
    uint8_t flagBit21;
    uint8_t flagBit20;
    uint8_t dataLength;  // bytes, at most 64
    uint8_t data[64];
};

#pragma pack(pop)

static_assert(sizeof(tFrRxRecord) == 280, "tFrRxRecord is 280 bytes");
static_assert(offsetof(tFrRxRecord, data) == 26, "tFrRxRecord data at 26");
static_assert(sizeof(tCanRxRecord) == 88, "tCanRxRecord is 88 bytes");
static_assert(offsetof(tCanRxRecord, data) == 24, "tCanRxRecord data at 24");

/// One connection to one device. Results are status codes: 0 success, 1 the device refused,
/// 2 no answer in time, 3 not sent (not open) or connect failed, 4 connection closed,
/// 5 argument out of range, and command-specific codes documented with each operation.
/// Request records are the command's payload bytes, laid out as the device expects them.
class OVRA_API CommunicationLib : public QObject {
public:
    CommunicationLib();
    ~CommunicationLib() override;

    virtual uint8_t Open(const char* address) = 0;
    virtual uint8_t GetSoftwareVersion(uint32_t* version) = 0;
    virtual uint8_t Fr_Open(const char* address) = 0;
    virtual uint8_t Fr_Set_Cluster_Parameter(const uint8_t* clusterRecord) = 0;
    virtual uint8_t Fr_Set_Node_Parameter(const uint8_t* nodeRecord) = 0;
    virtual uint8_t Fr_Set_CC_Parameter(const uint8_t* controllerRecord) = 0;
    virtual uint8_t SetTimeOffset(int64_t seconds) = 0;
    virtual uint8_t Fr_SetFrPhyNodeKeySlot(const uint8_t* keySlotRecord) = 0;
    virtual uint8_t Fr_Set_Slot_Parameter(uint8_t* slotRecord) = 0;
    virtual uint8_t Fr_Set_Fifo_Parameter(uint8_t* fifoRecord) = 0;
    virtual uint8_t Fr_Configure_Node(uint8_t node) = 0;
    virtual uint8_t Fr_SendWakeUp(uint8_t node) = 0;
    virtual uint8_t Fr_Start_Node(uint8_t node) = 0;
    virtual uint8_t Fr_StartFrRxUpload(uint8_t node) = 0;
    virtual uint8_t Fr_StopFrRxUpload(uint8_t node) = 0;
    virtual uint8_t Fr_GetFrNodeState(uint8_t node, uint8_t* pocStateOut, uint8_t* infoOut) = 0;
    virtual uint8_t Fr_GetFrPSRState(uint8_t node, uint8_t* psrOut) = 0;
    virtual uint8_t Fr_GetFrNWVector(uint8_t node, uint8_t* lengthOut, uint8_t* vectorOut) = 0;
    virtual uint32_t Fr_framesAvailable() = 0;
    virtual uint8_t Fr_ClearRcvBuffer(uint8_t unused) = 0;
    virtual uint8_t Fr_Receive(tFrRxRecord* record, uint32_t milliseconds) = 0;
    virtual uint8_t Fr_Transmit(uint8_t node, uint8_t bufferIndex, const uint8_t* data, uint8_t lengthInWords) = 0;
    virtual uint8_t Fr_FillData_beforeTransmit_MultiFrame(uint8_t entry, uint8_t bufferIndex, const uint8_t* data,
                                                          uint8_t lengthInBytes) = 0;
    virtual uint8_t Fr_Transmit_MultiFrame(uint8_t node, uint8_t count, uint8_t* answerOut, uint8_t wait) = 0;
    virtual uint8_t Fr_ReplaySend(uint8_t first, uint8_t second, const char* data, uint16_t lengthInBytes) = 0;
    virtual uint8_t Fr_Stop(uint8_t node) = 0;
    virtual uint8_t Fr_Close() = 0;
    virtual uint8_t GetDeviceInfo(tDeviceInfo* info) = 0;
    virtual uint8_t SetDevByteParam(uint8_t value) = 0;
    virtual uint8_t SetDevString(const char* text) = 0;
    virtual uint8_t SetDevIp(const char* address) = 0;
    virtual uint8_t SetChannelConfigA(uint8_t bus, uint8_t channel, const uint8_t* block) = 0;
    virtual uint8_t SetChannelConfigB(uint8_t bus, uint8_t channel, const uint8_t* block) = 0;
    virtual uint8_t Fr_Set_WorkMode(uint8_t bus, uint8_t channel, uint8_t mode, uint8_t flag) = 0;
    virtual uint8_t ResetCPU() = 0;
    virtual uint8_t WriteValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t value) = 0;
    virtual uint8_t ReadValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t* valueOut) = 0;
    virtual uint8_t SetNodeRxTimeout(uint8_t bus, uint8_t channel, uint32_t timeout) = 0;
    virtual uint8_t CAN_Start(uint8_t bus) = 0;
    virtual uint8_t CAN_Stop(uint8_t bus) = 0;
    virtual uint8_t CAN_Open(const char* address, uint8_t canChannel) = 0;
    virtual uint8_t CAN_Close() = 0;
    virtual uint8_t CAN_Configure(const tCanConfigParam* config) = 0;
    virtual uint8_t CAN_SetNodeRxTimeout(uint32_t timeout) = 0;
    virtual uint8_t CAN_Transmit(const tCanTxHeader* header, const uint8_t* data) = 0;
    virtual uint8_t CAN_Receive(tCanRxRecord* record, uint32_t milliseconds) = 0;
    virtual uint32_t CAN_framesAvailable() = 0;
    virtual uint8_t CAN_ClearRcvBuffer() = 0;
};

/// A new, unopened device object owned by the caller (destroy it with delete), or null.
extern "C" OVRA_API CommunicationLib* GetOvraComm();

#endif  // OVRA_COMMUNICATIONLIB_H
