// The periodic tick: ages the receiver's inter-byte time-out and the reply-handler timers.

#include "link/LinkRelease.h"

namespace ovra::link {
namespace {

void AgeIdleTicks(LinkContext* context)
{
    // Saturates at the stall limit. Compare-and-swap so a byte received meanwhile (which resets
    // the count to 0) is never overwritten with the old count plus one.
    uint16_t idle = context->idleTicks.load();
    while (idle < kStallTicks &&
           !context->idleTicks.compare_exchange_weak(idle, static_cast<uint16_t>(idle + 1))) {
    }
}

void AgeReplyHandlers(LinkContext* context)
{
    for (size_t i = 0; i < context->pendingCount; ++i) {
        LinkPendingSlot& slot = context->pending[i];
        if (slot.handler == nullptr || slot.ticksLeft == 0)
            continue;  // a handler registered with 0 ticks never expires
        if (--slot.ticksLeft == 0)
            LinkReleasePending(context, i);
    }
}

}  // namespace

void LinkTick(LinkContext* context)
{
    AgeIdleTicks(context);
    AgeReplyHandlers(context);
}

}  // namespace ovra::link
