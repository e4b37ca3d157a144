#pragma once
// Test support for the link layer: a context whose datagrams are captured instead of sent, and
// a frame encoder for feeding the receiver.

#include "link/Link.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra::test {

using Bytes = std::vector<uint8_t>;

class CapturedLink {
public:
    explicit CapturedLink(uint32_t role = 1);
    ~CapturedLink();
    CapturedLink(const CapturedLink&) = delete;
    CapturedLink& operator=(const CapturedLink&) = delete;

    link::LinkContext* context() const { return context_; }
    const std::vector<Bytes>& datagrams() const { return datagrams_; }
    std::vector<size_t> Sizes() const;
    /// Every captured byte, datagrams joined in order.
    Bytes Stream() const;
    void Clear() { datagrams_.clear(); }

private:
    static void Sink(link::LinkContext* context, const uint8_t* bytes, size_t n);

    link::LinkContext* context_;
    std::vector<Bytes> datagrams_;
};

/// An owner with a send lock, an address text and a port, as the device object provides them.
class TestLinkOwner : public link::LinkOwner {
public:
    explicit TestLinkOwner(std::string address = "127.0.0.1", uint16_t port = 5055)
        : address_(std::move(address)), port_(port) {}
    platform::CriticalSection& LinkSendLock() override { return lock_; }
    const char* LinkDeviceAddress() const override { return address_.c_str(); }
    uint16_t LinkDevicePort() const override { return port_; }

private:
    platform::CriticalSection lock_;
    std::string address_;
    uint16_t port_;
};

/// The wire bytes of one frame with the given id, type and payload.
Bytes EncodeFrame(uint16_t id, uint8_t type, const Bytes& payload);

/// `n` bytes counting up from `first` (wrapping), for payloads whose bytes differ.
Bytes CountingBytes(size_t n, uint8_t first = 0);

}  // namespace ovra::test
