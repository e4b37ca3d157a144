// The slot block of a frame named by the host: where and how often the frame is sent, its
// length in words and its channels.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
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

// The values of a frame that its slot block takes.
struct SlotFacts {
    uint16_t slotId;
    uint16_t byteLength;
    uint8_t baseCycle;
    uint8_t cycleRepetition;
    uint32_t mode;  // 1 other, 2 event-controlled, 0 not triggered
};

// The timing of the PDU of the frame's first PDU instance.
SlotFacts FactsOf(const tFrameInfo& frame)
{
    uint32_t mode = kModeOther;
    if (!frame.pduInstances.isEmpty()) {
        const tPDUInstance* first = frame.pduInstances.first();
        mode = first != nullptr && first->pdu != nullptr ? first->pdu->timingKind : 0;
    }
    return {frame.slotId, frame.byteLength, frame.baseCycle, frame.cycleRepetition, mode};
}

// The transmission mode of the frame's first PDU.
SlotFacts FactsOf(const tAutoSarFrameInfo& frame)
{
    uint32_t mode = kModeOther;
    if (!frame.pdus.isEmpty()) {
        const tAutoSarPDUInfo* first = frame.pdus.first();
        mode = first != nullptr ? first->transmissionMode : 0;
    }
    return {frame.slotId, frame.frameLength, frame.baseCycle, frame.cycleRepetition, mode};
}

ChannelEnables ChannelsOf(const tFrameInfo& frame)
{
    return EnablesOfCode(frame.channelMask);
}

// Each channel byte says whether the frame uses that channel: a reused block never keeps the
// channel of the frame it held before.
ChannelEnables ChannelsOf(const tAutoSarFrameInfo& frame)
{
    return {static_cast<uint8_t>((frame.channel & 1u) != 0 ? 1 : 0),
            static_cast<uint8_t>((frame.channel & 2u) != 0 ? 1 : 0)};
}

template <typename Frame>
uint8_t WriteSlot(const Frame* frame, uint8_t option6, uint8_t option4, tFrSlotParam& slot)
{
    if (frame == nullptr) {
        return kDbFrameNotFound;
    }
    const SlotFacts facts = FactsOf(*frame);
    const ChannelEnables channels = ChannelsOf(*frame);
    slot.bufferIndex = kDeviceAssignsBuffer;
    slot.slotId = facts.slotId;
    slot.option4 = option4;
    slot.option6 = option6;
    slot.payloadLength = static_cast<uint8_t>(facts.byteLength >> 1);  // whole 16-bit words
    slot.baseCycle = facts.baseCycle;
    slot.cycleRepetition = facts.cycleRepetition;
    slot.transmissionMode = facts.mode == kModeOther ? 1 : 0;
    slot.channelA = channels.channelA;
    slot.channelB = channels.channelB;
    return kDbOk;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;
using ovra::api::Guarded;

extern "C" {

OVRA_API unsigned char OFr_Fibex_GetSlotParameter(const char* frameName, unsigned char option6,
                                                  unsigned char option4, tFrSlotParam* slot)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenFibexDatabase();
        return db == nullptr ? kDbNotOpen
                             : WriteSlot(FindRecord(db->framesByName, frameName), option6, option4, *slot);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetSlotParameter(const char* frameName, unsigned char option6,
                                                    unsigned char option4, tFrSlotParam* slot)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenAutoSarDatabase();
        return db == nullptr ? kDbNotOpen : WriteSlot(FindRecord(db->frames, frameName), option6, option4, *slot);
    });
}

}  // extern "C"
