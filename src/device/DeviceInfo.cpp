// Device information and software version.
#include <cstring>

#include "device/OvraCommLib.h"

uint8_t OvraCommLib::GetDeviceInfo(tDeviceInfo* /*info*/)
{
    return 3;
}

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
