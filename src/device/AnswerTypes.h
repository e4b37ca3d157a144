#pragma once
// The frame types whose answers a command waits for. Each has one status byte and one event in
// the device object (0x91 serves both of its operations).

#include <cstddef>
#include <cstdint>

namespace ovra::device {

inline constexpr uint8_t kAwaitedTypes[] = {
    0x60, 0x62, 0x64, 0x66, 0x69,                    // FlexRay configuration
    0x6B, 0x6C, 0x6E, 0x71, 0x72, 0x74, 0x78, 0x79,  // FlexRay node state
    0xD3,                                            // key slots
    0x6F, 0x70, 0x91,                                // transmit
    0x82, 0x84, 0x89, 0x8B, 0x8E, 0x8F, 0x95, 0x96,  // channel commands
    0x99, 0xC2, 0xC3, 0xC5, 0xD2,                    // device-wide settings
    0xC1, 0xC6,                                      // close, device information
};
inline constexpr size_t kAwaitedTypeCount = sizeof kAwaitedTypes;

/// Index of an awaited type into the object's status bytes and events; -1 if not awaited.
constexpr int AnswerSlot(uint8_t type)
{
    for (size_t i = 0; i < kAwaitedTypeCount; ++i)
        if (kAwaitedTypes[i] == type)
            return static_cast<int>(i);
    return -1;
}

/// Status byte value meaning "no (usable) answer since the request".
inline constexpr uint8_t kNoAnswer = 0xFF;

// Frame types that are not command answers.
inline constexpr uint8_t kTypeKeepAlive = 0xFF;
inline constexpr uint8_t kTypeFrUpload = 0x73;
inline constexpr uint8_t kTypeCanUpload = 0x92;
inline constexpr uint8_t kTypeStatusReport = 0xD4;
inline constexpr uint8_t kTypeResetCpu = 0x16;
inline constexpr uint8_t kTypeClose = 0xC1;
inline constexpr uint8_t kTypeDeviceInfo = 0xC6;

}  // namespace ovra::device
