// Handing uploaded frames to the host: one frame as header plus payload, queue counts, clears.

#include <algorithm>
#include <cstring>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"
#include "api/FlexRayReceive.h"

using namespace ovra::api;

namespace {

// The host's header is the record's leading bytes.
static_assert(sizeof(tCanRxHeader) == offsetof(tCanRxRecord, data), "CAN header precedes the data");

// Copies the header as the record's leading bytes, which the static_assert above ties to the
// layout. The payload copy is capped at the record's data array, so a dataLength larger than the
// array copies only the array. The caller's data buffer must hold that many bytes.
void CopyOut(const tCanRxRecord& record, tCanRxHeader* header, unsigned char* data)
{
    std::memcpy(header, &record, sizeof(tCanRxHeader));
    const size_t length = std::min<size_t>(record.dataLength, sizeof(record.data));
    std::memcpy(data, record.data, length);
}

}  // namespace

extern "C" {

OVRA_API unsigned char OFr_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                           uint32_t milliseconds)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        // TakeFlexRayFrame fills header and data itself, and its status is the wrapper's result.
        return TakeFlexRayFrame(device, header, data, milliseconds);
    });
}

OVRA_API unsigned char OCAN_Receive_Wrapper(signed char handle, tCanRxHeader* header, unsigned char* data,
                                            uint32_t milliseconds)
{
    return WithDevice(handle, [&](CommunicationLib& device) {
        // The record starts value-initialised. Header and data are written only when CAN_Receive
        // returns 0, so on any other status the caller's buffers stay as they were.
        tCanRxRecord record{};
        const uint8_t result = device.CAN_Receive(&record, milliseconds);
        if (result == 0) {
            CopyOut(record, header, data);
        }
        return result;
    });
}

// Unlike the CAN count below, the FlexRay count is the returned value itself rather than a status.
OVRA_API uint32_t OFr_framesAvailable_Wrapper(signed char handle)
{
    return WithDevice(handle, [](CommunicationLib& device) { return device.Fr_framesAvailable(); });
}

OVRA_API unsigned char OCAN_framesAvailable_Wrapper(signed char handle, uint32_t* count)
{
    // The count goes out through the pointer, so count must be non-null. The status returned is
    // then always 0.
    return WithDevice(handle, [&](CommunicationLib& device) {
        *count = device.CAN_framesAvailable();
        return uint8_t{0};
    });
}

OVRA_API unsigned char OFr_ClearRcvBuffer_Wrapper(signed char handle, unsigned char value)
{
    // Passes value to Fr_ClearRcvBuffer unchanged and reports status 0 whatever the clear did.
    return WithDevice(handle, [&](CommunicationLib& device) {
        device.Fr_ClearRcvBuffer(value);
        return uint8_t{0};
    });
}

OVRA_API unsigned char OCAN_ClearRcvBuffer_Wrapper(signed char handle)
{
    return WithDevice(handle, [](CommunicationLib& device) {
        device.CAN_ClearRcvBuffer();
        return uint8_t{0};
    });
}

}  // extern "C"
