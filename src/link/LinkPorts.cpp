// The link layer's only contact with the platform: sending a datagram, and the frame lock hooks.

#include "link/Link.h"

namespace ovra::link {

void LinkSendDatagram(LinkContext* context, const uint8_t* bytes, size_t n)
{
    if (context->datagramSink != nullptr) {
        context->datagramSink(context, bytes, n);
        return;
    }
    LinkOwner* const owner = context->owner;
    if (owner == nullptr || context->socket == ovra::platform::kNoSocket)
        return;
    // Worked out again for every datagram: the owner's address may change between frames.
    const auto address = ovra::platform::ParseIpv4(owner->LinkDeviceAddress());
    if (!address)
        return;  // never fall back to a broadcast or any-address destination
    ovra::platform::SocketSendTo(context->socket, {*address, owner->LinkDevicePort()}, bytes, n);
}

bool LinkLock(LinkContext*)
{
    return true;  // the owner's send lock already serialises senders
}

void LinkUnlock(LinkContext*) {}

}  // namespace ovra::link
