// The complete FlexRay fixture loads whole: signals, PDUs, frames, channels, triggerings and
// the slot-by-cycle table as the file describes them.

#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovra::test;
using namespace ovra::fibex;

class FibexCompleteFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loaded_ = new LoadedFibex(LoadFibexFile(FixturePath("flexray_complete.xml")));
    }
    static void TearDownTestSuite()
    {
        delete loaded_;
        loaded_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(loaded_->code, 0u); }

    tFibexDatabase& db() const { return loaded_->db(); }

    static LoadedFibex* loaded_;
};

LoadedFibex* FibexCompleteFile::loaded_ = nullptr;

TEST_F(FibexCompleteFile, LoadsAsVersion31)
{
    EXPECT_EQ(loaded_->reader->database->version, 3u);
}

TEST_F(FibexCompleteFile, SignalsCarryCodingAndPlacement)
{
    const struct {
        const char* id;
        const char* name;
        const char* coding;
        const char* pdu;
        uint16_t bit;
        uint8_t highLow;
        double defaultValue;
    } cases[] = {
        {"SIG_TEMP", "CoolantTemp", "COD_TEMP", "PDU_ENGINE", 0, 0, static_cast<double>(0.1f)},
        {"SIG_TORQUE", "EngineTorque", "COD_TORQUE", "PDU_ENGINE", 23, 1, 0.0},
        {"SIG_GEAR", "Gear", "COD_GEAR", "PDU_GEARBOX", 4, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const tSignalInfo& signal = db().signals.at(c.id);
        EXPECT_EQ(signal.name, c.name);
        EXPECT_EQ(signal.coding, &db().codings.at(c.coding));
        EXPECT_EQ(signal.pduId, c.pdu);
        EXPECT_EQ(signal.bitPosition, c.bit);
        EXPECT_EQ(signal.isHighLowByteOrder, c.highLow);
        EXPECT_EQ(signal.defaultValue, c.defaultValue);
        EXPECT_EQ(db().signalsByName.at(c.name), &signal);
    }
    EXPECT_EQ(db().signals.at("SIG_TEMP").desc, "Coolant temperature");

    const tSignalInfo& update = db().signals.at("SIG_TEMP_UB");
    EXPECT_EQ(update.name, "CoolantTemp_UB");
    EXPECT_EQ(update.bitPosition, 8);
    EXPECT_EQ(update.coding, nullptr);
    EXPECT_EQ(db().signalsByName.at("CoolantTemp_UB"), &update);
    EXPECT_EQ(db().signals.size(), 4u);
}

TEST_F(FibexCompleteFile, PdusListTheirSignalInstances)
{
    const tPDUInfo& engine = db().pdus.at("PDU_ENGINE");
    EXPECT_EQ(engine.name, "EnginePdu");
    EXPECT_EQ(engine.desc, "Engine values");
    EXPECT_EQ(engine.byteLength, 8);
    EXPECT_EQ(engine.pduTypeName, "APPLICATION");
    EXPECT_EQ(engine.pduType, 1);
    EXPECT_EQ(engine.timingKind, 1);
    ASSERT_EQ(engine.signalInstances.size(), 2);
    EXPECT_EQ(engine.signalInstanceCount, 2);

    const tSignalInstance& temp = *engine.signalInstances[0];
    EXPECT_EQ(&temp, &db().signalInstances.at("SI_TEMP"));
    EXPECT_EQ(temp.signal, &db().signals.at("SIG_TEMP"));
    EXPECT_EQ(temp.signalUpdateBitPosition, 8);
    EXPECT_EQ(temp.updateBitSignal, &db().signals.at("SIG_TEMP_UB"));

    const tSignalInstance& torque = *engine.signalInstances[1];
    EXPECT_EQ(torque.desc, "Torque, Motorola order");
    EXPECT_EQ(torque.bitPosition, 23);
    EXPECT_EQ(torque.isHighLowByteOrder, 1);
    EXPECT_EQ(torque.signalUpdateBitPosition, 0xFFFF);
    EXPECT_EQ(torque.updateBitSignal, nullptr);

    const tPDUInfo& gearbox = db().pdus.at("PDU_GEARBOX");
    EXPECT_EQ(gearbox.byteLength, 4);
    EXPECT_EQ(gearbox.timingKind, 2);
    ASSERT_EQ(gearbox.signalInstances.size(), 1);
    EXPECT_EQ(gearbox.signalInstances[0]->signal, &db().signals.at("SIG_GEAR"));
    EXPECT_EQ(db().pdus.size(), 2u);
}

TEST_F(FibexCompleteFile, FramesCarryPduInstancesAndTheirSchedule)
{
    const struct {
        const char* id;
        const char* name;
        uint16_t bytes;
        uint16_t type;
        uint16_t slot;
        uint8_t base;
        uint8_t repetition;
        uint16_t channels;
        const char* pdu;  // nullptr: no PDU instance
    } cases[] = {
        {"FR_ENGINE", "EngineStatus", 16, 1, 5, 2, 4, 3, "PDU_ENGINE"},
        {"FR_GEARBOX", "GearboxStatus", 8, 1, 10, 1, 4, 1, "PDU_GEARBOX"},
        {"FR_DIAG", "DiagResponse", 8, 4, 20, 0, 1, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const tFrameInfo& frame = db().frames.at(c.id);
        EXPECT_EQ(frame.name, c.name);
        EXPECT_EQ(frame.byteLength, c.bytes);
        EXPECT_EQ(frame.frameType, c.type);
        EXPECT_EQ(frame.slotId, c.slot);
        EXPECT_EQ(frame.baseCycle, c.base);
        EXPECT_EQ(frame.cycleRepetition, c.repetition);
        EXPECT_EQ(frame.channelMask, c.channels);
        EXPECT_EQ(db().framesByName.at(c.name), &frame);
        ASSERT_EQ(frame.pduInstances.size(), c.pdu ? 1 : 0);
        EXPECT_EQ(frame.pduInstanceCount, c.pdu ? 1 : 0);
        if (c.pdu) {
            EXPECT_EQ(frame.pduInstances[0]->pdu, &db().pdus.at(c.pdu));
        }
    }
    EXPECT_EQ(db().frames.size(), 3u);

    const tPDUInstance& engine = db().pduInstances.at("PI_ENGINE");
    EXPECT_EQ(engine.bitPosition, 0);
    EXPECT_EQ(engine.pduUpdateBitPosition, 127);
    EXPECT_EQ(engine.isHighLowByteOrder, 0);
    const tPDUInstance& gearbox = db().pduInstances.at("PI_GEARBOX");
    EXPECT_EQ(gearbox.bitPosition, 32);
    EXPECT_EQ(gearbox.pduUpdateBitPosition, 0xFFFF);
    EXPECT_EQ(gearbox.isHighLowByteOrder, 1);
    EXPECT_EQ(gearbox.pduRef, "PDU_GEARBOX");
}

TEST_F(FibexCompleteFile, ChannelsHoldTheirTriggerings)
{
    const tChannelInfo& a = db().channels.at("CH_A");
    EXPECT_EQ(a.name, "ChannelA");
    EXPECT_EQ(a.desc, "FlexRay channel A");
    EXPECT_EQ(a.flexrayChannelName, "A");
    EXPECT_EQ(a.flexrayChannel, 1);
    EXPECT_EQ(a.channelNameFound, 1);
    ASSERT_EQ(a.pduTriggerings.size(), 2);
    EXPECT_EQ(a.pduTriggeringCount, 2);
    EXPECT_EQ(a.pduTriggerings[1], &db().pduTriggerings.at("PT_GEARBOX"));
    ASSERT_EQ(a.frameTriggerings.size(), 2);
    EXPECT_EQ(a.frameTriggerings[0], &db().frameTriggerings.at("FT_ENGINE_A"));
    EXPECT_EQ(a.frameTriggerings[1], &db().frameTriggerings.at("FT_GEARBOX"));

    const tChannelInfo& b = db().channels.at("CH_B");
    EXPECT_EQ(b.flexrayChannel, 2);
    EXPECT_EQ(b.pduTriggerings.size(), 1);
    ASSERT_EQ(b.frameTriggerings.size(), 2);
    EXPECT_EQ(b.frameTriggerings[0], &db().frameTriggerings.at("FT_ENGINE_B"));
    EXPECT_EQ(b.frameTriggerings[1], &db().frameTriggerings.at("FT_DIAG"));

    const tPDUTriggering& cyclic = db().pduTriggerings.at("PT_ENGINE_A");
    EXPECT_EQ(cyclic.timingKind, 1);
    EXPECT_EQ(cyclic.debounceTime, 0.0);
    EXPECT_EQ(cyclic.pdu, &db().pdus.at("PDU_ENGINE"));
    const tPDUTriggering& event = db().pduTriggerings.at("PT_GEARBOX");
    EXPECT_EQ(event.desc, "Sent on gear change");
    EXPECT_EQ(event.timingKind, 2);
    EXPECT_DOUBLE_EQ(event.debounceTime, 0.005);
    EXPECT_EQ(event.pduRef, "PDU_GEARBOX");
}

TEST_F(FibexCompleteFile, FrameTriggeringsCarryTimingIdentifierAndExtension)
{
    const struct {
        const char* id;
        const char* frame;
        uint16_t slot;
        uint16_t base;
        uint16_t repetition;
    } cases[] = {
        {"FT_ENGINE_A", "FR_ENGINE", 5, 0, 4},
        {"FT_ENGINE_B", "FR_ENGINE", 5, 2, 4},
        {"FT_GEARBOX", "FR_GEARBOX", 10, 1, 4},
        {"FT_DIAG", "FR_DIAG", 20, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const tFrameTriggering& triggering = db().frameTriggerings.at(c.id);
        EXPECT_EQ(triggering.frame, &db().frames.at(c.frame));
        EXPECT_EQ(triggering.slotId, c.slot);
        EXPECT_EQ(triggering.baseCycle, c.base);
        EXPECT_EQ(triggering.cycleRepetition, c.repetition);
    }
    EXPECT_EQ(db().frameTriggerings.at("FT_ENGINE_A").desc, "Engine status on A");
    const tFrameTriggering& gearbox = db().frameTriggerings.at("FT_GEARBOX");
    EXPECT_EQ(gearbox.identifierType, "fx:IDENTIFIER-VALUE-TYPE");
    EXPECT_EQ(gearbox.extendedAddressing, 1);
    EXPECT_EQ(gearbox.identifier, 291u);
    EXPECT_EQ(gearbox.niExtension, 1u);
    EXPECT_EQ(gearbox.applicationProtocol, "j1939");
    EXPECT_EQ(gearbox.isJ1939, 1);
    EXPECT_EQ(db().frameTriggerings.at("FT_DIAG").niExtension, 0u);
}

TEST_F(FibexCompleteFile, SlotTableRowsNameTheScheduledFrames)
{
    const ovra::SlotCycleTable& table = db().frameNameBySlotCycle;
    size_t named = 0;
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            named += table.At(slot, cycle).empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(named, 32u + 16u + 64u);
    for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        // Engine on A in cycles 0, 4, ... and on B in cycles 2, 6, ...
        EXPECT_EQ(table.At(5, cycle), cycle % 2 == 0 ? "EngineStatus" : "");
        EXPECT_EQ(table.At(10, cycle), cycle % 4 == 1 ? "GearboxStatus" : "");
        EXPECT_EQ(table.At(20, cycle), "DiagResponse");
    }
}

}  // namespace
