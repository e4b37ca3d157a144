// Taking, counting and clearing the received FlexRay and CAN records.
#include "device/OvraCommLib.h"

uint32_t OvraCommLib::Fr_framesAvailable()
{
    ovra::platform::CriticalSectionLock lock(frQueueLock);
    return static_cast<uint32_t>(frRxQueue.Size());
}

uint8_t OvraCommLib::Fr_ClearRcvBuffer(uint8_t /*unused*/)
{
    ovra::platform::CriticalSectionLock lock(frQueueLock);
    frRxQueue.Clear();
    return 0;
}

uint8_t OvraCommLib::Fr_Receive(tFrRxRecord* /*record*/, uint32_t /*milliseconds*/)
{
    return 4;
}

uint8_t OvraCommLib::CAN_Receive(tCanRxRecord* /*record*/, uint32_t /*milliseconds*/)
{
    return 4;
}

uint32_t OvraCommLib::CAN_framesAvailable()
{
    ovra::platform::CriticalSectionLock lock(canQueueLock);
    return static_cast<uint32_t>(canRxQueue.Size());
}

uint8_t OvraCommLib::CAN_ClearRcvBuffer()
{
    ovra::platform::CriticalSectionLock lock(canQueueLock);
    canRxQueue.Clear();
    return 0;
}
