/*
 * Runs the fake device on two threads that share one mutex. The receive thread records each
 * datagram, decodes its frames and answers them; the send thread delivers answers scripted as late
 * once they fall due. Answer uses a queued script for the type before its standing one, and
 * otherwise the default, and builds the payload from the type's default answer unless the script
 * is custom. Every send goes to the peer learned from the most recent datagram, so nothing can be
 * pushed before the library has sent something. The destructor stops both threads before it closes
 * the sockets.
 */
#include "support/FakeDevice.h"

#include <stdexcept>

#include "support/TestAddresses.h"

namespace ovra::test {
namespace {

constexpr uint16_t kDevicePort = 5055;
constexpr uint32_t kReceiveTimeoutMs = 200;
constexpr size_t kMaxDatagram = 65536;

}  // namespace

FakeDevice::FakeDevice() : FakeDevice(CurrentTestName()) {}

FakeDevice::FakeDevice(const std::string& key) : key_(key)
{
    // The address is picked from the test's key, so devices of tests running in parallel do not
    // collide.
    socket_ = BindInRange(AddressRange::Device, key_, kDevicePort, address_);
    if (socket_ == platform::kNoSocket)
        throw std::runtime_error("fake device: no free loopback address");
    addressText_ = DottedAddress(address_);
    // The time-out makes each receive return now and then, so the loop gets to see stopping_.
    platform::SocketSetReceiveTimeout(socket_, kReceiveTimeoutMs);
    receiver_ = std::thread([this] { ReceiveLoop(); });
    sender_ = std::thread([this] { SendLoop(); });
}

FakeDevice::~FakeDevice()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    sendWake_.notify_all();
    // Shutting the socket down also wakes a receive that is blocked, so the join below does not
    // wait for the time-out.
    platform::SocketShutdown(socket_);
    receiver_.join();
    sender_.join();
    platform::SocketClose(socket_);
    platform::SocketClose(strangerAddress_);
    platform::SocketClose(strangerPort_);
}

void FakeDevice::ReceiveLoop()
{
    std::vector<uint8_t> buffer(kMaxDatagram);
    for (;;) {
        platform::Ipv4Endpoint from;
        const long n = platform::SocketReceiveFrom(socket_, buffer.data(), buffer.size(), &from);
        std::vector<wire::Frame> frames;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A datagram that arrives while stopping is dropped unanswered.
            if (stopping_)
                return;
            if (n <= 0)
                continue;
            // A datagram from another endpoint resets the decoder, so a partial frame left by the
            // earlier peer cannot merge with new bytes.
            if (!hasPeer_ || from.address != peer_.address || from.port != peer_.port)
                decoder_ = wire::Decoder();  // a new connection starts a new byte stream
            hasPeer_ = true;
            peer_ = from;
            const auto now = Clock::now();
            datagrams_.push_back({wire::Bytes(buffer.begin(), buffer.begin() + n), now});
            frames = decoder_.Feed(buffer.data(), static_cast<size_t>(n));
            for (const wire::Frame& frame : frames)
                frames_.push_back({frame, now});
        }
        // Answers are sent outside the lock, since Answer and SendFrom take the mutex themselves.
        for (const wire::Frame& frame : frames)
            Answer(frame);
    }
}

void FakeDevice::SendLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (late_.empty()) {
            sendWake_.wait(lock);
            continue;
        }
        // The multimap is ordered by due time, so the first entry is the next answer due; a new
        // earlier entry wakes the wait through notify_all.
        const auto due = late_.begin()->first;
        if (Clock::now() < due) {
            sendWake_.wait_until(lock, due);
            continue;
        }
        wire::Bytes bytes = std::move(late_.begin()->second);
        late_.erase(late_.begin());
        // The lock is released while sending so that receiving and recording are not held up.
        lock.unlock();
        SendFrom(socket_, bytes);
        lock.lock();
    }
}

