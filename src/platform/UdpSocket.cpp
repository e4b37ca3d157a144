/*
 * Thin POSIX wrappers for IPv4 UDP: open, configure, bind, send, receive and close, taking
 * endpoints in host byte order and converting them with htonl/htons at the boundary. Single
 * receives go through recvfrom. Batched receives go through recvmmsg into a DatagramBatch, whose
 * hidden Slots preallocate one header, one buffer piece and one sender address per datagram. Both
 * receive paths retry after signal interruptions. Both report time-out, error, shutdown and
 * empty-only reads as -1.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace ovra::platform {
namespace {

sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

}  // namespace

int SocketStartup(uint16_t /*version*/)
{
    return 0;
}

SocketHandle SocketOpenUdp()
{
    // SOCK_CLOEXEC keeps the descriptor from leaking into processes started with exec.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd < 0 ? kNoSocket : fd;
}

bool SocketSetReceiveBuffer(SocketHandle socket, int bytes)
{
    return ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

// Example: 2500 ms becomes tv_sec 2 and tv_usec 500000. Zero means no time-out to SO_RCVTIMEO, so
// receives then block indefinitely.
bool SocketSetReceiveTimeout(SocketHandle socket, uint32_t milliseconds)
{
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(milliseconds / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0;
}

bool SocketSetBlocking(SocketHandle socket, bool blocking)
{
    // FIONBIO takes the inverse sense: a non-zero value makes the socket non-blocking.
    int nonBlocking = blocking ? 0 : 1;
    return ::ioctl(socket, FIONBIO, &nonBlocking) == 0;
}

bool SocketBind(SocketHandle socket, const Ipv4Endpoint& local)
{
    const sockaddr_in address = ToSockaddr(local);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

long SocketSendTo(SocketHandle socket, const Ipv4Endpoint& to, const void* bytes, size_t n)
{
    const sockaddr_in address = ToSockaddr(to);
    // MSG_NOSIGNAL turns a would-be SIGPIPE into an error return instead of a process signal.
    return ::sendto(socket, bytes, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                    sizeof address);
}

long SocketReceiveFrom(SocketHandle socket, void* buffer, size_t n, Ipv4Endpoint* from)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    long received;
    // A signal interrupting the wait restarts it rather than being reported as a failure.
    do {
        received = ::recvfrom(socket, buffer, n, 0, reinterpret_cast<sockaddr*>(&address), &length);
    } while (received < 0 && errno == EINTR);
    if (received <= 0)
        return -1;  // a shut-down socket reads 0 bytes: report it like an error
    if (from) {
        from->address = ntohl(address.sin_addr.s_addr);
        from->port = ntohs(address.sin_port);
    }
    return received;
}

// All datagrams share one contiguous byte block: slot i starts at i * bytesEach. The vectors are
// sized once here and never resized, so the pointers stored in the headers stay valid for the
// batch's life.
struct DatagramBatch::Slots {
    Slots(size_t count, size_t bytesEach)
        : bytesEach(bytesEach), bytes(count * bytesEach), headers(count), pieces(count), senders(count)
    {
        for (size_t i = 0; i < count; ++i) {
            pieces[i].iov_base = bytes.data() + i * bytesEach;
            pieces[i].iov_len = bytesEach;
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_name = &senders[i];
        }
    }

    size_t bytesEach;
    std::vector<uint8_t> bytes;
    std::vector<mmsghdr> headers;
    std::vector<iovec> pieces;
    std::vector<sockaddr_in> senders;
};

// A count of 0 is raised to 1 so recvmmsg always gets at least one header.
DatagramBatch::DatagramBatch(size_t count, size_t bytesEach)
    : slots_(std::make_unique<Slots>(count == 0 ? 1 : count, bytesEach))
{
}

DatagramBatch::~DatagramBatch() = default;

const uint8_t* DatagramBatch::Bytes(size_t i) const
{
    return slots_->bytes.data() + i * slots_->bytesEach;
}

// msg_len is zeroed before every receive, so slots past Count() read 0 after a receive.
size_t DatagramBatch::Size(size_t i) const
{
    return slots_->headers[i].msg_len;
}

// Only meaningful for i below Count(). Other slots hold whatever an earlier receive left.
Ipv4Endpoint DatagramBatch::From(size_t i) const
{
    const sockaddr_in& sender = slots_->senders[i];
    return {ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)};
}

long SocketReceiveBatch(SocketHandle socket, DatagramBatch& batch)
{
    DatagramBatch::Slots& slots = *batch.slots_;
    for (mmsghdr& header : slots.headers) {
        // msg_namelen is in-out and shrunk by each receive, so it must be reset before every call.
        header.msg_hdr.msg_namelen = sizeof(sockaddr_in);  // the system writes each sender's length
        header.msg_len = 0;
    }
    batch.received_ = 0;
    int received;
    do {
        // The first datagram is waited for (up to the receive time-out); the rest are only taken
        // if they are there already.
        received = ::recvmmsg(socket, slots.headers.data(), static_cast<unsigned>(slots.headers.size()),
                              MSG_WAITFORONE, nullptr);
    } while (received < 0 && errno == EINTR);
    // Zero datagrams and a failure are both reported as -1, and Count() stays 0.
    if (received <= 0)
        return -1;
    // A shut-down socket reads as empty datagrams: with nothing else, report it like an error.
    const auto end = slots.headers.begin() + received;
    // Example: two datagrams of sizes 0 and 12 count as 2. Two of size 0 give -1.
    if (std::all_of(slots.headers.begin(), end, [](const mmsghdr& header) { return header.msg_len == 0; }))
        return -1;
    batch.received_ = static_cast<size_t>(received);
    return received;
}

void SocketShutdown(SocketHandle socket)
{
    // SHUT_RD only, so the socket can still send while blocked receivers return.
    if (socket != kNoSocket)
        ::shutdown(socket, SHUT_RD);
}

void SocketClose(SocketHandle& socket)
{
    if (socket == kNoSocket)
        return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    // The caller's handle is reset so a second close does nothing.
    socket = kNoSocket;
}

std::optional<uint32_t> ParseIpv4(const char* text)
{
    in_addr address{};
    if (text == nullptr || ::inet_aton(text, &address) == 0)
        return std::nullopt;
    return ntohl(address.s_addr);
}

}  // namespace ovra::platform
