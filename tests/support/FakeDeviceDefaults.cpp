// Default answers of the fake device, one row per command type. Add a row to answer a type.
#include "support/FakeDevice.h"

namespace ovra::test {
namespace {

wire::Bytes DeviceInfo(const wire::Bytes&)
{
    wire::Bytes info(72, 0);
    for (int i = 0; i < 4; ++i)
        info[i] = static_cast<uint8_t>(kFakeSoftwareVersion >> (8 * i));
    for (size_t i = 4; i < 71; ++i)
        info[i] = static_cast<uint8_t>(i);  // recognisable information bytes
    info[71] = 0;                           // status
    return info;
}

wire::Bytes StatusOnly(const wire::Bytes&)
{
    return {0x00};
}

uint8_t RequestByte(const wire::Bytes& request, size_t at)
{
    return at < request.size() ? request[at] : 0;
}

/// FlexRay node commands: the node echoed, then the status.
wire::Bytes NodeThenStatus(const wire::Bytes& request)
{
    return {RequestByte(request, 0), 0x00};
}

/// Channel commands and device-wide settings: the status, then the request's first two bytes.
wire::Bytes StatusThenEcho(const wire::Bytes& request)
{
    return {0x00, RequestByte(request, 0), RequestByte(request, 1)};
}

/// Slot: node, 3 bytes, the buffer (the one asked for, or kFakeAssignedBuffer for 0xFF), status.
wire::Bytes SlotAnswer(const wire::Bytes& request)
{
    const uint8_t asked = RequestByte(request, 2);
    return {RequestByte(request, 0), 0, 0, 0, asked == 0xFF ? kFakeAssignedBuffer : asked, 0x00};
}

/// FIFO: node, selector, status.
wire::Bytes FifoAnswer(const wire::Bytes& request)
{
    return {RequestByte(request, 0), RequestByte(request, 2), 0x00};
}

/// Node state: node, 0, four status words (the first in normal-active state), byte 10, 0, status.
wire::Bytes NodeStateAnswer(const wire::Bytes& request)
{
    return {RequestByte(request, 0), 0, 0x21, 0x02, 0x22, 0x00, 0x33, 0x00, 0x44, 0x00, 0x0A, 0, 0x00};
}

/// Network-management vector: node, length 2, twelve vector bytes, status.
wire::Bytes NwVectorAnswer(const wire::Bytes& request)
{
    wire::Bytes answer(15, 0);
    answer[0] = RequestByte(request, 0);
    answer[1] = 2;
    answer[2] = 0x5A;
    answer[3] = 0xA5;
    return answer;
}

/// FlexRay transmit: node, buffer, status.
wire::Bytes FrTransmitAnswer(const wire::Bytes& request)
{
    return {RequestByte(request, 0), RequestByte(request, 1), 0x00};
}

/// Transmit block: status, 0, the first entry's channel echoed, 0, u32 answer word (the count).
wire::Bytes TransmitBlockAnswer(const wire::Bytes& request)
{
    constexpr size_t kFirstEntryChannel = 24 + 21;
    return {0x00, 0, RequestByte(request, kFirstEntryChannel), 0, RequestByte(request, 16), 0, 0, 0};
}

/// Channel word read: status, bus, channel, u32 word (0).
wire::Bytes ChannelWordAnswer(const wire::Bytes& request)
{
    return {0x00, RequestByte(request, 0), RequestByte(request, 1), 0, 0, 0, 0};
}

const DefaultAnswer kDefaults[] = {
    // FlexRay configuration
    {0x60, 1, &NodeThenStatus},
    {0x62, 1, &NodeThenStatus},
    {0x64, 1, &NodeThenStatus},
    {0x66, 5, &SlotAnswer},
    {0x69, 2, &FifoAnswer},
    {0xD3, 0, &StatusOnly},
    // FlexRay node state
    {0x6B, 1, &NodeThenStatus},
    {0x6C, 1, &NodeThenStatus},
    {0x6E, 1, &NodeThenStatus},
    {0x71, 1, &NodeThenStatus},
    {0x72, 1, &NodeThenStatus},
    {0x74, 12, &NodeStateAnswer},
    {0x78, 1, &NodeThenStatus},
    {0x79, 14, &NwVectorAnswer},
    // transmit
    {0x6F, 2, &FrTransmitAnswer},
    {0x70, 1, &NodeThenStatus},
    {0x91, 0, &TransmitBlockAnswer},
    // channel commands
    {0x82, 0, &StatusThenEcho},
    {0x84, 0, &StatusThenEcho},
    {0x89, 0, &StatusThenEcho},
    {0x8B, 0, &StatusThenEcho},
    {0x8E, 0, &StatusThenEcho},
    {0x8F, 0, &StatusThenEcho},
    {0x95, 0, &StatusThenEcho},
    {0x96, 0, &ChannelWordAnswer},
    {0x99, 0, &StatusThenEcho},
    // device-wide settings; the device also answers a reset, which nobody awaits
    {0xC2, 0, &StatusOnly},
    {0xC3, 0, &StatusOnly},
    {0xC5, 0, &StatusOnly},
    {0xD2, 0, &StatusOnly},
    {0x16, 0, &StatusOnly},
    // connection
    {0xC1, 0, &StatusOnly},   // close
    {0xC6, 71, &DeviceInfo},  // device information
};

}  // namespace

const DefaultAnswer* FindDefaultAnswer(uint8_t type)
{
    for (const DefaultAnswer& answer : kDefaults)
        if (answer.type == type)
            return &answer;
    return nullptr;
}

}  // namespace ovra::test
