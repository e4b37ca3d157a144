#pragma once
// The shape both benchmark files give their one FlexRay network, and the text helpers they
// write it with.

#include <string>

namespace ovra::bench {

constexpr int kSignalsPerPdu = 4;
constexpr int kEcus = 4;
constexpr int kUnits = 16;

/// Frame i goes on channel A; every second frame on channel B too.
inline bool OnChannelB(int frame)
{
    return frame % 2 == 0;
}

/// ECU `ecu` sends frame i when i % kEcus == ecu and receives it when (i + 1) % kEcus == ecu.
inline bool Sends(int ecu, int frame)
{
    return frame % kEcus == ecu;
}
inline bool Receives(int ecu, int frame)
{
    return (frame + 1) % kEcus == ecu;
}

inline std::string N(int value)
{
    return std::to_string(value);
}

}  // namespace ovra::bench
