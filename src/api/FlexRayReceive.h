#pragma once
// Taking one received FlexRay frame for the host: the device API's receive and the database's
// receive by frame name hand the frame over the same way.

#include <cstdint>

#include "CommunicationLib.h"
#include "OvraCommLib.h"

namespace ovra::api {

/// Takes the oldest FlexRay frame from `device`, waiting up to `milliseconds`. On 0 the frame's
/// header is in `header` and its payload (2 x payloadLength bytes, never more than a record
/// holds) in `data`; on any other result neither buffer is written.
uint8_t TakeFlexRayFrame(CommunicationLib& device, tFrRxHeader* header, unsigned char* data,
                         uint32_t milliseconds);

}  // namespace ovra::api
