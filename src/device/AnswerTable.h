#pragma once
// The answer table: how the dispatcher reads the answer of each awaited command type.

#include <cstdint>

class OvraCommLib;

namespace ovra::device {

/// Copies answer data into the device object's fields. Runs on the UDP receive thread under
/// answerDataLock, only for answers of at least the row's minimum length.
using AnswerStore = void (*)(OvraCommLib& device, const uint8_t* payload, uint16_t length);

struct AnswerRow {
    uint8_t type;
    uint16_t statusOffset;  // payload position of the device's status byte
    uint16_t minLength;     // payload bytes the row reads; a shorter answer counts as refused
    AnswerStore store;      // answer data to keep; null when the status is all there is
};

/// The row of an awaited type, or null for a type that has none (yet).
const AnswerRow* FindAnswerRow(uint8_t type);

}  // namespace ovra::device
