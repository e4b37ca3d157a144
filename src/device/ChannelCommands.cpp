// Channel commands: the control word, the receive time-out, CAN start/stop and the three
// configuration blocks. Each request starts with the bus and the channel.
#include <cstring>

#include "device/ByteOrder.h"
#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"

using namespace ovra::device;
using ovra::platform::CriticalSectionLock;

namespace {

constexpr size_t kConfigABlock = 48;
constexpr size_t kConfigBBlock = 32;
constexpr size_t kConfigCBlock = 44;
// The request buffer holds bus, channel, up to two reserved bytes and the largest body, which is
// block A.
constexpr size_t kLargestBody = kConfigABlock;

/// A request of bus, channel, `gap` reserved bytes and a body.
struct ChannelRequest {
    // length counts bus, channel, gap and body, and the gap bytes stay zero. Example: block A with
    // gap 2 gives 2 + 2 + 48 = 52 bytes, which fills the buffer exactly, so 2 + gap + n must stay
    // within 52.
    ChannelRequest(uint8_t bus, uint8_t channel, size_t gap, const uint8_t* body, size_t n)
        : length(static_cast<uint16_t>(2 + gap + n))
    {
        bytes[0] = bus;
        bytes[1] = channel;
        std::memcpy(bytes + 2 + gap, body, n);
    }

    uint8_t bytes[2 + 2 + kLargestBody] = {};
    uint16_t length;
};

/// A request of bus, channel, `gap` reserved bytes and a little-endian u32.
ChannelRequest WithWord(uint8_t bus, uint8_t channel, size_t gap, uint32_t word)
{
    uint8_t body[4];
    WriteLe32(body, word);
    return ChannelRequest(bus, channel, gap, body, sizeof body);
}

}  // namespace

uint8_t OvraCommLib::SendChannelWord(uint8_t bus, uint8_t channel, uint32_t word)
{
    // The send-word request has two reserved bytes before the word, 8 bytes in all. The write and
    // time-out requests have none, 6 bytes.
    const ChannelRequest request = WithWord(bus, channel, 2, word);
    return Exchange(kTypeChannelSendWord, request.bytes, request.length);
}

uint8_t OvraCommLib::WriteChannelWord(uint8_t bus, uint8_t channel, uint32_t word)
{
    const ChannelRequest request = WithWord(bus, channel, 0, word);
    return Exchange(kTypeChannelWrite, request.bytes, request.length);
}

uint8_t OvraCommLib::ReadChannelWord(uint8_t bus, uint8_t channel, uint32_t* wordOut)
{
    const uint8_t request[] = {bus, channel};
    const uint8_t result = Exchange(kTypeChannelRead, request, sizeof request);
    // The word is copied only on success, and under answerDataLock, because the dispatcher writes
    // channelWordRead on the receive thread.
    if (result == 0) {
        CriticalSectionLock lock(answerDataLock);
        *wordOut = channelWordRead;
    }
    return result;
}

uint8_t OvraCommLib::SetNodeRxTimeout(uint8_t bus, uint8_t channel, uint32_t timeout)
{
    const ChannelRequest request = WithWord(bus, channel, 0, timeout);
    return Exchange(kTypeNodeRxTimeout, request.bytes, request.length);
}

uint8_t OvraCommLib::CAN_SetNodeRxTimeout(uint32_t timeout)
{
    // Uses the channel stored by CAN_Open, which is 0xFF before any CAN_Open.
    return SetNodeRxTimeout(kBusCan, canChannel, timeout);
}

uint8_t OvraCommLib::CAN_Start(uint8_t bus)
{
    // Start and stop take the bus from the caller but the channel from CAN_Open.
    const uint8_t request[] = {bus, canChannel};
    return Exchange(kTypeCanStart, request, sizeof request);
}

uint8_t OvraCommLib::CAN_Stop(uint8_t bus)
{
    const uint8_t request[] = {bus, canChannel};
    return Exchange(kTypeCanStop, request, sizeof request);
}

uint8_t OvraCommLib::SetChannelConfigA(uint8_t bus, uint8_t channel, const uint8_t* block)
{
    const ChannelRequest request(bus, channel, 2, block, kConfigABlock);
    return Exchange(kTypeChannelConfigA, request.bytes, request.length);
}

uint8_t OvraCommLib::SetChannelConfigB(uint8_t bus, uint8_t channel, const uint8_t* block)
{
    const ChannelRequest request(bus, channel, 2, block, kConfigBBlock);
    return Exchange(kTypeChannelConfigB, request.bytes, request.length);
}

uint8_t OvraCommLib::SetChannelConfigC(uint8_t bus, uint8_t channel, const uint8_t* block)
{
    // Block C has no reserved bytes, unlike A and B, so its request is 2 + 44 = 46 bytes.
    const ChannelRequest request(bus, channel, 0, block, kConfigCBlock);
    return Exchange(kTypeChannelConfigC, request.bytes, request.length);
}
