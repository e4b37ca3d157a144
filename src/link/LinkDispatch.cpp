// Hands a received frame to the handlers: reply handlers by id, then type handlers, then
// catch-alls. The first non-zero result ends the dispatch.

#include "link/LinkRelease.h"

namespace ovra::link {
namespace {

constexpr uint32_t kNotTaken = 0;
constexpr uint32_t kTakenRestart = 2;
constexpr uint32_t kTakenRelease = 3;

bool OfferToReplyHandlers(LinkContext* context, LinkFrame* frame)
{
    for (size_t i = 0; i < context->pendingCount; ++i) {
        LinkPendingSlot& slot = context->pending[i];
        // Free slots inside pendingCount are skipped, as are slots waiting for other ids.
        if (slot.handler == nullptr || slot.id != frame->id)
            continue;
        // The slot's user values are lent to the handler through the frame.
        frame->user1 = slot.user1;
        frame->user2 = slot.user2;
        const uint32_t result = slot.handler(context, frame);
        // Written back whatever the result, so a handler can change its slot's values even when it
        // declines.
        slot.user1 = frame->user1;
        slot.user2 = frame->user2;
        // A declined frame goes on to any later slot waiting for the same id.
        if (result == kNotTaken)
            continue;
        if (result == kTakenRestart) {
            // The timer goes back to its start value.
            slot.ticksLeft = slot.reloadTicks;
        } else if (result == kTakenRelease) {
            // Zeroed before release so LinkReleasePending sends no notice for a frame that was
            // taken.
            slot.user1 = 0;  // taken: no time-out notice
            slot.user2 = 0;
            LinkReleasePending(context, i);
        }
        // Any other non-zero result keeps the slot and its timer as they are.
        return true;
    }
    return false;
}

bool OfferToTypeHandlers(LinkContext* context, LinkFrame* frame)
{
    for (size_t i = 0; i < context->typeHandlerCount; ++i) {
        const LinkTypeHandlerSlot& slot = context->typeHandlers[i];
        if (slot.handler == nullptr || slot.type != frame->type)
            continue;
        const uint32_t result = slot.handler(context, frame);
        if (result == kNotTaken)
            continue;
        // Only 3 frees the slot; 2 counts as taken here, with no timer to restart.
        if (result == kTakenRelease)
            LinkReleaseTypeHandler(context, i);
        return true;
    }
    return false;
}

bool OfferToCatchAlls(LinkContext* context, LinkFrame* frame)
{
    for (size_t i = 0; i < context->catchAllCount; ++i) {
        const LinkHandler handler = context->catchAll[i];
        if (handler == nullptr)
            continue;
        const uint32_t result = handler(context, frame);
        if (result == kNotTaken)
            continue;
        if (result == kTakenRelease)
            LinkReleaseCatchAll(context, i);
        return true;
    }
    return false;
}

}  // namespace

void LinkDispatchFrame(LinkContext* context)
{
    LinkFrame frame;
    LinkFrameClear(&frame);
    frame.id = context->rxId;
    frame.type = context->rxType;
    // Points into the receive buffer, which later bytes overwrite, so a handler must copy any data
    // it keeps.
    frame.data = context->rxPayload;
    frame.length = context->rxLength;

    if (OfferToReplyHandlers(context, &frame))
        return;
    // Drops user values left in the frame by reply handlers that declined it.
    frame.user1 = 0;
    frame.user2 = 0;
    if (OfferToTypeHandlers(context, &frame))
        return;
    OfferToCatchAlls(context, &frame);  // a frame nobody takes is dropped
}

}  // namespace ovra::link
