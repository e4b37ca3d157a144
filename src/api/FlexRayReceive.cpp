#include "api/FlexRayReceive.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace ovra::api {

// The host's header is the record's leading bytes, which include the first two payload bytes:
// the host sees them again as firstDataWord.
static_assert(sizeof(tFrRxHeader) == offsetof(tFrRxRecord, data) + 2, "FlexRay header ends in the data");

uint8_t TakeFlexRayFrame(CommunicationLib& device, tFrRxHeader* header, unsigned char* data,
                         uint32_t milliseconds)
{
    tFrRxRecord record{};
    const uint8_t result = device.Fr_Receive(&record, milliseconds);
    if (result != 0) {
        return result;
    }
    std::memcpy(header, &record, sizeof(tFrRxHeader));
    // A length beyond the record's data area is never copied past it.
    const size_t length = std::min<size_t>(record.payloadLength * 2u, sizeof(record.data));
    std::memcpy(data, record.data, length);
    return result;
}

}  // namespace ovra::api
