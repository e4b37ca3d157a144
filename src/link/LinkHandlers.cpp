// The three handler tables: reply handlers by frame id, handlers by frame type, catch-alls.

#include "link/LinkRelease.h"

namespace ovra::link {
namespace {

// A table's count is one past the highest slot filled so far.
void RaiseCount(uint8_t& count, size_t slot)
{
    // Example: filling slot 3 when the count is 2 makes it 4; filling slot 1 leaves 4.
    if (count < slot + 1)
        count = static_cast<uint8_t>(slot + 1);
}

void LowerCount(uint8_t& count, size_t slot)
{
    // Only freeing the top slot lowers the count, and then by one: freeing slot 3 of 4 gives 3,
    // freeing slot 1 leaves 4, and the free slots below stay in range and are skipped by the null
    // checks.
    if (count == slot + 1)
        --count;
}

// First slot in use awaiting `id`, or kPendingSlots.
size_t FindPending(const LinkContext* context, uint16_t id)
{
    // Searching stops at the count, since no slot at or above it is in use.
    for (size_t i = 0; i < context->pendingCount; ++i) {
        const LinkPendingSlot& slot = context->pending[i];
        if (slot.handler != nullptr && slot.id == id)
            return i;
    }
    // kPendingSlots is never a valid index, so it serves as not found.
    return kPendingSlots;
}

}  // namespace

void LinkReleasePending(LinkContext* context, size_t slot)
{
    LinkPendingSlot& entry = context->pending[slot];
    // A slot that still holds user values calls its handler once more with a frame carrying only
    // those values (id 0, no data) so it can let them go.
    if (entry.user1 != 0 || entry.user2 != 0) {
        LinkFrame notice;
        LinkFrameClear(&notice);
        notice.user1 = entry.user1;
        notice.user2 = entry.user2;
        entry.handler(context, &notice);  // result ignored
    }
    // A zeroed slot has a null handler, which marks it free.
    entry = LinkPendingSlot{};
    LowerCount(context->pendingCount, slot);
}

void LinkReleaseTypeHandler(LinkContext* context, size_t slot)
{
    context->typeHandlers[slot] = LinkTypeHandlerSlot{};
    LowerCount(context->typeHandlerCount, slot);
}

void LinkReleaseCatchAll(LinkContext* context, size_t slot)
{
    context->catchAll[slot] = nullptr;
    LowerCount(context->catchAllCount, slot);
}

bool LinkAddPending(LinkContext* context, const LinkFrame* frame, LinkHandler handler, uint16_t ticks)
{
    // The whole table is searched, not just up to the count, to reuse the first free slot; false
    // when all 20 are busy.
    for (size_t i = 0; i < kPendingSlots; ++i) {
        LinkPendingSlot& slot = context->pending[i];
        if (slot.handler != nullptr)
            continue;
        // Keyed by the frame's id, so that id must already be final, as LinkBuildHeader makes it.
        slot.id = frame->id;
        slot.handler = handler;
        slot.ticksLeft = ticks;
        // Kept apart from ticksLeft so a restart can reload the start value.
        slot.reloadTicks = ticks;
        slot.user1 = frame->user1;
        slot.user2 = frame->user2;
        RaiseCount(context->pendingCount, i);
        return true;
    }
    return false;
}

bool LinkCancelPending(LinkContext* context, uint16_t id)
{
    const size_t slot = FindPending(context, id);
    if (slot == kPendingSlots)
        return false;
    // Cancelling runs the same release, notice included, as a taken frame or a time-out.
    LinkReleasePending(context, slot);
    return true;
}

bool LinkRestartPending(LinkContext* context, uint16_t id)
{
    const size_t slot = FindPending(context, id);
    if (slot == kPendingSlots)
        return false;
    // The timer starts over from its first value; the handler and user values stay.
    context->pending[slot].ticksLeft = context->pending[slot].reloadTicks;
    return true;
}

bool LinkAddTypeHandler(LinkContext* context, uint8_t type, LinkHandler handler)
{
    // Several handlers may share a type; the one in the lowest slot is offered frames first.
    for (size_t i = 0; i < kTypeHandlerSlots; ++i) {
        LinkTypeHandlerSlot& slot = context->typeHandlers[i];
        if (slot.handler != nullptr)
            continue;
        slot.type = type;
        slot.handler = handler;
        RaiseCount(context->typeHandlerCount, i);
        return true;
    }
    return false;
}

bool LinkRemoveTypeHandler(LinkContext* context, uint8_t type)
{
    // Removes only the first handler of that type, the one frames reach first.
    for (size_t i = 0; i < context->typeHandlerCount; ++i) {
        const LinkTypeHandlerSlot& slot = context->typeHandlers[i];
        if (slot.handler != nullptr && slot.type == type) {
            LinkReleaseTypeHandler(context, i);
            return true;
        }
    }
    return false;
}

bool LinkAddCatchAllHandler(LinkContext* context, LinkHandler handler)
{
    for (size_t i = 0; i < kCatchAllSlots; ++i) {
        if (context->catchAll[i] != nullptr)
            continue;
        context->catchAll[i] = handler;
        RaiseCount(context->catchAllCount, i);
        return true;
    }
    return false;
}

bool LinkRemoveCatchAllHandler(LinkContext* context, LinkHandler handler)
{
    for (size_t i = 0; i < context->catchAllCount; ++i) {
        // Removes only the lowest slot holding that handler; a handler added twice stays once.
        if (context->catchAll[i] != nullptr && context->catchAll[i] == handler) {
            LinkReleaseCatchAll(context, i);
            return true;
        }
    }
    return false;
}

}  // namespace ovra::link
