// Run-time device operations: thin forwarders from a handle to its device object, adding the
// bus number where the device command needs one.

#include <algorithm>
#include <iterator>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"

using namespace ovra::api;

namespace {

// Bus numbers passed as the first argument to the device commands that take one.
constexpr uint8_t kFlexRayBus = 1;
constexpr uint8_t kCanBus = 2;
// Same value as kCallFailed; returned for a CAN length the table does not hold, without sending
// anything to the device.
constexpr uint8_t kArgumentOutOfRange = 5;

// Must stay sorted ascending for binary_search; the valid lengths are 0 to 8, then 12, 16, 20, 24,
// 32, 48 and 64.
constexpr uint8_t kCanFdLengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

bool IsCanFdLength(uint8_t length)
{
    // Example: 10 is not found and the transmit returns 5; 12 is found.
    return std::binary_search(std::begin(kCanFdLengths), std::end(kCanFdLengths), length);
}

}  // namespace

extern "C" {

// ---- device-wide ----

OVRA_API unsigned char Ovra_ResetCPU_Wrapper(signed char handle)
{
    // Takes no bus or node; the device's own result is passed through.
    return WithDevice(handle, [](CommunicationLib& device) { return device.ResetCPU(); });
}

OVRA_API unsigned char Ovra_get_software_version_Wrapper(signed char handle, uint32_t* libraryVersionOut,
                                                         uint32_t* deviceVersionOut)
{
    // The library's own version is reported whatever the handle.
    *libraryVersionOut = OVRA_LIBRARY_VERSION;
    // deviceVersionOut is zeroed only after the handle check passes, so on result 6 it keeps
    // whatever the host put there.
    return WithDevice(handle, [&](CommunicationLib& device) {
        *deviceVersionOut = 0;
        return device.GetSoftwareVersion(deviceVersionOut);
    });
}

OVRA_API unsigned char Ovra_SetTimeOffset_Wrapper(signed char handle, int64_t seconds)
{
    // seconds is a signed 64-bit count passed through unchanged.
    return WithDevice(handle, [&](CommunicationLib& device) { return device.SetTimeOffset(seconds); });
}

OVRA_API unsigned char OFrSetDevIp_Wrapper(signed char handle, const char* address)
{
    // The address text goes to the device object as given; no conversion happens here.
    return WithDevice(handle, [&](CommunicationLib& device) { return device.SetDevIp(address); });
}

// ---- FlexRay node control and state ----

OVRA_API unsigned char OFr_Configure_Node_Wrapper(signed char handle, unsigned char node)
{
    // The node control forwarders pass the node number through without a range check here.
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_Configure_Node(node); });
}

OVRA_API unsigned char OFr_SendWakeUp_Wrapper(signed char handle, unsigned char node)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_SendWakeUp(node); });
}

OVRA_API unsigned char OFr_Start_Node_Wrapper(signed char handle, unsigned char node)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_Start_Node(node); });
}

OVRA_API unsigned char OFr_Stop_Wrapper(signed char handle, unsigned char node)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_Stop(node); });
}

OVRA_API unsigned char OFr_StartFrRxUpload_Wrapper(signed char handle, unsigned char node)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_StartFrRxUpload(node); });
}

OVRA_API unsigned char OFr_StopFrRxUpload_Wrapper(signed char handle, unsigned char node)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_StopFrRxUpload(node); });
}

OVRA_API unsigned char OFr_GetFrNodeState_Wrapper(signed char handle, unsigned char node,
                                                  unsigned char* pocStateOut, unsigned char* infoOut)
{
    // pocStateOut and infoOut are handed straight on; this wrapper neither clears nor reads them,
    // so on a failed handle they are left untouched.
    return WithDevice(handle,
                      [&](CommunicationLib& device) { return device.Fr_GetFrNodeState(node, pocStateOut, infoOut); });
}

OVRA_API unsigned char OFr_GetFrPSRState_Wrapper(signed char handle, unsigned char node, unsigned char* psrOut)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.Fr_GetFrPSRState(node, psrOut); });
}

OVRA_API unsigned char OFr_GetFrNWVector_Wrapper(signed char handle, unsigned char node,
                                                 unsigned char* lengthOut, unsigned char* vectorOut)
{
    // As with the node state query, lengthOut and vectorOut pass straight through and stay
    // unwritten when the handle check fails.
    return WithDevice(handle,
                      [&](CommunicationLib& device) { return device.Fr_GetFrNWVector(node, lengthOut, vectorOut); });
}

OVRA_API unsigned char OFr_Set_WorkMode_Wrapper(signed char handle, unsigned char channel, unsigned char mode,
                                                unsigned char flag)
{
    // Unlike the node calls, the channel is paired with FlexRay bus number 1.
    return WithDevice(handle, [&](CommunicationLib& device) {
        return device.Fr_Set_WorkMode(kFlexRayBus, channel, mode, flag);
    });
}

