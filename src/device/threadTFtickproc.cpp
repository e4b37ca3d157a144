/*
 * Calls LinkTick on the owner's link every kTickMs. It stops when the wake event fires early or
 * running drops to 0, then marks itself finished.
 */
#include "device/threadTFtickproc.h"

#include "device/OvraCommLib.h"

void threadTFtickproc::run()
{
    ovra::link::LinkContext* const link = owner->link;
    while (wakeEvent.Wait(kTickMs) == ovra::platform::WaitResult::TimedOut && running.load() != 0)
        ovra::link::LinkTick(link);
    MarkFinished();
}
