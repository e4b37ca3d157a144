// Convenience senders over LinkSendFrame. None takes the owner's send lock.

#include "link/Link.h"

namespace ovra::link {

// Passing no handler means LinkBeginFrame registers no reply slot. If the frame has a length but
// no data, only the header is staged and the link stays locked until the caller streams the
// payload with LinkWrite and ends it with LinkFlush.
bool LinkSend(LinkContext* context, LinkFrame* frame)
{
    return LinkSendFrame(context, frame, nullptr, 0);
}

// The frame lives on this stack, so it must not outlive the call. A non-null `data` is copied into
// the transmit buffer before the call returns.
bool LinkSendType(LinkContext* context, uint8_t type, const uint8_t* data, uint16_t length)
{
    LinkFrame frame;
    LinkFrameClear(&frame);
    frame.type = type;
    frame.data = data;
    frame.length = length;
    return LinkSend(context, &frame);
}

bool LinkSendWithHandler(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks)
{
    return LinkSendFrame(context, frame, handler, ticks);
}

// `idGiven` is set on the caller's frame itself and stays set after the call.
bool LinkSendReply(LinkContext* context, LinkFrame* frame)
{
    frame->idGiven = 1;
    return LinkSend(context, frame);
}

// Clearing `data` with a non-zero length stages only the header and keeps the link locked, so
// LinkWrite and LinkFlush must follow. With length 0 the frame goes out whole.
bool LinkSendNoData(LinkContext* context, LinkFrame* frame)
{
    frame->data = nullptr;
    return LinkSend(context, frame);
}

bool LinkSendTypeEmpty(LinkContext* context, uint8_t type, uint16_t length)
{
    return LinkSendType(context, type, nullptr, length);
}

// The owner's send lock is held only for the duration of LinkSendLocked.
bool LinkSendLockedEmpty(LinkContext* context, uint8_t type, uint16_t length, LinkHandler handler,
                         uint16_t ticks)
{
    return LinkSendLocked(context, type, nullptr, length, handler, ticks);
}

bool LinkSendWithHandlerNoData(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks)
{
    frame->data = nullptr;
    return LinkSendWithHandler(context, frame, handler, ticks);
}

bool LinkSendReplyNoData(LinkContext* context, LinkFrame* frame)
{
    frame->data = nullptr;
    return LinkSendReply(context, frame);
}

}  // namespace ovra::link
