#pragma once
// OvraCommLib: one connection to one device. Owns the link context, the UDP socket, the three
// worker threads, the answer status bytes and events, the locks and the two receive queues.
//
// How a command works
// -------------------
// Every awaited command goes through one helper, Exchange(type, payload, length, timeout):
// it sets the type's status byte to kNoAnswer, resets the type's event (so an answer that came
// after an earlier time-out cannot end this wait), sends the frame with LinkSendLocked and waits
// on the type's event. Results: 3 not sent (no link context), 2 no answer in time, 1 the device
// refused (status byte not 0) or its answer was too short to read, 0 success.
// SendCommand + AwaitAnswer are the two halves, for a command that may skip the wait.
//
// On the UDP receive thread OnLinkFrame looks the answer's type up in the answer table
// (AnswerTable.cpp): each row names the payload position of the status byte, the minimum payload
// length the row reads, and optionally a small store function that copies answer data into the
// fields below. The dispatcher takes answerDataLock around the store, writes the status byte and
// signals the type's event.
//
// To add a command:
//   1. Its type must be listed in kAwaitedTypes (AnswerTypes.h); all device types already are.
//   2. Add one row to kAnswerRows in AnswerTable.cpp: {type, status position, minimum length,
//      store function or nullptr}. The minimum length covers every byte the row reads, so a short
//      answer counts as refused (result 1) and leaves the fields untouched.
//   3. Write the operation in its command group's file: build the payload (little-endian), call
//      Exchange(type, payload, length[, timeout]) and, on 0, read the answer fields under
//      answerDataLock (a late answer of the same type may be writing them).
// Nothing else needs touching: the status byte and event of every awaited type exist already.
// Tests: tests/support/OfflineDevice.h drives the object without a network (request bytes,
// answers handed straight to the dispatcher); tests/support/FakeDevice.h is a device on
// loopback whose default answers (FakeDeviceDefaults.cpp, one row per type) scripts can vary.

#include <atomic>
#include <cstdint>

#include "CommunicationLib.h"
#include "device/AnswerTypes.h"
#include "device/RecordQueue.h"
#include "link/Link.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/UdpSocket.h"

class threadUDPproc;
class threadTFtickproc;
class threadKeepAliveproc;

/// One frame staged for the FlexRay multi-frame transmit.
struct tFrTxStagingEntry {
    uint8_t bufferIndex;
    uint8_t lengthWords;
    uint8_t data[254];
    uint8_t filled;  // 1: staged and not yet sent
};

class OvraCommLib : public CommunicationLib, public ovra::link::LinkOwner {
public:
    static constexpr uint16_t kDevicePort = 5055;
    static constexpr uint32_t kAnswerTimeoutMs = 1000;
    static constexpr uint32_t kDeviceInfoTimeoutMs = 5000;
    static constexpr uint32_t kReceiveTimeoutMs = 1000;
    static constexpr int kDeviceInfoTries = 5;
    static constexpr uint16_t kCommandTicks = 20;
    static constexpr size_t kAddressSize = 50;
    static constexpr size_t kFrQueueBound = 100000;
    static constexpr size_t kCanQueueBound = 100000;
    static constexpr size_t kStagingEntries = 128;

    OvraCommLib();
    /// Stops the workers of an opened or half-opened object and waits for every receive still
    /// running on it before anything is freed.
    ~OvraCommLib() override;

    OvraCommLib(const OvraCommLib&) = delete;
    OvraCommLib& operator=(const OvraCommLib&) = delete;