OVRA_API unsigned char OFr_WriteValue_Wrapper(signed char handle, unsigned char channel, uint32_t which,
                                              uint32_t value)
{
    // which selects the value; the wrapper adds only the FlexRay bus number.
    return WithDevice(handle,
                      [&](CommunicationLib& device) { return device.WriteValue(kFlexRayBus, channel, which, value); });
}

OVRA_API unsigned char OFr_ReadValue_Wrapper(signed char handle, unsigned char channel, uint32_t which,
                                             uint32_t* valueOut)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        return device.ReadValue(kFlexRayBus, channel, which, valueOut);
    });
}

OVRA_API unsigned char OFr_SetNodeRxTimeout_Wrapper(signed char handle, unsigned char channel, uint32_t timeout)
{
    // The CAN timeout wrapper has no channel; this one passes both the FlexRay bus and the
    // channel.
    return WithDevice(handle,
                      [&](CommunicationLib& device) { return device.SetNodeRxTimeout(kFlexRayBus, channel, timeout); });
}

// ---- FlexRay transmission ----

OVRA_API unsigned char OFr_Transmit_Wrapper(signed char handle, unsigned char node, unsigned char bufferIndex,
                                            const unsigned char* data, unsigned char lengthInWords)
{
    // lengthInWords is passed as is; the size of the data buffer is not checked here.
    return WithDevice(handle, [&](CommunicationLib& device) {
        return device.Fr_Transmit(node, bufferIndex, data, lengthInWords);
    });
}

OVRA_API unsigned char OFr_ReplaySend_Wrapper(signed char handle, unsigned char first, unsigned char second,
                                              const unsigned char* data, uint16_t lengthInBytes)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        // The byte buffer is reinterpreted as char for the device call; lengthInBytes is 16-bit,
        // unlike the other transmit lengths.
        return device.Fr_ReplaySend(first, second, reinterpret_cast<const char*>(data), lengthInBytes);
    });
}

OVRA_API unsigned char OFr_FillData_beforeTransmit_MultiFrame_Wrapper(signed char handle, unsigned char entry,
                                                                      unsigned char bufferIndex,
                                                                      const unsigned char* data,
                                                                      unsigned char lengthInBytes)
{
    // entry and bufferIndex are forwarded unchanged; the 8-bit lengthInBytes limits this call to
    // 255 bytes.
    return WithDevice(handle, [&](CommunicationLib& device) {
        return device.Fr_FillData_beforeTransmit_MultiFrame(entry, bufferIndex, data, lengthInBytes);
    });
}

// ---- CAN ----

OVRA_API unsigned char OCAN_Start_Wrapper(signed char handle)
{
    // CAN start and stop always name bus 2; OCAN_Open_Wrapper calls the stop right after a
    // successful open.
    return WithDevice(handle, [](CommunicationLib& device) { return device.CAN_Start(kCanBus); });
}

OVRA_API unsigned char OCAN_Stop_Wrapper(signed char handle)
{
    return WithDevice(handle, [](CommunicationLib& device) { return device.CAN_Stop(kCanBus); });
}

OVRA_API unsigned char OCAN_Configure_Wrapper(signed char handle, const tCanConfigParam* config)
{
    return WithDevice(handle, [&](CommunicationLib& device) { return device.CAN_Configure(config); });
}

OVRA_API unsigned char OCAN_SetNodeRxTimeout_Wrapper(signed char handle, uint32_t timeout)
{
    // Has no bus argument, unlike the FlexRay timeout wrapper.
    return WithDevice(handle, [&](CommunicationLib& device) { return device.CAN_SetNodeRxTimeout(timeout); });
}

OVRA_API unsigned char OCAN_Transmit_Wrapper(signed char handle, const tCanTxHeader* header,
                                             const unsigned char* data)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        // The length is checked inside the handle check: a bad handle gives 6 before the length is
        // looked at.
        if (!IsCanFdLength(header->dataLength)) {
            return kArgumentOutOfRange;
        }
        // The device gets a pointer to a local copy of the header, not to the host's own.
        const tCanTxHeader copy = *header;
        return device.CAN_Transmit(&copy, data);
    });
}

}  // extern "C"

// Kept with C++ linkage: hosts find it under its decorated name.
OVRA_API unsigned char OFr_Transmit_MultiFrame_Wrapper(signed char handle, unsigned char node, unsigned char count,
                                                       unsigned char* answerOut, unsigned char wait)
{
    // answerOut and wait go straight to the device call; count is not checked here.
    return WithDevice(handle, [&](CommunicationLib& device) {
        return device.Fr_Transmit_MultiFrame(node, count, answerOut, wait);
    });
}
