// The byte-wise receiver: rebuilds frames from the incoming byte stream, checks both CRCs and
// dispatches good frames. A frame that fails a check is dropped and hunting resumes with the
// next byte.

#include "link/Link.h"

namespace ovra::link {
namespace {

void Enter(LinkContext* context, LinkRxState state)
{
    context->rxState = state;
    context->rxCount = 0;
}

uint16_t ShiftIn(uint16_t value, uint8_t byte)
{
    return static_cast<uint16_t>((value << 8) | byte);
}

// A 2-byte header field fed to the header CRC; true once both bytes are in.
bool TakeHeaderWord(LinkContext* context, uint16_t& field, uint8_t byte)
{
    context->rxCrc = LinkCrcUpdate(context->rxCrc, byte);
    field = ShiftIn(field, byte);
    return ++context->rxCount == 2;
}

// A received CRC byte (not fed to the running CRC); true once both bytes are in.
bool TakeCrcByte(LinkContext* context, uint8_t byte)
{
    context->rxCrcReceived = ShiftIn(context->rxCrcReceived, byte);
    return ++context->rxCount == 2;
}

void LinkStartFrame(LinkContext* context)
{
    context->rxCrc = LinkCrcUpdate(LinkCrcInit(), kSyncByte);
    context->rxOverflow = 0;
    Enter(context, kRxId);
}

void OnHeaderCrcComplete(LinkContext* context)
{
    if (LinkCrcFinal(context->rxCrc) != context->rxCrcReceived) {
        Enter(context, kRxHunt);
    } else if (context->rxLength == 0) {
        LinkDispatchFrame(context);
        Enter(context, kRxHunt);
    } else {
        context->rxCrc = LinkCrcInit();
        // Too long for the buffer: read to its end, store nothing, drop it.
        context->rxOverflow = context->rxLength > kMaxRxPayload ? 1 : 0;
        Enter(context, kRxPayload);
    }
}

void OnPayloadByte(LinkContext* context, uint8_t byte)
{
    if (context->rxOverflow == 0) {
        context->rxCrc = LinkCrcUpdate(context->rxCrc, byte);
        context->rxPayload[context->rxCount] = byte;
    }
    if (++context->rxCount == context->rxLength) {
        Enter(context, kRxPayloadCrc);
        context->rxCrcReceived = 0;
    }
}

void OnPayloadCrcComplete(LinkContext* context)
{
    if (context->rxOverflow == 0 && LinkCrcFinal(context->rxCrc) == context->rxCrcReceived)
        LinkDispatchFrame(context);
    Enter(context, kRxHunt);
}

}  // namespace

void LinkReceiveByte(LinkContext* context, uint8_t byte)
{
    // A frame whose next byte comes only after a stall is given up.
    if (context->idleTicks.exchange(0) >= kStallTicks && context->rxState != kRxHunt)
        Enter(context, kRxHunt);

    switch (context->rxState) {
    case kRxHunt:
        if (byte == kSyncByte)
            LinkStartFrame(context);
        break;
    case kRxId:
        if (TakeHeaderWord(context, context->rxId, byte))
            Enter(context, kRxLength);
        break;
    case kRxLength:
        if (TakeHeaderWord(context, context->rxLength, byte))
            Enter(context, kRxType);
        break;
    case kRxType:
        context->rxCrc = LinkCrcUpdate(context->rxCrc, byte);
        context->rxType = byte;
        Enter(context, kRxHeaderCrc);
        context->rxCrcReceived = 0;
        break;
    case kRxHeaderCrc:
        if (TakeCrcByte(context, byte))
            OnHeaderCrcComplete(context);
        break;
    case kRxPayload:
        OnPayloadByte(context, byte);
        break;
    case kRxPayloadCrc:
        if (TakeCrcByte(context, byte))
            OnPayloadCrcComplete(context);
        break;
    default:  // not a state: start over
        Enter(context, kRxHunt);
        break;
    }
}

void LinkReceiveBytes(LinkContext* context, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        LinkReceiveByte(context, bytes[i]);
}

}  // namespace ovra::link
