// Device information and software version.
#include <cstring>

#include "device/OvraCommLib.h"

uint8_t OvraCommLib::GetDeviceInfo(tDeviceInfo* info)
{
    // Uses the longer device-info time-out. info is filled only on success, under answerDataLock,
    // because the receive thread writes deviceInfo.
    const uint8_t result = Exchange(ovra::device::kTypeDeviceInfo, nullptr, 0, kDeviceInfoTimeoutMs);
    if (result == 0) {
        ovra::platform::CriticalSectionLock lock(answerDataLock);
        std::memcpy(info, &deviceInfo, sizeof deviceInfo);
    }
    return result;
}

// Overwrites only the local copy; nothing is sent to the device.
uint8_t OvraCommLib::SetDeviceInfo(const tDeviceInfo* info)
{
    ovra::platform::CriticalSectionLock lock(answerDataLock);
    std::memcpy(&deviceInfo, info, sizeof deviceInfo);
    return 0;
}

uint8_t OvraCommLib::GetSoftwareVersion(uint32_t* version)
{
    *version = deviceVersion.load();
    return 0;
}
