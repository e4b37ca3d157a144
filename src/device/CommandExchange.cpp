// The one request/answer exchange every command uses.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::Exchange(uint8_t type, const uint8_t* payload, uint16_t length, uint32_t timeoutMs)
{
    if (!SendCommand(type, payload, length))
        return 3;
    return AwaitAnswer(type, timeoutMs);
}

bool OvraCommLib::SendCommand(uint8_t /*type*/, const uint8_t* /*payload*/, uint16_t /*length*/)
{
    return false;
}

uint8_t OvraCommLib::AwaitAnswer(uint8_t /*type*/, uint32_t /*timeoutMs*/)
{
    return 2;
}

bool OvraCommLib::SendUnanswered(uint8_t /*type*/, const uint8_t* /*payload*/, uint16_t /*length*/)
{
    return false;
}
