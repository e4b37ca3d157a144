#pragma once
// Every command of the device object in one table: how to call it, the frames it sends when the
// device answers every request with success, and its result when it cannot send at all and
// when the device refuses its last exchange.

#include <functional>
#include <string>
#include <vector>

#include "device/OvraCommLib.h"
#include "support/WireCodec.h"

namespace ovra::test {

/// The CAN channel the table's object is opened with.
inline constexpr uint8_t kCaseCanChannel = 3;

struct ExpectedFrame {
    uint8_t type;
    wire::Bytes payload;
};

struct CommandCase {
    std::string name;
    std::function<uint8_t(OvraCommLib&)> call;
    std::vector<ExpectedFrame> frames;
    uint8_t unopenedResult = 3;  // on an object that was never opened
    uint8_t refusedResult = 1;   // when the device refuses the last frame's type
};

std::vector<CommandCase> CommandCases();

}  // namespace ovra::test
