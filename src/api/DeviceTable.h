#pragma once
// The table of device handles behind the exported device functions: one slot per handle, the
// lock that serialises opens, and the handle check with which every other call reaches a slot's
// device object.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "CommunicationLib.h"
#include "api/ExportBoundary.h"
#include "platform/CriticalSection.h"

namespace ovra::api {

constexpr int kHandleSlots = 127;
constexpr int kFirstHandle = 1;
constexpr int kLastHandle = 126;

/// Result of every exported device function given a handle that names no device object.
constexpr uint8_t kBadHandle = 6;

/// Result of an exported device function whose call threw inside the library: as for an
/// argument that cannot go to the device as given (the host texts that must be converted first
/// are where an allocation can fail).
constexpr uint8_t kCallFailed = 5;

/// One handle. A slot is free (inUse 0, lib null), in use (inUse 1, lib set) or left over from a
/// failed open (inUse 0, lib set: it passes the handle check and is offered to the next open).
struct tDeviceHandleSlot {
    uint8_t inUse = 0;
    CommunicationLib* lib = nullptr;

    // Calls inside `lib` and a close or replacement in progress: the object is destroyed only
    // once every call has left it, and no call gets in after `retiring` is set.
    std::mutex guard;
    std::condition_variable idle;
    uint32_t activeCalls = 0;
    bool retiring = false;
};

extern tDeviceHandleSlot g_deviceTable[kHandleSlots];

/// Taken only by the two opens, for the whole connect.
extern ovra::platform::CriticalSection g_openLock;

/// Creates the device object of a new connection, or returns null when it cannot be allocated.
using DeviceFactory = CommunicationLib* (*)();

/// Replaces the factory (tests use this to hand out mock devices); returns the previous one.
/// The default is GetOvraComm.
DeviceFactory SetDeviceFactory(DeviceFactory factory);
CommunicationLib* CreateDevice();

/// The handle check, held for the length of one call: while it is alive the slot's object
/// cannot be destroyed. Fails for handles outside 1 to 126, a slot without object, and a slot
/// whose close has begun.
class DeviceCall {
public:
    explicit DeviceCall(signed char handle);
    ~DeviceCall();
    DeviceCall(const DeviceCall&) = delete;
    DeviceCall& operator=(const DeviceCall&) = delete;

    explicit operator bool() const { return lib_ != nullptr; }
    CommunicationLib& device() const { return *lib_; }

private:
    tDeviceHandleSlot* slot_ = nullptr;
    CommunicationLib* lib_ = nullptr;
};

/// Runs `operation` on the handle's device object, or returns 6 (in the operation's own result
/// type) when the handle check fails, and 5 when the call throws.
template <typename Operation>
auto WithDevice(signed char handle, Operation operation)
{
    using Result = std::invoke_result_t<Operation, CommunicationLib&>;
    return Guarded(static_cast<Result>(kCallFailed), [&] {
        DeviceCall call(handle);
        if (!call) {
            return static_cast<Result>(kBadHandle);
        }
        return operation(call.device());
    });
}

// ---- slot changes: opens (under g_openLock) and closes ----

/// The first handle whose slot is not in use, or 0 when all are.
int FindFreeHandle();

/// Destroys the object a failed open left in the slot (after every call inside it has left)
/// and empties the slot; waits first for a close of that handle already under way.
void ClearLeftOver(int handle);

/// Stores a new object in an empty slot: in use after a successful open, left over otherwise.
void InstallDevice(int handle, CommunicationLib* lib, bool opened);

/// Starts closing a handle: from now on the handle check fails for it. Returns the slot's
/// object, or null when the handle fails the check (or another close has begun).
CommunicationLib* BeginClose(signed char handle);

/// Ends a close begun with BeginClose: waits until no call is inside the object, destroys it
/// and frees the slot.
void FinishClose(signed char handle);

}  // namespace ovra::api
