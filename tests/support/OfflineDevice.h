#pragma once
// A device object driven without a network: its link context hands every datagram it sends to
// this harness, which records the frames (decoded with the test's own wire codec) and can
// answer them at once through the object's dispatcher. Good for request bytes and answer
// handling; use FakeDevice for anything that needs the worker threads or the socket.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "device/OvraCommLib.h"
#include "support/WireCodec.h"

namespace ovra::test {

class OfflineDevice {
public:
    /// An unopened object with a link context (ids from 0x8000) whose datagrams stay here.
    OfflineDevice();
    ~OfflineDevice();
    OfflineDevice(const OfflineDevice&) = delete;
    OfflineDevice& operator=(const OfflineDevice&) = delete;

    OvraCommLib& device() { return *device_; }
    OvraCommLib* operator->() { return device_; }

    /// Hands a frame to the object's dispatcher as if the device had sent it (payload copied to
    /// a buffer of exactly its size, so a read past it shows under AddressSanitizer).
    void Deliver(uint8_t type, const wire::Bytes& payload);

    /// From now on every request of `type` is answered at once with `payload` (before the
    /// command starts to wait). Without an answer set, requests stay unanswered.
    void AnswerWith(uint8_t type, const wire::Bytes& payload);
    void StopAnswering(uint8_t type);

    /// Frames sent so far, decoded, and the raw datagrams.
    std::vector<wire::Frame> Sent() const;
    std::vector<wire::Bytes> Datagrams() const;
    /// Waits until at least `count` frames were sent; false on time-out.
    bool WaitForSent(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    static void Sink(link::LinkContext* context, const uint8_t* bytes, size_t n);
    void Take(const uint8_t* bytes, size_t n);

    OvraCommLib* device_;
    mutable std::mutex mutex_;
    wire::Decoder decoder_;
    std::vector<wire::Frame> sent_;
    std::vector<wire::Bytes> datagrams_;
    std::map<uint8_t, wire::Bytes> answers_;
};

}  // namespace ovra::test
