#pragma once
// Looking into the table of device handles from tests.

#include <mutex>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"

namespace ovra::test {

/// Closes every handle (in use or left over from a failed open) without a word to the device,
/// so that the next test starts from an empty table.
inline void CloseEveryHandle()
{
    for (int handle = api::kFirstHandle; handle <= api::kLastHandle; ++handle) {
        OCAN_Close_Wrapper(static_cast<signed char>(handle));
    }
}

/// The number of calls now inside the device object of a handle.
inline uint32_t CallsInside(int handle)
{
    api::tDeviceHandleSlot& slot = api::g_deviceTable[handle];
    std::lock_guard<std::mutex> held(slot.guard);
    return slot.activeCalls;
}

/// The device object of a handle (null when none).
inline CommunicationLib* DeviceOf(int handle)
{
    api::tDeviceHandleSlot& slot = api::g_deviceTable[handle];
    std::lock_guard<std::mutex> held(slot.guard);
    return slot.lib;
}

}  // namespace ovra::test
