#pragma once
// Result codes of the exported database functions. The device-driving ones pass the device
// functions' own codes through unchanged.

#include <cstdint>

namespace ovra::dbapi {

constexpr uint8_t kDbOk = 0;
constexpr uint8_t kDbUnknownName = 5;     // cluster, ECU or controller not there; PDU index
constexpr uint8_t kDbBadHandle = 6;       // receive functions: the device handle is not valid
constexpr uint8_t kDbNotLoaded = 7;       // open: the file does not load as that kind
constexpr uint8_t kDbNotOpen = 9;         // no database of the kind; path not a file; no controller
constexpr uint8_t kDbNameNotFound = 14;   // signal, frame or ECU not there; incomplete list
constexpr uint8_t kDbOutsidePayload = 15;  // the signal's bits leave the payload
constexpr uint8_t kDbNotApplicable = 16;  // no frame carries the signal; conversion refused
constexpr uint8_t kDbFrameNotFound = 17;  // frame not there; nothing scheduled in slot and cycle
constexpr uint8_t kDbBufferTooSmall = 21;  // not every name fitted
constexpr uint8_t kDbClusterNotFound = 22;

/// A call that threw inside the library (a name or a map entry that could not be allocated):
/// the database could not serve it. Every function that tests for an open database already
/// answers this code.
constexpr uint8_t kDbCallFailed = kDbNotOpen;

}  // namespace ovra::dbapi
