/*
 * Keeps one slot per handle and keeps each device object alive while calls use it. A DeviceCall
 * counts itself into the slot's activeCalls under the slot's guard. A close first sets retiring
 * with BeginClose, which turns away new calls. FinishClose then waits on idle until activeCalls
 * reaches zero, and deletes the object only after releasing the guard. Opens are serialised by
 * g_openLock and call FindFreeHandle, ClearLeftOver, then InstallDevice.
 */
#include "api/DeviceTable.h"

#include <atomic>

namespace ovra::api {

// Index 0 is never used: handles run from 1 to 126.
tDeviceHandleSlot g_deviceTable[kHandleSlots];
ovra::platform::CriticalSection g_openLock;

namespace {

// Atomic so that SetDeviceFactory can swap the factory while an open calls CreateDevice.
std::atomic<DeviceFactory> g_deviceFactory{&GetOvraComm};

tDeviceHandleSlot* SlotOf(int handle)
{
    // Rejects 0, negative handles and 127, the only value above 126 that a signed char handle can
    // hold.
    if (handle < kFirstHandle || handle > kLastHandle) {
        return nullptr;
    }
    return &g_deviceTable[handle];
}

/// With the slot's guard held and `retiring` set: waits until no call is inside the object,
/// then empties the slot and hands the object back for destruction outside the guard.
CommunicationLib* EmptyWhenIdle(tDeviceHandleSlot& slot, std::unique_lock<std::mutex>& held)
{
    slot.idle.wait(held, [&] { return slot.activeCalls == 0; });
    CommunicationLib* lib = slot.lib;
    slot.lib = nullptr;
    slot.inUse = 0;
    slot.retiring = false;
    // Wakes ClearLeftOver, which waits for retiring to clear.
    slot.idle.notify_all();
    return lib;
}

}  // namespace

DeviceFactory SetDeviceFactory(DeviceFactory factory)
{
    return g_deviceFactory.exchange(factory);
}

CommunicationLib* CreateDevice()
{
    return g_deviceFactory.load()();
}

DeviceCall::DeviceCall(signed char handle)
{
    tDeviceHandleSlot* slot = SlotOf(handle);
    if (slot == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> held(slot->guard);
    // On failure slot_ and lib_ stay null, so the call tests false and the destructor does
    // nothing.
    if (slot->lib == nullptr || slot->retiring) {
        return;
    }
    ++slot->activeCalls;
    slot_ = slot;
    lib_ = slot->lib;
}

DeviceCall::~DeviceCall()
{
    if (slot_ == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> held(slot_->guard);
    // Only the last call to leave wakes the waiters in EmptyWhenIdle.
    if (--slot_->activeCalls == 0) {
        slot_->idle.notify_all();
    }
}

int FindFreeHandle()
{
    for (int handle = kFirstHandle; handle <= kLastHandle; ++handle) {
        tDeviceHandleSlot& slot = g_deviceTable[handle];
        std::lock_guard<std::mutex> held(slot.guard);
        // Left-over slots count as free here; ClearLeftOver empties them before they are reused.
        if (slot.inUse == 0) {
            return handle;
        }
    }
    return 0;
}

void ClearLeftOver(int handle)
{
    tDeviceHandleSlot& slot = *SlotOf(handle);
    std::unique_lock<std::mutex> held(slot.guard);
    slot.idle.wait(held, [&] { return !slot.retiring; });
    if (slot.lib == nullptr) {
        return;
    }
    slot.retiring = true;
    CommunicationLib* leftOver = EmptyWhenIdle(slot, held);
    held.unlock();
    delete leftOver;
}

void InstallDevice(int handle, CommunicationLib* lib, bool opened)
{
    tDeviceHandleSlot& slot = *SlotOf(handle);
    std::lock_guard<std::mutex> held(slot.guard);
    slot.lib = lib;
    slot.inUse = opened ? 1 : 0;
}

CommunicationLib* BeginClose(signed char handle)
{
    tDeviceHandleSlot* slot = SlotOf(handle);
    if (slot == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> held(slot->guard);
    if (slot->lib == nullptr || slot->retiring) {
        return nullptr;
    }
    slot->retiring = true;
    return slot->lib;
}

void FinishClose(signed char handle)
{
    tDeviceHandleSlot& slot = *SlotOf(handle);
    std::unique_lock<std::mutex> held(slot.guard);
    CommunicationLib* lib = EmptyWhenIdle(slot, held);
    held.unlock();
    delete lib;
}

}  // namespace ovra::api
