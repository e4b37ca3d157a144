#pragma once
// A device on loopback for the library to talk to. It listens on its own address at port 5055
// (see TestAddresses.h: unique per test, so tests run in parallel), records every datagram and
// frame it receives, answers each command type by a script, and pushes frames, uploads and raw
// bytes of its own. It has its own frame codec (WireCodec.h), not the library's.
//
// Answers: each type has a default answer (FakeDeviceDefaults.cpp: payload builder and status
// position); SetScript changes how a type is answered from now on, QueueScript changes only the
// next request(s) of that type. Types without a default are not answered.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/UdpSocket.h"
#include "support/WireCodec.h"

namespace ovra::test {

using wire::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// How the fake device answers one request.
struct Script {
    enum class Kind { Default, Status, Silent, Late, Short, Custom };
    Kind kind = Kind::Default;
    uint8_t status = 0;      // Status and Late: the status byte at the type's position
    uint32_t delayMs = 0;    // Late: answer this much later
    size_t length = 0;       // Short: only the first `length` bytes of the default answer
    wire::Bytes payload;     // Custom: exactly this payload

    static Script Default() { return {}; }
    static Script WithStatus(uint8_t status) { return {Kind::Status, status, 0, 0, {}}; }
    static Script Silent() { return {Kind::Silent, 0, 0, 0, {}}; }
    static Script Late(uint32_t delayMs, uint8_t status = 0) { return {Kind::Late, status, delayMs, 0, {}}; }
    static Script Short(size_t length) { return {Kind::Short, 0, 0, length, {}}; }
    static Script Custom(wire::Bytes payload) { return {Kind::Custom, 0, 0, 0, std::move(payload)}; }
};

/// A type's default answer: its payload built from the request, and where its status byte is.
struct DefaultAnswer {
    uint8_t type;
    size_t statusOffset;
    wire::Bytes (*build)(const wire::Bytes& request);
};
/// The default answer of a type, or null when the fake does not answer that type by default.
const DefaultAnswer* FindDefaultAnswer(uint8_t type);

/// Software version in the fake's default device information.
inline constexpr uint32_t kFakeSoftwareVersion = 0x01020304;
/// Buffer index the fake assigns to a slot record that asks for any (0xFF).
inline constexpr uint8_t kFakeAssignedBuffer = 0x17;

class FakeDevice {
public:
    struct Datagram {
        wire::Bytes bytes;
        Clock::time_point at;
    };
    struct Received {
        wire::Frame frame;
        Clock::time_point at;
    };
    /// Who else may send to the library: another loopback address on port 5055, or the
    /// device's own address on another port.
    enum class Stranger { OtherAddress, OtherPort };

    /// Binds to the address for the running test (aborts the test's set-up when none is free).
    FakeDevice();
    /// Binds starting from the place `key` hashes to (for a second device in one test).
    explicit FakeDevice(const std::string& key);
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    /// Dotted address to open the library with.
    const std::string& Address() const { return addressText_; }
    uint32_t AddressValue() const { return address_; }

    // ---- answering ----
    void SetScript(uint8_t type, Script script);
    /// The next request of `type` is answered by `script`; several queued scripts apply in turn.
    void QueueScript(uint8_t type, Script script);

    // ---- pushing (to the library's endpoint, known from its first datagram) ----
    /// Encodes one frame with the fake's next id; for composing raw datagrams.
    wire::Bytes Encode(uint8_t type, const wire::Bytes& payload);
    /// One frame in one datagram; false while the library has not sent anything yet.
    bool SendFrame(uint8_t type, const wire::Bytes& payload);
    /// Any bytes as one datagram.
    bool SendDatagram(const wire::Bytes& bytes);
    /// Any bytes as one datagram from a stranger.
    bool SendDatagramAs(Stranger stranger, const wire::Bytes& bytes);

    // ---- records ----
    std::vector<Datagram> Datagrams() const;
    std::vector<Received> Frames() const;
    std::vector<Received> FramesOfType(uint8_t type) const;
    size_t CountOfType(uint8_t type) const;
    void ClearRecords();
    bool HasPeer() const;

    /// Polls `condition` until it holds or `timeout` passes; returns its last value.
    static bool WaitFor(const std::function<bool()>& condition, milliseconds timeout = milliseconds(10000));
    bool WaitForFrames(uint8_t type, size_t count, milliseconds timeout = milliseconds(10000)) const;

private:
    void Bind(const std::string& key);
    void ReceiveLoop();
    void SendLoop();
    void Answer(const wire::Frame& request);
    bool SendFrom(platform::SocketHandle socket, const wire::Bytes& bytes);
    platform::SocketHandle StrangerSocket(Stranger stranger);

    std::string key_;
    uint32_t address_ = 0;
    std::string addressText_;
    platform::SocketHandle socket_ = platform::kNoSocket;
    platform::SocketHandle strangerAddress_ = platform::kNoSocket;
    platform::SocketHandle strangerPort_ = platform::kNoSocket;

    mutable std::mutex mutex_;
    std::condition_variable sendWake_;
    bool stopping_ = false;
    bool hasPeer_ = false;
    platform::Ipv4Endpoint peer_{};
    uint16_t nextId_ = 0;
    wire::Decoder decoder_;
    std::vector<Datagram> datagrams_;
    std::vector<Received> frames_;
    std::map<uint8_t, Script> scripts_;
    std::map<uint8_t, std::deque<Script>> queued_;
    std::multimap<Clock::time_point, wire::Bytes> late_;

    std::thread receiver_;
    std::thread sender_;
};

}  // namespace ovra::test
