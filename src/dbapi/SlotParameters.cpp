// The slot block of a frame named by the host: where and how often the frame is sent, its
// length in words and its channels.

#include "OvraCommLib.h"
#include "dbapi/ChannelEnables.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"

namespace ovra::dbapi {

namespace {

using ovra::autosar::tAutoSarFrameInfo;
using ovra::autosar::tAutoSarPDUInfo;
using ovra::fibex::tFrameInfo;
using ovra::fibex::tPDUInstance;

constexpr uint8_t kDeviceAssignsBuffer = 0xFF;
constexpr uint32_t kModeOther = 1;  // a frame without PDU counts as this too

// What both kinds write alike.
struct SlotFacts {
    uint16_t slotId;
    uint16_t byteLength;
    uint8_t baseCycle;
    uint8_t cycleRepetition;
    uint32_t mode;  // 1 other, 2 event-controlled, 0 not triggered
};

void WriteSlot(const SlotFacts& facts, uint8_t option6, uint8_t option4, tFrSlotParam& slot)
{
    slot.bufferIndex = kDeviceAssignsBuffer;
    slot.slotId = facts.slotId;
    slot.option4 = option4;
    slot.option6 = option6;
    slot.payloadLength = static_cast<uint8_t>(facts.byteLength >> 1);  // whole 16-bit words
    slot.baseCycle = facts.baseCycle;
    slot.cycleRepetition = facts.cycleRepetition;
    slot.transmissionMode = facts.mode == kModeOther ? 1 : 0;
}

// The timing of the PDU of the frame's first PDU instance.
uint32_t ModeOf(const tFrameInfo& frame)
{
    if (frame.pduInstances.isEmpty()) {
        return kModeOther;
    }
    const tPDUInstance* first = frame.pduInstances.first();
    return first != nullptr && first->pdu != nullptr ? first->pdu->timingKind : 0;
}

uint32_t ModeOf(const tAutoSarFrameInfo& frame)
{
    if (frame.pdus.isEmpty()) {
        return kModeOther;
    }
    const tAutoSarPDUInfo* first = frame.pdus.first();
    return first != nullptr ? first->transmissionMode : 0;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

OVRA_API unsigned char OFr_Fibex_GetSlotParameter(const char* frameName, unsigned char option6,
                                                  unsigned char option4, tFrSlotParam* slot)
{
    const auto* db = OpenFibexDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    const tFrameInfo* frame = FindRecord(db->framesByName, frameName);
    if (frame == nullptr) {
        return kDbFrameNotFound;
    }
    WriteSlot({frame->slotId, frame->byteLength, frame->baseCycle, frame->cycleRepetition, ModeOf(*frame)},
              option6, option4, *slot);
    const ChannelEnables channels = EnablesOfCode(frame->channelMask);
    slot->channelA = channels.channelA;
    slot->channelB = channels.channelB;
    return kDbOk;
}

OVRA_API unsigned char OFr_AutoSar_GetSlotParameter(const char* frameName, unsigned char option6,
                                                    unsigned char option4, tFrSlotParam* slot)
{
    const auto* db = OpenAutoSarDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    const tAutoSarFrameInfo* frame = FindRecord(db->frames, frameName);
    if (frame == nullptr) {
        return kDbFrameNotFound;
    }
    WriteSlot({frame->slotId, frame->frameLength, frame->baseCycle, frame->cycleRepetition, ModeOf(*frame)},
              option6, option4, *slot);
    // Each channel byte says whether the frame uses that channel: a reused block never keeps
    // the channel of the frame it held before.
    slot->channelA = (frame->channel & 1u) != 0 ? 1 : 0;
    slot->channelB = (frame->channel & 2u) != 0 ? 1 : 0;
    return kDbOk;
}

}  // extern "C"
