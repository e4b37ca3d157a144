// Everything a device sends, handed over as the receive thread hands it: a device object with
// its link context and answer dispatcher (no socket, no threads) gets the input as datagrams,
// and the records it queues are taken as a host takes them.
//
// Input: byte 0 is the datagram size the rest is cut into (0: 1500, the most the receive thread
// reads at once). Byte 1: bits 0-3 the link ticks after each datagram (10 or more drop a frame
// cut between two datagrams), bit 4 set turns FlexRay upload off, bit 5 set takes the queued
// records after every datagram instead of at the end. The rest is the byte stream.
#include "FuzzHarnesses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "device/OvraCommLib.h"

namespace {

constexpr size_t kLargestDatagram = 1500;
constexpr uint8_t kTicksMask = 0x0F;
constexpr uint8_t kFrUploadOff = 0x10;
constexpr uint8_t kTakeAfterEachDatagram = 0x20;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "link receiver: %s\n", what);
    std::abort();
}

// A record never claims more data than it holds.
void TakeRecords(OvraCommLib& device)
{
    tFrRxRecord fr;
    while (device.Fr_Receive(&fr, 0) == 0) {
        if (fr.payloadLength > sizeof fr.data / 2 || fr.channelBits > 3)
            Fail("a FlexRay record claims more than it holds");
    }
    tCanRxRecord can;
    while (device.CAN_Receive(&can, 0) == 0) {
        if (can.dataLength > sizeof can.data)
            Fail("a CAN record claims more than it holds");
    }
}

void SendNothing(ovra::link::LinkContext*, const uint8_t*, size_t) {}

}  // namespace

int FuzzLinkReceiver(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t datagram = data[0] == 0 ? kLargestDatagram : data[0];
    const unsigned ticks = data[1] & kTicksMask;
    const bool takeEachTime = (data[1] & kTakeAfterEachDatagram) != 0;

    auto device = std::make_unique<OvraCommLib>();
    device->link = ovra::link::LinkCreate(1);
    if (device->link == nullptr)
        return 0;
    device->link->owner = device.get();
    device->link->datagramSink = &SendNothing;
    ovra::link::LinkAddCatchAllHandler(device->link, &OvraCommLib::OnLinkFrame);
    device->frUploadOn = (data[1] & kFrUploadOff) == 0 ? 1 : 0;
    device->connectionOpen = 1;
    device->canOpen = 1;

    for (size_t at = 2; at < size;) {
        const size_t n = std::min(datagram, size - at);
        ovra::link::LinkReceiveBytes(device->link, data + at, n);
        at += n;
        for (unsigned t = 0; t < ticks; ++t)
            ovra::link::LinkTick(device->link);
        if (takeEachTime)
            TakeRecords(*device);
    }
    TakeRecords(*device);
    if (device->nwVectorLength > sizeof device->nwVector)
        Fail("the network-management vector claims more than it holds");
    return 0;
}
