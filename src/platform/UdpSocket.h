#pragma once
// The UDP calls the device connection needs, over the system's sockets. Addresses are IPv4 in
// host byte order; ports are plain numbers.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ovra::platform {

using SocketHandle = int;
/// A value no open socket ever has; every closed or never-opened socket holds it.
constexpr SocketHandle kNoSocket = -1;

struct Ipv4Endpoint {
    uint32_t address = 0;  // host byte order
    uint16_t port = 0;
};

/// Socket library start-up; nothing to do here, always 0 (success).
int SocketStartup(uint16_t version);

/// A new IPv4 UDP socket, or kNoSocket.
SocketHandle SocketOpenUdp();
bool SocketSetReceiveBuffer(SocketHandle socket, int bytes);
bool SocketSetReceiveTimeout(SocketHandle socket, uint32_t milliseconds);
bool SocketSetBlocking(SocketHandle socket, bool blocking);
/// Binds to a local endpoint (used by test peers; the library lets the system choose).
bool SocketBind(SocketHandle socket, const Ipv4Endpoint& local);

/// Sends one datagram; the byte count sent, or -1.
long SocketSendTo(SocketHandle socket, const Ipv4Endpoint& to, const void* bytes, size_t n);
/// Receives one datagram into `buffer`; the byte count, or -1 on time-out, error or shutdown.
/// `from` (if given) receives the sender's endpoint.
long SocketReceiveFrom(SocketHandle socket, void* buffer, size_t n, Ipv4Endpoint* from);

/// Ends receiving: a receive blocked on the socket returns at once, and so does every later one.
/// The descriptor stays, and the socket can still send.
void SocketShutdown(SocketHandle socket);
/// Wakes any blocked receive, releases the descriptor and sets `socket` to kNoSocket.
/// Does nothing for kNoSocket.
void SocketClose(SocketHandle& socket);

/// Parses a dotted IPv4 address text (the classic inet_addr forms); nothing for other text.
std::optional<uint32_t> ParseIpv4(const char* text);

}  // namespace ovra::platform
