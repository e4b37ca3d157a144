#pragma once
// The UDP calls the device connection needs, over the system's sockets. Addresses are IPv4 in
// host byte order; ports are plain numbers.

#include <cstddef>
#include <cstdint>
#include <memory>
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

/// Room for the datagrams of one SocketReceiveBatch: up to `count` datagrams of up to
/// `bytesEach` bytes (a longer datagram is cut to that length, as SocketReceiveFrom cuts it).
class DatagramBatch {
public:
    DatagramBatch(size_t count, size_t bytesEach);
    ~DatagramBatch();
    DatagramBatch(const DatagramBatch&) = delete;
    DatagramBatch& operator=(const DatagramBatch&) = delete;

    /// The datagrams of the last receive, in arrival order; each has its own sender.
    size_t Count() const { return received_; }
    const uint8_t* Bytes(size_t i) const;
    size_t Size(size_t i) const;
    Ipv4Endpoint From(size_t i) const;

private:
    friend long SocketReceiveBatch(SocketHandle socket, DatagramBatch& batch);
    struct Slots;  // the system's message headers, kept out of this header
    std::unique_ptr<Slots> slots_;
    size_t received_ = 0;
};

/// Waits for a datagram as SocketReceiveFrom does, then takes those already waiting behind it,
/// as many as the batch has room for, in one call. The number of datagrams (an empty one among
/// others counts, with size 0), or -1 on time-out, error, shutdown or only empty datagrams.
long SocketReceiveBatch(SocketHandle socket, DatagramBatch& batch);

/// Ends receiving: a receive blocked on the socket returns at once, and so does every later one.
/// The descriptor stays, and the socket can still send.
void SocketShutdown(SocketHandle socket);
/// Wakes any blocked receive, releases the descriptor and sets `socket` to kNoSocket.
/// Does nothing for kNoSocket.
void SocketClose(SocketHandle& socket);

/// Parses a dotted IPv4 address text (the classic inet_addr forms); nothing for other text.
std::optional<uint32_t> ParseIpv4(const char* text);

}  // namespace ovra::platform