    // ---- the device operations, in the order of CommunicationLib ----
    uint8_t Open(const char* address) override;
    uint8_t GetSoftwareVersion(uint32_t* version) override;
    uint8_t Fr_Open(const char* address) override;
    uint8_t Fr_Set_Cluster_Parameter(const uint8_t* clusterRecord) override;
    uint8_t Fr_Set_Node_Parameter(const uint8_t* nodeRecord) override;
    uint8_t Fr_Set_CC_Parameter(const uint8_t* controllerRecord) override;
    uint8_t SetTimeOffset(int64_t seconds) override;
    uint8_t Fr_SetFrPhyNodeKeySlot(const uint8_t* keySlotRecord) override;
    uint8_t Fr_Set_Slot_Parameter(uint8_t* slotRecord) override;
    uint8_t Fr_Set_Fifo_Parameter(uint8_t* fifoRecord) override;
    uint8_t Fr_Configure_Node(uint8_t node) override;
    uint8_t Fr_SendWakeUp(uint8_t node) override;
    uint8_t Fr_Start_Node(uint8_t node) override;
    uint8_t Fr_StartFrRxUpload(uint8_t node) override;
    uint8_t Fr_StopFrRxUpload(uint8_t node) override;
    uint8_t Fr_GetFrNodeState(uint8_t node, uint8_t* pocStateOut, uint8_t* infoOut) override;
    uint8_t Fr_GetFrPSRState(uint8_t node, uint8_t* psrOut) override;
    uint8_t Fr_GetFrNWVector(uint8_t node, uint8_t* lengthOut, uint8_t* vectorOut) override;
    uint32_t Fr_framesAvailable() override;
    uint8_t Fr_ClearRcvBuffer(uint8_t unused) override;
    uint8_t Fr_Receive(tFrRxRecord* record, uint32_t milliseconds) override;
    uint8_t Fr_Transmit(uint8_t node, uint8_t bufferIndex, const uint8_t* data, uint8_t lengthInWords) override;
    uint8_t Fr_FillData_beforeTransmit_MultiFrame(uint8_t entry, uint8_t bufferIndex, const uint8_t* data,
                                                  uint8_t lengthInBytes) override;
    uint8_t Fr_Transmit_MultiFrame(uint8_t node, uint8_t count, uint8_t* answerOut, uint8_t wait) override;
    uint8_t Fr_ReplaySend(uint8_t first, uint8_t second, const char* data, uint16_t lengthInBytes) override;
    uint8_t Fr_Stop(uint8_t node) override;
    uint8_t Fr_Close() override;
    uint8_t GetDeviceInfo(tDeviceInfo* info) override;
    uint8_t SetDevByteParam(uint8_t value) override;
    uint8_t SetDevString(const char* text) override;
    uint8_t SetDevIp(const char* address) override;
    uint8_t SetChannelConfigA(uint8_t bus, uint8_t channel, const uint8_t* block) override;
    uint8_t SetChannelConfigB(uint8_t bus, uint8_t channel, const uint8_t* block) override;
    uint8_t Fr_Set_WorkMode(uint8_t bus, uint8_t channel, uint8_t mode, uint8_t flag) override;
    uint8_t ResetCPU() override;
    uint8_t WriteValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t value) override;
    uint8_t ReadValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t* valueOut) override;
    uint8_t SetNodeRxTimeout(uint8_t bus, uint8_t channel, uint32_t timeout) override;
    uint8_t CAN_Start(uint8_t bus) override;
    uint8_t CAN_Stop(uint8_t bus) override;
    uint8_t CAN_Open(const char* address, uint8_t canChannel) override;
    uint8_t CAN_Close() override;
    uint8_t CAN_Configure(const tCanConfigParam* config) override;
    uint8_t CAN_SetNodeRxTimeout(uint32_t timeout) override;
    uint8_t CAN_Transmit(const tCanTxHeader* header, const uint8_t* data) override;
    uint8_t CAN_Receive(tCanRxRecord* record, uint32_t milliseconds) override;
    uint32_t CAN_framesAvailable() override;
    uint8_t CAN_ClearRcvBuffer() override;

    // ---- further operations of this class only (their order is part of the binary interface) ----
    virtual uint8_t SendChannelWord(uint8_t bus, uint8_t channel, uint32_t word);
    virtual uint8_t SetDeviceInfo(const tDeviceInfo* info);
    virtual uint8_t SetChannelConfigC(uint8_t bus, uint8_t channel, const uint8_t* block);
    virtual uint8_t WriteChannelWord(uint8_t bus, uint8_t channel, uint32_t word);
    virtual uint8_t ReadChannelWord(uint8_t bus, uint8_t channel, uint32_t* wordOut);

    // ---- non-virtual members ----
    /// One 0x69 exchange with the FIFO record unchanged.
    uint8_t Fr_Send_Fifo_Parameter(const uint8_t* fifoRecord);
    /// Stops the three threads, closes the socket and frees the link context. Never call it from
    /// one of the worker threads.
    void StopWorkers();
    /// The link layer's catch-all handler: answers, uploads and status reports. Always 1.
    static uint32_t OnLinkFrame(ovra::link::LinkContext* context, ovra::link::LinkFrame* frame);

    // ---- the command exchange (see the note at the top) ----
    uint8_t Exchange(uint8_t type, const uint8_t* payload, uint16_t length, uint32_t timeoutMs = kAnswerTimeoutMs);
    /// Status byte to kNoAnswer, event reset, frame sent; false when it could not be handed over.
    bool SendCommand(uint8_t type, const uint8_t* payload, uint16_t length);
    /// Waits for the answer of a command sent with SendCommand: 2, 1 or 0.
    uint8_t AwaitAnswer(uint8_t type, uint32_t timeoutMs);
    /// Sends a frame whose answer nobody awaits; false when it could not be handed over.
    bool SendUnanswered(uint8_t type, const uint8_t* payload, uint16_t length);

    /// Receive calls currently inside Fr_Receive or CAN_Receive.
    int ActiveReceives() const { return activeReceives_.load(); }

    /// True for datagrams from the device's own address and port: nothing else reaches the link.
    bool IsDeviceEndpoint(const ovra::platform::Ipv4Endpoint& from) const;

    // ---- LinkOwner ----
    ovra::platform::CriticalSection& LinkSendLock() override { return sendLock; }
    const char* LinkDeviceAddress() const override { return deviceAddress; }
    uint16_t LinkDevicePort() const override { return static_cast<uint16_t>(devicePort); }

    // ---- fields (the worker threads, the dispatcher and the command files share them) ----
    ovra::platform::Event answerEvents[ovra::device::kAwaitedTypeCount];
    ovra::platform::Event frQueueEvent;
    ovra::platform::Event canQueueEvent;
    std::atomic<uint32_t> deviceVersion{0};
    std::atomic<uint8_t> connectionOpen{0};
    std::atomic<uint8_t> canOpen{0};
    std::atomic<uint8_t> txEnabled{1};
    uint32_t txAnswerWord = 0;
    uint32_t multiFrameSequence = 0;
    tFrTxStagingEntry staging[kStagingEntries] = {};
    ovra::link::LinkContext* link = nullptr;
    threadUDPproc* udpThread = nullptr;
    threadTFtickproc* tickThread = nullptr;
    threadKeepAliveproc* keepAliveThread = nullptr;
    char deviceAddress[kAddressSize] = {};
    uint32_t devicePort = kDevicePort;
    /// Longest wait of the receive thread on the socket, set when the socket opens. Every stop
    /// wakes the thread sooner; tests lengthen it to show that no stop waits it out.
    uint32_t receiveTimeoutMs = kReceiveTimeoutMs;
    tDeviceInfo deviceInfo = {};
    std::atomic<uint8_t> frUploadOn{0};
    std::atomic<uint8_t> answerStatus[ovra::device::kAwaitedTypeCount];
    uint8_t canChannel = 0xFF;
    uint8_t echoedChannel = 0;
    uint8_t assignedBufferIndex = 0;
    uint8_t pocState = 0;
    uint16_t psr[4] = {};
    uint8_t nodeStateByte10 = 0;
    uint32_t channelWordRead = 0;
    uint8_t nwVectorLength = 0;
    uint8_t nwVector[15] = {};
    ovra::device::RecordQueue<tFrRxRecord> frRxQueue{kFrQueueBound};
    uint8_t frQueueReserved = 0;
    ovra::platform::CriticalSection frQueueLock;
    ovra::platform::CriticalSection canQueueLock;
    ovra::platform::CriticalSection sendLock;
    ovra::platform::CriticalSection nodeStateLock;
    ovra::platform::CriticalSection frTransmitLock;
    ovra::platform::CriticalSection canTransmitLock;
    ovra::device::RecordQueue<tCanRxRecord> canRxQueue{kCanQueueBound};

    /// Guards the answer data fields above (deviceInfo, echoedChannel ... nwVector, txAnswerWord,
    /// channelWordRead): the dispatcher writes them on the UDP thread while a command may read.
    ovra::platform::CriticalSection answerDataLock;

private:
    /// Open's work after the address check: the socket, the threads and the device information.
    uint8_t Connect(const char* address);

    ovra::platform::Ipv4Endpoint deviceEndpoint_{};
    /// Receive calls currently inside Fr_Receive or CAN_Receive; the destructor waits for 0.
    std::atomic<int> activeReceives_{0};
};
