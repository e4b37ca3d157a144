// Everything the device sends arrives here, on the UDP receive thread.
#include "device/OvraCommLib.h"

uint32_t OvraCommLib::OnLinkFrame(ovra::link::LinkContext* /*context*/, ovra::link::LinkFrame* /*frame*/)
{
    return 1;
}

bool OvraCommLib::IsDeviceEndpoint(const ovra::platform::Ipv4Endpoint& from) const
{
    return from.address == deviceEndpoint_.address && from.port == deviceEndpoint_.port;
}
