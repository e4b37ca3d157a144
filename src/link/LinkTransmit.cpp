// Frame building into the transmit buffer and cutting into datagrams. A frame always starts a
// new datagram; full buffers go out as 1400-byte datagrams, and the payload CRC is never split.

#include "link/Link.h"

#include <algorithm>

namespace ovra::link {
namespace {

constexpr size_t kCrcSize = 2;

void SendBuffered(LinkContext* context)
{
    LinkSendDatagram(context, context->txBuffer, context->txUsed);
    context->txUsed = 0;
}

// Copies the bytes once, feeding each to the running payload CRC.
void LinkCopyPayload(LinkContext* context, const uint8_t* data, size_t n)
{
    uint8_t* out = context->txBuffer + context->txUsed;
    uint16_t crc = context->txCrc;
    for (size_t i = 0; i < n; ++i) {
        out[i] = data[i];
        crc = LinkCrcUpdate(crc, data[i]);
    }
    context->txCrc = crc;
    context->txUsed += static_cast<uint32_t>(n);
}

void LinkWriteCrc(LinkContext* context)
{
    const uint16_t crc = LinkCrcFinal(context->txCrc);
    context->txBuffer[context->txUsed++] = static_cast<uint8_t>(crc >> 8);
    context->txBuffer[context->txUsed++] = static_cast<uint8_t>(crc);
}

}  // namespace

bool LinkBeginFrame(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks)
{
    if (!LinkLock(context))
        return false;
    LinkBuildHeader(context, context->txBuffer, frame);
    context->txUsed = kHeaderSize;
    context->txLength = frame->length;
    if (handler != nullptr && !LinkAddPending(context, frame, handler, ticks)) {
        LinkUnlock(context);
        return false;
    }
    context->txCrc = LinkCrcInit();
    return true;
}

void LinkAppendPayload(LinkContext* context, const uint8_t* data, size_t n)
{
    while (n > 0) {
        const size_t chunk = std::min(kTxBufferSize - context->txUsed, n);
        LinkCopyPayload(context, data, chunk);
        data += chunk;
        n -= chunk;
        if (context->txUsed == kTxBufferSize)
            SendBuffered(context);
    }
}

void LinkEndFrame(LinkContext* context)
{
    if (context->txLength != 0) {
        if (kTxBufferSize - context->txUsed < kCrcSize)
            SendBuffered(context);
        LinkWriteCrc(context);
    }
    SendBuffered(context);
    LinkUnlock(context);
}

bool LinkSendFrame(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks)
{
    if (!LinkBeginFrame(context, frame, handler, ticks))
        return false;
    if (frame->length != 0 && frame->data == nullptr)
        return true;  // header staged; the caller streams the payload and flushes
    LinkAppendPayload(context, frame->data, frame->length);
    LinkEndFrame(context);
    return true;
}

bool LinkSendLocked(LinkContext* context, uint8_t type, const uint8_t* data, uint16_t length,
                    LinkHandler handler, uint16_t ticks)
{
    if (context == nullptr)
        return false;
    LinkFrame frame;
    LinkFrameClear(&frame);
    frame.type = type;
    frame.data = data;
    frame.length = length;

    LinkOwner* const owner = context->owner;
    if (owner == nullptr) {  // nothing to lock against and nowhere to send; still build it
        context->sentFlag.store(1);
        return LinkSendFrame(context, &frame, handler, ticks);
    }
    ovra::platform::CriticalSectionLock lock(owner->LinkSendLock());
    context->sentFlag.store(1);
    return LinkSendFrame(context, &frame, handler, ticks);
}

void LinkWrite(LinkContext* context, const uint8_t* data, size_t n)
{
    LinkAppendPayload(context, data, n);
}

void LinkFlush(LinkContext* context)
{
    LinkEndFrame(context);
}

}  // namespace ovra::link
