// The receiver: rebuilds frames from the incoming byte stream, checks both CRCs and dispatches
// good frames. A frame that fails a check is dropped and hunting resumes with the next byte.
// LinkReceiveByte is the receiver's definition, one byte at a time; LinkReceiveBytes gives the
// same result for any run of bytes, taking the hunt for a sync byte and a frame's payload as
// runs instead of byte by byte.

#include <algorithm>
#include <cstring>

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

// Resets the stall clock for bytes that came now and returns the ticks it had counted. The count
// is shared with the tick thread: a steady stream, which finds it at 0, leaves it unwritten.
uint16_t TakeIdleTicks(LinkContext* context)
{
    if (context->idleTicks.load(std::memory_order_relaxed) == 0)
        return 0;
    return context->idleTicks.exchange(0);
}

// A frame whose next byte comes only after a stall is given up.
void DropStalledFrame(LinkContext* context)
{
    if (TakeIdleTicks(context) >= kStallTicks && context->rxState != kRxHunt)
        Enter(context, kRxHunt);
}

// One byte in the current state.
void Step(LinkContext* context, uint8_t byte)
{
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

// Hunting: the bytes before the next sync byte are skipped at once. Returns how many.
size_t SkipToSync(const uint8_t* bytes, size_t n)
{
    const void* sync = std::memchr(bytes, kSyncByte, n);
    return sync ? static_cast<size_t>(static_cast<const uint8_t*>(sync) - bytes) : n;
}

// As many payload bytes as the frame still lacks and the run holds, stored and fed to the CRC in
// one pass (a payload over the limit is only counted). Returns how many were taken.
size_t TakePayloadRun(LinkContext* context, const uint8_t* bytes, size_t n)
{
    const size_t take = std::min<size_t>(n, context->rxLength - context->rxCount);
    if (context->rxOverflow == 0)
        context->rxCrc = LinkCrcCopy(context->rxCrc, bytes, context->rxPayload + context->rxCount, take);
    context->rxCount = static_cast<uint16_t>(context->rxCount + take);
    if (context->rxCount == context->rxLength) {
        Enter(context, kRxPayloadCrc);
        context->rxCrcReceived = 0;
    }
    return take;
}

}  // namespace

void LinkReceiveByte(LinkContext* context, uint8_t byte)
{
    DropStalledFrame(context);
    Step(context, byte);
}

void LinkReceiveBytes(LinkContext* context, const uint8_t* bytes, size_t n)
{
    if (n == 0)
        return;
    DropStalledFrame(context);
    size_t at = 0;
    while (at < n) {
        switch (context->rxState) {
        case kRxHunt:
            at += SkipToSync(bytes + at, n - at);
            if (at < n)
                Step(context, bytes[at++]);
            break;
        case kRxPayload:
            at += TakePayloadRun(context, bytes + at, n - at);
            break;
        default:
            Step(context, bytes[at++]);
            break;
        }
    }
    // Ticks counted while these bytes were handled are no stall: the last byte came with them.
    TakeIdleTicks(context);
}

}  // namespace ovra::link