void FakeDevice::Answer(const wire::Frame& request)
{
    Script script;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A queued script is used once and removed; a standing script stays in place for later
        // requests.
        auto queued = queued_.find(request.type);
        if (queued != queued_.end() && !queued->second.empty()) {
            script = std::move(queued->second.front());
            queued->second.pop_front();
        } else if (auto set = scripts_.find(request.type); set != scripts_.end()) {
            script = set->second;
        }
    }
    using Kind = Script::Kind;
    if (script.kind == Kind::Silent)
        return;
    wire::Bytes payload;
    if (script.kind == Kind::Custom) {
        payload = script.payload;
    } else {
        const DefaultAnswer* answer = FindDefaultAnswer(request.type);
        // Types without a default answer get nothing, whatever the script, unless it is custom.
        if (answer == nullptr)
            return;
        payload = answer->build(request.payload);
        // A status offset beyond the payload leaves the payload as built.
        if ((script.kind == Kind::Status || script.kind == Kind::Late) && answer->statusOffset < payload.size())
            payload[answer->statusOffset] = script.status;
        // A length at or beyond the payload's size leaves it whole.
        if (script.kind == Kind::Short && script.length < payload.size())
            payload.resize(script.length);
    }
    wire::Bytes bytes = Encode(request.type, payload);
    if (script.kind == Kind::Late) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The encoded frame gets its id now, so late answers keep the ids they were given even
            // if they go out in a different order.
            late_.emplace(Clock::now() + milliseconds(script.delayMs), std::move(bytes));
        }
        sendWake_.notify_all();
        return;
    }
    SendFrom(socket_, bytes);
}

void FakeDevice::SetScript(uint8_t type, Script script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[type] = std::move(script);
}

void FakeDevice::QueueScript(uint8_t type, Script script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    queued_[type].push_back(std::move(script));
}

wire::Bytes FakeDevice::Encode(uint8_t type, const wire::Bytes& payload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return wire::Encode(nextId_++, type, payload);
}

bool FakeDevice::SendFrame(uint8_t type, const wire::Bytes& payload)
{
    return SendDatagram(Encode(type, payload));
}

bool FakeDevice::SendDatagram(const wire::Bytes& bytes)
{
    return SendFrom(socket_, bytes);
}

bool FakeDevice::SendDatagramAs(Stranger stranger, const wire::Bytes& bytes)
{
    return SendFrom(StrangerSocket(stranger), bytes);
}

bool FakeDevice::SendFrom(platform::SocketHandle socket, const wire::Bytes& bytes)
{
    platform::Ipv4Endpoint peer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With no peer yet, or no stranger socket, the send reports failure instead of sending.
        if (!hasPeer_ || socket == platform::kNoSocket)
            return false;
        peer = peer_;
    }
    return platform::SocketSendTo(socket, peer, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
}

platform::SocketHandle FakeDevice::StrangerSocket(Stranger stranger)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stranger == Stranger::OtherAddress) {
        if (strangerAddress_ == platform::kNoSocket) {
            uint32_t address = 0;
            // The chosen address is not needed; only the socket is kept, bound to a different
            // loopback address on the device's port.
            strangerAddress_ = BindInRange(AddressRange::Stranger, key_, kDevicePort, address);
        }
        return strangerAddress_;
    }
    if (strangerPort_ == platform::kNoSocket) {
        strangerPort_ = platform::SocketOpenUdp();
        // Port 0 lets the system pick a free port on the device's own address.
        if (!platform::SocketBind(strangerPort_, {address_, 0}))
            platform::SocketClose(strangerPort_);
    }
    return strangerPort_;
}

std::vector<FakeDevice::Datagram> FakeDevice::Datagrams() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return datagrams_;
}

std::vector<FakeDevice::Received> FakeDevice::Frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<FakeDevice::Received> FakeDevice::FramesOfType(uint8_t type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Received> out;
    for (const Received& received : frames_)
        if (received.frame.type == type)
            out.push_back(received);
    return out;
}

size_t FakeDevice::CountOfType(uint8_t type) const
{
    return FramesOfType(type).size();
}

void FakeDevice::ClearRecords()
{
    std::lock_guard<std::mutex> lock(mutex_);
    datagrams_.clear();
    frames_.clear();
}

bool FakeDevice::HasPeer() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hasPeer_;
}

bool FakeDevice::WaitFor(const std::function<bool()>& condition, milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        // The condition is checked once more at the deadline, so a change just before it still
        // counts.
        if (Clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}

bool FakeDevice::WaitForFrames(uint8_t type, size_t count, milliseconds timeout) const
{
    return WaitFor([&] { return CountOfType(type) >= count; }, timeout);
}

}  // namespace ovra::test
