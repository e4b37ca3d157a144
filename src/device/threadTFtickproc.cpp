#include "device/threadTFtickproc.h"

#include "device/OvraCommLib.h"

threadTFtickproc::threadTFtickproc(OvraCommLib* owner_) : owner(owner_) {}

void threadTFtickproc::run()
{
    ovra::link::LinkContext* const link = owner->link;
    while (wakeEvent.Wait(kTickMs) == ovra::platform::WaitResult::TimedOut && running.load() != 0)
        ovra::link::LinkTick(link);
    finished.store(1, std::memory_order_release);
}
