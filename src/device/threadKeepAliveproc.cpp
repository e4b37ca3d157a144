#include "device/threadKeepAliveproc.h"

#include "device/OvraCommLib.h"

void threadKeepAliveproc::run()
{
    ovra::link::LinkContext* const link = owner->link;
    while (wakeEvent.Wait(kPeriodMs) == ovra::platform::WaitResult::TimedOut && running.load() != 0) {
        // Only a whole period without any frame sent calls for a keep-alive.
        if (link->sentFlag.exchange(0) == 0) {
            ovra::link::LinkSendLocked(link, ovra::device::kTypeKeepAlive, nullptr, 0, nullptr, 0);
            link->sentFlag = 0;
        }
    }
    MarkFinished();
}
