#pragma once
// Frame types of the node, transmit, channel and device-wide commands (a request and its
// answer carry the same type), and the bus numbers and words those commands share.

#include <cstdint>

namespace ovra::device {

// FlexRay configuration
inline constexpr uint8_t kTypeSetCluster = 0x60;
inline constexpr uint8_t kTypeSetNode = 0x62;
inline constexpr uint8_t kTypeSetController = 0x64;
inline constexpr uint8_t kTypeSetSlot = 0x66;
inline constexpr uint8_t kTypeSetFifo = 0x69;
inline constexpr uint8_t kTypeSetKeySlot = 0xD3;

// FlexRay node state
inline constexpr uint8_t kTypeConfigureNode = 0x6B;
inline constexpr uint8_t kTypeStartNode = 0x6C;
inline constexpr uint8_t kTypeStopNode = 0x6E;
inline constexpr uint8_t kTypeStartUpload = 0x71;
inline constexpr uint8_t kTypeStopUpload = 0x72;
inline constexpr uint8_t kTypeNodeState = 0x74;
inline constexpr uint8_t kTypeWakeUp = 0x78;
inline constexpr uint8_t kTypeNwVector = 0x79;

// Transmit
inline constexpr uint8_t kTypeFrTransmit = 0x6F;
inline constexpr uint8_t kTypeReplay = 0x70;
inline constexpr uint8_t kTypeTransmitBlock = 0x91;

// Channel commands
inline constexpr uint8_t kTypeChannelConfigA = 0x82;
inline constexpr uint8_t kTypeChannelConfigB = 0x84;
inline constexpr uint8_t kTypeChannelConfigC = 0x89;
inline constexpr uint8_t kTypeChannelSendWord = 0x8B;
inline constexpr uint8_t kTypeCanStart = 0x8E;
inline constexpr uint8_t kTypeCanStop = 0x8F;
inline constexpr uint8_t kTypeChannelWrite = 0x95;
inline constexpr uint8_t kTypeChannelRead = 0x96;
inline constexpr uint8_t kTypeNodeRxTimeout = 0x99;

// Device-wide settings
inline constexpr uint8_t kTypeDevString = 0xC2;
inline constexpr uint8_t kTypeDevIp = 0xC3;
inline constexpr uint8_t kTypeDevByte = 0xC5;
inline constexpr uint8_t kTypeTimeOffset = 0xD2;

// Bus numbers of the channel commands.
inline constexpr uint8_t kBusFlexRay = 1;
inline constexpr uint8_t kBusCan = 2;

/// The 0x8B word sent before a FlexRay cluster or a CAN channel is configured.
inline constexpr uint32_t kConfigurePrelude = 0xA0000000u;

}  // namespace ovra::device
