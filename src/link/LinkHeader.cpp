// The 8-byte frame header and the frame-id numbering.

#include "link/Link.h"

namespace ovra::link {
namespace {

constexpr uint16_t kIdCounterMask = 0x7FFF;
constexpr uint16_t kRoleIdBit = 0x8000;

uint16_t NextId(LinkContext* context)
{
    uint16_t id = context->idCounter & kIdCounterMask;
    ++context->idCounter;  // wraps from 0xFFFF to 0
    if (context->role != 0)
        id |= kRoleIdBit;
    return id;
}

void PutByte(uint8_t*& out, uint16_t& crc, uint8_t byte)
{
    *out++ = byte;
    crc = LinkCrcUpdate(crc, byte);
}

void PutWord(uint8_t*& out, uint16_t& crc, uint16_t word)
{
    PutByte(out, crc, static_cast<uint8_t>(word >> 8));
    PutByte(out, crc, static_cast<uint8_t>(word));
}

}  // namespace

void LinkBuildHeader(LinkContext* context, uint8_t* out, LinkFrame* frame)
{
    if (frame->idGiven == 0)
        frame->id = NextId(context);  // written back: a reply handler is keyed by it

    uint16_t crc = LinkCrcInit();
    PutByte(out, crc, kSyncByte);
    PutWord(out, crc, frame->id);
    PutWord(out, crc, frame->length);
    PutByte(out, crc, frame->type);
    crc = LinkCrcFinal(crc);
    out[0] = static_cast<uint8_t>(crc >> 8);  // high byte first, like the other header fields
    out[1] = static_cast<uint8_t>(crc);
}

}  // namespace ovra::link
