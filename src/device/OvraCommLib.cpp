#include "device/OvraCommLib.h"

#include "platform/Sleep.h"

OvraCommLib::OvraCommLib()
{
    for (auto& status : answerStatus)
        status.store(ovra::device::kNoAnswer);
}

OvraCommLib::~OvraCommLib()
{
    // Wake every receive still waiting on this object, stop the workers of an opened or
    // half-opened connection, and free nothing before the last receive has left.
    connectionOpen = 0;
    canOpen = 0;
    frQueueEvent.Set();
    canQueueEvent.Set();
    StopWorkers();
    while (activeReceives_.load() != 0)
        ovra::platform::SleepMs(1);
}
