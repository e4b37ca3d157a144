/*
 * Declares a CommunicationLib subclass whose device operations are all mocked, plus a factory that
 * returns one wrapped in NiceMock. Tests shape it with ON_CALL or EXPECT_CALL. A call with no
 * action returns the value-initialised result, which is 0 for every uint8_t and uint32_t method
 * here, and writes nothing through its pointer arguments.
 */
#pragma once
// A device object whose 48 operations are GoogleMock methods, for testing the code above the
// device (handle table, wrappers) without a connection. Die() is called from the destructor so
// tests can expect the destruction.
//
// The constructors and destructors live in MockCommunicationLib.cpp, and so do the virtual tables
// they need: the 48 mock methods are compiled there once rather than in every test file.

#include <gmock/gmock.h>

#include "CommunicationLib.h"

// Every mocked operation carries override, so a signature that no longer matches a virtual in
// CommunicationLib stops the build instead of quietly adding an unrelated method.
class MockCommunicationLib : public CommunicationLib {
public:
    MockCommunicationLib();
    ~MockCommunicationLib() override;

    // Not part of the device interface, so it has no override. Only the destructor calls it, so an
    // expectation on it in a sequence can check that the object is destroyed after its other
    // expected calls.
    MOCK_METHOD(void, Die, ());

    MOCK_METHOD(uint8_t, Open, (const char* address), (override));
    MOCK_METHOD(uint8_t, GetSoftwareVersion, (uint32_t * version), (override));
    MOCK_METHOD(uint8_t, Fr_Open, (const char* address), (override));
    MOCK_METHOD(uint8_t, Fr_Set_Cluster_Parameter, (const uint8_t* clusterRecord), (override));
    MOCK_METHOD(uint8_t, Fr_Set_Node_Parameter, (const uint8_t* nodeRecord), (override));
    MOCK_METHOD(uint8_t, Fr_Set_CC_Parameter, (const uint8_t* controllerRecord), (override));
    MOCK_METHOD(uint8_t, SetTimeOffset, (int64_t seconds), (override));
    MOCK_METHOD(uint8_t, Fr_SetFrPhyNodeKeySlot, (const uint8_t* keySlotRecord), (override));
    // The record pointers here are mutable, as the base declaration requires, so an action can
    // write into the record the caller passed.
    MOCK_METHOD(uint8_t, Fr_Set_Slot_Parameter, (uint8_t * slotRecord), (override));
    MOCK_METHOD(uint8_t, Fr_Set_Fifo_Parameter, (uint8_t * fifoRecord), (override));
    MOCK_METHOD(uint8_t, Fr_Configure_Node, (uint8_t node), (override));
    MOCK_METHOD(uint8_t, Fr_SendWakeUp, (uint8_t node), (override));
    MOCK_METHOD(uint8_t, Fr_Start_Node, (uint8_t node), (override));
    MOCK_METHOD(uint8_t, Fr_StartFrRxUpload, (uint8_t node), (override));
    MOCK_METHOD(uint8_t, Fr_StopFrRxUpload, (uint8_t node), (override));
    // The state and info out-parameters keep whatever the caller stored unless an action writes
    // them, for example with SetArgPointee.
    MOCK_METHOD(uint8_t, Fr_GetFrNodeState, (uint8_t node, uint8_t* pocStateOut, uint8_t* infoOut), (override));
    MOCK_METHOD(uint8_t, Fr_GetFrPSRState, (uint8_t node, uint8_t* psrOut), (override));
    MOCK_METHOD(uint8_t, Fr_GetFrNWVector, (uint8_t node, uint8_t* lengthOut, uint8_t* vectorOut), (override));
    // Returns 0 frames available when no action is set.
    MOCK_METHOD(uint32_t, Fr_framesAvailable, (), (override));
    MOCK_METHOD(uint8_t, Fr_ClearRcvBuffer, (uint8_t unused), (override));
    // Without an action this returns 0 at once, leaves the record untouched and ignores the
    // time-out.
    MOCK_METHOD(uint8_t, Fr_Receive, (tFrRxRecord * record, uint32_t milliseconds), (override));
    MOCK_METHOD(uint8_t, Fr_Transmit,
                (uint8_t node, uint8_t bufferIndex, const uint8_t* data, uint8_t lengthInWords), (override));
    MOCK_METHOD(uint8_t, Fr_FillData_beforeTransmit_MultiFrame,
                (uint8_t entry, uint8_t bufferIndex, const uint8_t* data, uint8_t lengthInBytes), (override));
    // answerOut is written only by an action the test installs.
    MOCK_METHOD(uint8_t, Fr_Transmit_MultiFrame, (uint8_t node, uint8_t count, uint8_t* answerOut, uint8_t wait),
                (override));
    MOCK_METHOD(uint8_t, Fr_ReplaySend, (uint8_t first, uint8_t second, const char* data, uint16_t lengthInBytes),
                (override));
    MOCK_METHOD(uint8_t, Fr_Stop, (uint8_t node), (override));
    MOCK_METHOD(uint8_t, Fr_Close, (), (override));
    MOCK_METHOD(uint8_t, GetDeviceInfo, (tDeviceInfo * info), (override));
    MOCK_METHOD(uint8_t, SetDevByteParam, (uint8_t value), (override));
    MOCK_METHOD(uint8_t, SetDevString, (const char* text), (override));
    MOCK_METHOD(uint8_t, SetDevIp, (const char* address), (override));
    MOCK_METHOD(uint8_t, SetChannelConfigA, (uint8_t bus, uint8_t channel, const uint8_t* block), (override));
    MOCK_METHOD(uint8_t, SetChannelConfigB, (uint8_t bus, uint8_t channel, const uint8_t* block), (override));
    MOCK_METHOD(uint8_t, Fr_Set_WorkMode, (uint8_t bus, uint8_t channel, uint8_t mode, uint8_t flag), (override));
    MOCK_METHOD(uint8_t, ResetCPU, (), (override));
    MOCK_METHOD(uint8_t, WriteValue, (uint8_t bus, uint8_t channel, uint32_t which, uint32_t value), (override));
    MOCK_METHOD(uint8_t, ReadValue, (uint8_t bus, uint8_t channel, uint32_t which, uint32_t* valueOut),
                (override));
    MOCK_METHOD(uint8_t, SetNodeRxTimeout, (uint8_t bus, uint8_t channel, uint32_t timeout), (override));
    MOCK_METHOD(uint8_t, CAN_Start, (uint8_t bus), (override));
    MOCK_METHOD(uint8_t, CAN_Stop, (uint8_t bus), (override));
    MOCK_METHOD(uint8_t, CAN_Open, (const char* address, uint8_t canChannel), (override));
    MOCK_METHOD(uint8_t, CAN_Close, (), (override));
    MOCK_METHOD(uint8_t, CAN_Configure, (const tCanConfigParam* config), (override));
    MOCK_METHOD(uint8_t, CAN_SetNodeRxTimeout, (uint32_t timeout), (override));
    MOCK_METHOD(uint8_t, CAN_Transmit, (const tCanTxHeader* header, const uint8_t* data), (override));
    // Like Fr_Receive, a default call neither fills the record nor waits.
    MOCK_METHOD(uint8_t, CAN_Receive, (tCanRxRecord * record, uint32_t milliseconds), (override));
    MOCK_METHOD(uint32_t, CAN_framesAvailable, (), (override));
    MOCK_METHOD(uint8_t, CAN_ClearRcvBuffer, (), (override));
};

/// A new mock device that lets calls nobody expects pass (NiceMock).
::testing::NiceMock<MockCommunicationLib>* NewNiceMockDevice();
