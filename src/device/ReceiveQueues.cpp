// Taking, counting and clearing the received FlexRay and CAN records.
#include <atomic>

#include "device/OvraCommLib.h"

using ovra::platform::CriticalSection;
using ovra::platform::CriticalSectionLock;
using ovra::platform::Event;
using ovra::platform::WaitResult;

namespace {

/// Counts the receive calls inside the object, so its destructor can wait for them.
class ReceiveGuard {
public:
    explicit ReceiveGuard(std::atomic<int>& active) : active_(active) { ++active_; }
    ~ReceiveGuard() { --active_; }
    ReceiveGuard(const ReceiveGuard&) = delete;
    ReceiveGuard& operator=(const ReceiveGuard&) = delete;

private:
    std::atomic<int>& active_;
};

template <typename Record>
struct ReceiveSide {
    ovra::device::RecordQueue<Record>& queue;
    CriticalSection& lock;
    Event& event;
    const std::atomic<uint8_t>& open;
};

template <typename Record, typename Finish>
bool TakeOldest(ReceiveSide<Record>& side, Record* out, Finish finish)
{
    CriticalSectionLock lock(side.lock);
    if (!side.queue.Pop(*out))
        return false;
    finish(*out);
    return true;
}

/// 0 with a record, 2 when none came in time, 4 when the connection is (or becomes) closed.
/// The queue event is auto-reset and signalled once per record and once per close; a waiter
/// woken on a closed connection signals it again, so a close reaches every waiter in turn.
template <typename Record, typename Finish>
uint8_t Receive(ReceiveSide<Record> side, Record* out, uint32_t milliseconds, Finish finish)
{
    if (TakeOldest(side, out, finish))
        return 0;
    for (;;) {
        if (side.open.load() == 0)
            return 4;
        if (side.event.Wait(milliseconds) != WaitResult::Signalled)
            return 2;
        const bool took = TakeOldest(side, out, finish);
        if (side.open.load() == 0) {
            side.event.Set();
            return took ? 0 : 4;
        }
        if (took)
            return 0;
    }
}

}  // namespace

uint8_t OvraCommLib::Fr_Receive(tFrRxRecord* record, uint32_t milliseconds)
{
    ReceiveGuard guard(activeReceives_);
    return Receive(ReceiveSide<tFrRxRecord>{frRxQueue, frQueueLock, frQueueEvent, connectionOpen}, record,
                   milliseconds, [](tFrRxRecord& r) {
                       r.channelBits = static_cast<uint8_t>(((r.statusWord >> 7) & 1u) | (((r.statusWord >> 15) & 1u) << 1));
                   });
}

uint8_t OvraCommLib::CAN_Receive(tCanRxRecord* record, uint32_t milliseconds)
{
    ReceiveGuard guard(activeReceives_);
    return Receive(ReceiveSide<tCanRxRecord>{canRxQueue, canQueueLock, canQueueEvent, canOpen}, record, milliseconds,
                   [this](tCanRxRecord& r) { r.channel = canChannel; });
}

uint32_t OvraCommLib::Fr_framesAvailable()
{
    CriticalSectionLock lock(frQueueLock);
    return static_cast<uint32_t>(frRxQueue.Size());
}

uint8_t OvraCommLib::Fr_ClearRcvBuffer(uint8_t /*unused*/)
{
    CriticalSectionLock lock(frQueueLock);
    frRxQueue.Clear();
    return 0;
}

uint32_t OvraCommLib::CAN_framesAvailable()
{
    CriticalSectionLock lock(canQueueLock);
    return static_cast<uint32_t>(canRxQueue.Size());
}

uint8_t OvraCommLib::CAN_ClearRcvBuffer()
{
    CriticalSectionLock lock(canQueueLock);
    canRxQueue.Clear();
    return 0;
}
