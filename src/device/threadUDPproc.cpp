#include "device/threadUDPproc.h"

#include "device/OvraCommLib.h"

void threadUDPproc::run()
{
    constexpr size_t kDatagramBytes = 1500;
    uint8_t buffer[kDatagramBytes];
    ovra::link::LinkContext* const link = owner->link;
    while (running.load() != 0) {
        ovra::platform::Ipv4Endpoint from;
        const long n = ovra::platform::SocketReceiveFrom(link->socket, buffer, sizeof buffer, &from);
        // Only the device may speak: anyone else could forge answers or uploads.
        if (n > 0 && owner->IsDeviceEndpoint(from))
            ovra::link::LinkReceiveBytes(link, buffer, static_cast<size_t>(n));
    }
    MarkFinished();
}
