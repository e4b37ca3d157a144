// The one request/answer exchange every command uses.
#include "device/OvraCommLib.h"

using ovra::device::AnswerSlot;
using ovra::device::kNoAnswer;
using ovra::platform::WaitResult;

uint8_t OvraCommLib::Exchange(uint8_t type, const uint8_t* payload, uint16_t length, uint32_t timeoutMs)
{
    if (!SendCommand(type, payload, length))
        return 3;
    return AwaitAnswer(type, timeoutMs);
}

bool OvraCommLib::SendCommand(uint8_t type, const uint8_t* payload, uint16_t length)
{
    const int slot = AnswerSlot(type);
    if (slot < 0)
        return false;
    answerStatus[slot].store(kNoAnswer);
    // An answer that came after an earlier wait had given up must not end this one.
    answerEvents[slot].Reset();
    return SendUnanswered(type, payload, length);
}

uint8_t OvraCommLib::AwaitAnswer(uint8_t type, uint32_t timeoutMs)
{
    const int slot = AnswerSlot(type);
    if (slot < 0 || answerEvents[slot].Wait(timeoutMs) != WaitResult::Signalled)
        return 2;
    return answerStatus[slot].load() == 0 ? 0 : 1;
}

bool OvraCommLib::SendUnanswered(uint8_t type, const uint8_t* payload, uint16_t length)
{
    return ovra::link::LinkSendLocked(link, type, payload, length, nullptr, kCommandTicks);
}
