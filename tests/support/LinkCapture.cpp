/*
 * Captures what a link context would send instead of sending it: each CapturedLink creates a
 * context, points its datagram sink at the static Sink, and registers its own vector under the
 * context pointer in a file-wide map, so Sink can find the vector from the context alone.
 * EncodeFrame relies on this to get one frame's wire bytes by sending it through a short-lived
 * capture.
 */
#include "support/LinkCapture.h"

#include <map>
#include <new>
#include <mutex>
#include <stdexcept>

namespace ovra::test {
namespace {

std::mutex registryMutex;
std::map<const link::LinkContext*, std::vector<Bytes>*> registry;

}  // namespace

CapturedLink::CapturedLink(uint32_t role) : context_(link::LinkCreate(role))
{
    if (context_ == nullptr)
        throw std::bad_alloc();
    context_->datagramSink = &CapturedLink::Sink;
    std::lock_guard<std::mutex> lock(registryMutex);
    registry[context_] = &datagrams_;
}

CapturedLink::~CapturedLink()
{
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        registry.erase(context_);
    }
    // The map entry is removed before the context is freed, so the map never keys on a freed
    // context.
    link::LinkFree(context_);
}

void CapturedLink::Sink(link::LinkContext* context, const uint8_t* bytes, size_t n)
{
    std::vector<Bytes>* target;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // at() throws std::out_of_range for a context that is not registered.
        target = registry.at(context);
    }
    target->emplace_back(bytes, bytes + n);
}

std::vector<size_t> CapturedLink::Sizes() const
{
    std::vector<size_t> sizes;
    for (const Bytes& datagram : datagrams_)
        sizes.push_back(datagram.size());
    return sizes;
}

Bytes CapturedLink::Stream() const
{
    Bytes all;
    for (const Bytes& datagram : datagrams_)
        all.insert(all.end(), datagram.begin(), datagram.end());
    return all;
}

Bytes EncodeFrame(uint16_t id, uint8_t type, const Bytes& payload)
{
    CapturedLink link;
    link::LinkFrame frame;
    link::LinkFrameClear(&frame);
    frame.id = id;
    frame.idGiven = 1;
    frame.type = type;
    frame.data = payload.data();
    frame.length = static_cast<uint16_t>(payload.size());
    if (!link::LinkSend(link.context(), &frame))
        throw std::runtime_error("frame not built");
    return link.Stream();
}

Bytes CountingBytes(size_t n, uint8_t first)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

}  // namespace ovra::test
