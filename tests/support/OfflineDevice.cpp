/*
 * Connects an OvraCommLib to a link context whose outgoing datagrams come back to this harness
 * rather than to a socket. The static Sink finds the harness through a file-wide map from context
 * to harness. Take records each datagram and the frames decoded from it, and for each frame type
 * with a registered answer it then feeds that answer to the object's dispatcher on the sending
 * thread. Recordings and answers share one mutex.
 */
#include "support/OfflineDevice.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace ovra::test {
namespace {

std::mutex registryMutex;
std::map<const link::LinkContext*, OfflineDevice*> registry;

}  // namespace

OfflineDevice::OfflineDevice() : device_(new OvraCommLib)
{
    device_->link = link::LinkCreate(1);
    if (device_->link == nullptr)
        throw std::bad_alloc();
    device_->link->owner = device_;
    device_->link->datagramSink = &OfflineDevice::Sink;
    std::lock_guard<std::mutex> lock(registryMutex);
    registry[device_->link] = this;
}

OfflineDevice::~OfflineDevice()
{
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        registry.erase(device_->link);
    }
    delete device_;  // frees the link context
}

void OfflineDevice::Sink(link::LinkContext* context, const uint8_t* bytes, size_t n)
{
    OfflineDevice* self;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = registry.find(context);
        // A datagram for a context that the destructor has already erased is dropped instead of
        // reaching a harness that is going away.
        if (found == registry.end())
            return;
        self = found->second;
    }
    self->Take(bytes, n);
}

void OfflineDevice::Take(const uint8_t* bytes, size_t n)
{
    std::vector<std::pair<uint8_t, wire::Bytes>> replies;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        datagrams_.emplace_back(bytes, bytes + n);
        for (wire::Frame& frame : decoder_.Feed(bytes, n)) {
            const auto answer = answers_.find(frame.type);
            if (answer != answers_.end())
                replies.emplace_back(frame.type, answer->second);
            sent_.push_back(std::move(frame));
        }
    }
    // Replies go out after the lock is released. Dispatching may make the object send again, which
    // re-enters Take on this thread and would otherwise block on the same non-recursive mutex.
    for (const auto& [type, payload] : replies)
        Deliver(type, payload);
}

void OfflineDevice::Deliver(uint8_t type, const wire::Bytes& payload)
{
    // An exact-size copy, so that AddressSanitizer sees any read past the payload.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[payload.size()]);
    std::copy(payload.begin(), payload.end(), exact.get());
    link::LinkFrame frame{};
    frame.type = type;
    frame.data = exact.get();
    frame.length = static_cast<uint16_t>(payload.size());
    OvraCommLib::OnLinkFrame(device_->link, &frame);
}

void OfflineDevice::AnswerWith(uint8_t type, const wire::Bytes& payload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[type] = payload;
}

void OfflineDevice::StopAnswering(uint8_t type)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.erase(type);
}

std::vector<wire::Frame> OfflineDevice::Sent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

std::vector<wire::Bytes> OfflineDevice::Datagrams() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return datagrams_;
}

bool OfflineDevice::WaitForSent(size_t count, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls every millisecond because nothing signals a new frame; the check after the loop still
    // succeeds for frames that arrived during the last sleep.
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (sent_.size() >= count)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_.size() >= count;
}

}  // namespace ovra::test
