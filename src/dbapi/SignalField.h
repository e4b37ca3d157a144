#pragma once
// Reads a signal out of a payload, or writes it in, by its SignalCoding, after the checks that
// keep every access inside the caller's bytes.

#include "OvraCommLib.h"
#include "dbapi/SignalCoding.h"

#include <cstdint>

namespace ovra::dbapi {

/// The payload bytes a received frame holds: its length in words, at most the 127 words a
/// receive record carries, in bytes.
uint32_t ReceivedPayloadBytes(const tFrRxHeader& header);

/// Decodes the field from a payload of `payloadBytes` bytes into *value. 16 for a length of 0
/// or above 64 or a refused conversion, 15 for a field that leaves the payload; *value is
/// written only on success.
uint8_t DecodeField(const SignalCoding& coding, const uint8_t* payload, uint32_t payloadBytes,
                    float* value);

/// Encodes `value` into the field of a payload of `payloadBytes` bytes. 16 for a length of 0
/// or above 64 or a value the conversion cannot take, 15 for a field that leaves the payload;
/// the payload changes only on success.
uint8_t EncodeField(const SignalCoding& coding, float value, uint8_t* payload,
                    uint32_t payloadBytes);

}  // namespace ovra::dbapi
