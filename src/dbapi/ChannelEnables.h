#pragma once
// The channel bytes of the controller and slot blocks from a channel code (1 channel A,
// 2 channel B, ORed).

#include <cstdint>

namespace ovra::dbapi {

struct ChannelEnables {
    uint8_t channelA;
    uint8_t channelB;
};

/// A code naming one channel enables that channel alone; any other code, both (3) and none (0)
/// included, enables both.
inline ChannelEnables EnablesOfCode(uint32_t code)
{
    switch (code) {
    case 1:
        return {1, 0};
    case 2:
        return {0, 1};
    default:
        return {1, 1};
    }
}

}  // namespace ovra::dbapi
