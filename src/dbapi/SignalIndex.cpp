/*
 * Builds lookup tables from frame names to numbers, from slot and cycle to frame number, and from
 * frame number and signal name to a coding. AddFrame must run for every frame before AddSchedule,
 * which resolves names to numbers only once. Decode walks header, then schedule, then signal
 * table, then DecodeField.
 */
#include "dbapi/SignalIndex.h"

#include "dbapi/DatabaseCodes.h"
#include "dbapi/SignalField.h"

#include <functional>

namespace ovra::dbapi {

namespace {

constexpr uint32_t kNoFrame = 0;

size_t ScheduleEntry(uint32_t slot, uint32_t cycle)
{
    // Slot-major layout: slot 2, cycle 5 is entry 2 × kCycles + 5.
    return static_cast<size_t>(slot) * SlotCycleTable::kCycles + cycle;
}

}  // namespace

size_t SignalIndex::KeyHash::operator()(const Key& key) const
{
    constexpr size_t kSpread = static_cast<size_t>(0x9E3779B97F4A7C15u);
    // The frame number is multiplied by a large odd constant before the XOR, so equal signal names
    // in different frames spread over different buckets.
    return std::hash<std::string_view>{}(key.signal) ^ (key.frame * kSpread);
}

void SignalIndex::Clear()
{
    frameNumbers_.clear();
    scheduled_.clear();
    signals_.clear();
}

uint32_t SignalIndex::AddFrame(std::string_view frame)
{
    // The next number is computed before insertion; a name already present keeps its first number,
    // and new names get 1, 2, 3 and so on.
    const auto number = static_cast<uint32_t>(frameNumbers_.size() + 1u);
    return frameNumbers_.try_emplace(frame, number).first->second;
}

void SignalIndex::AddSignal(uint32_t frame, std::string_view signal, const IndexedSignal& indexed)
{
    signals_.try_emplace(Key{frame, signal}, indexed);
}

void SignalIndex::AddSchedule(const SlotCycleTable& schedule)
{
    // ScheduleEntry(kSlots, 0) equals kSlots × kCycles, one entry for every slot and cycle, each
    // starting as no frame.
    scheduled_.assign(ScheduleEntry(SlotCycleTable::kSlots, 0), kNoFrame);
    for (uint32_t slot = 0; slot < SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle) {
            const std::string& name = schedule.At(slot, cycle);
            // Empty names are skipped, and names never numbered by AddFrame leave their entry at
            // 0.
            const auto number = name.empty() ? frameNumbers_.end() : frameNumbers_.find(name);
            if (number != frameNumbers_.end()) {
                scheduled_[ScheduleEntry(slot, cycle)] = number->second;
            }
        }
    }
}

uint8_t SignalIndex::Decode(const tFrRxHeader& header, const uint8_t* payload, const char* signal,
                            float* value) const
{
    const uint32_t slot = header.slotId;
    const uint32_t cycle = header.cycle;
    // An empty table means AddSchedule has not run since the last Clear, which also reports 17.
    if (slot >= SlotCycleTable::kSlots || cycle >= SlotCycleTable::kCycles || scheduled_.empty()) {
        return kDbFrameNotFound;
    }
    const uint32_t frame = scheduled_[ScheduleEntry(slot, cycle)];
    if (frame == kNoFrame) {
        return kDbFrameNotFound;
    }
    // The null test follows the frame lookup, so a null name in an unscheduled slot reports 17,
    // not 16.
    if (signal == nullptr) {
        return kDbNotApplicable;
    }
    const auto found = signals_.find(Key{frame, signal});
    if (found == signals_.end()) {
        return kDbNotApplicable;
    }
    const IndexedSignal& indexed = found->second;
    // A name entered with a nonzero status returns that code without touching the payload.
    if (indexed.status != kDbOk) {
        return indexed.status;
    }
    return DecodeField(indexed.coding, payload, ReceivedPayloadBytes(header), value);
}

}  // namespace ovra::dbapi
