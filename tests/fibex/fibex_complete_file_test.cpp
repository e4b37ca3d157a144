// The complete FlexRay fixture loads whole: signals, PDUs, frames, channels, triggerings, the
// slot-by-cycle table, ECUs with controllers, connectors and ports (and the links the ports make
// to frames, PDUs and signals) and the cluster, as the file describes them.

#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovra::test;
using namespace ovra::fibex;

// Fixture that loads the complete fixture once through LoadFibexFile and keeps the result in a
// static, so all tests share one database; tests only read it, even though db() hands out a
// non-const reference.
class FibexCompleteFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The LoadedFibex returned by LoadFibexFile is moved or copied into a heap object that
        // lives until TearDownTestSuite.
        loaded_ = new LoadedFibex(LoadFibexFile(FixturePath("flexray_complete.xml")));
    }
    static void TearDownTestSuite()
    {
        // Deleting the loaded result invalidates every reference db() has handed out.
        delete loaded_;
        loaded_ = nullptr;
    }
    // A load code of 0 means success; the assertion stops each test before it reads a database
    // that failed to load.
    void SetUp() override { ASSERT_EQ(loaded_->code, 0u); }

    // Forwards to LoadedFibex::db(), so tests reach the database only through the loaded result.
    tFibexDatabase& db() const { return loaded_->db(); }

    static LoadedFibex* loaded_;
};

LoadedFibex* FibexCompleteFile::loaded_ = nullptr;

TEST_F(FibexCompleteFile, LoadsAsVersion31)
{
    // The version field reads 3 for this fixture.
    EXPECT_EQ(loaded_->reader->database->version, 3u);
}

// Each case pairs a signal id with its name, coding, PDU, bit position, byte order and default
// value; SIG_TEMP_UB has no coding and is checked apart.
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
        // signalsByName maps to a pointer, and it must be the address of the signal stored in
        // db().signals, not of a copy.
        EXPECT_EQ(db().signalsByName.at(c.name), &signal);
    }
    EXPECT_EQ(db().signals.at("SIG_TEMP").desc, "Coolant temperature");

    const tSignalInfo& update = db().signals.at("SIG_TEMP_UB");
    EXPECT_EQ(update.name, "CoolantTemp_UB");
    EXPECT_EQ(update.bitPosition, 8);
    // The update-bit signal has no coding, so its coding pointer stays null.
    EXPECT_EQ(update.coding, nullptr);
    EXPECT_EQ(db().signalsByName.at("CoolantTemp_UB"), &update);
    // The four signals are the three cases plus the update-bit signal.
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
    // signalInstances keeps file order, which the [0] and [1] lookups below depend on;
    // signalInstanceCount must agree with it.
    ASSERT_EQ(engine.signalInstances.size(), 2);
    EXPECT_EQ(engine.signalInstanceCount, 2);

    const tSignalInstance& temp = *engine.signalInstances[0];
    EXPECT_EQ(&temp, &db().signalInstances.at("SI_TEMP"));
    EXPECT_EQ(temp.signal, &db().signals.at("SIG_TEMP"));
    // Update bit 8 matches the bitPosition of SIG_TEMP_UB checked above, and the instance links to
    // that signal.
    EXPECT_EQ(temp.signalUpdateBitPosition, 8);
    EXPECT_EQ(temp.updateBitSignal, &db().signals.at("SIG_TEMP_UB"));

    const tSignalInstance& torque = *engine.signalInstances[1];
    EXPECT_EQ(torque.desc, "Torque, Motorola order");
    EXPECT_EQ(torque.bitPosition, 23);
    EXPECT_EQ(torque.isHighLowByteOrder, 1);
    // 0xFFFF marks an instance with no update bit and comes with a null updateBitSignal.
    EXPECT_EQ(torque.signalUpdateBitPosition, 0xFFFF);
    EXPECT_EQ(torque.updateBitSignal, nullptr);

    const tPDUInfo& gearbox = db().pdus.at("PDU_GEARBOX");
    EXPECT_EQ(gearbox.byteLength, 4);
    EXPECT_EQ(gearbox.timingKind, 2);
    ASSERT_EQ(gearbox.signalInstances.size(), 1);
    EXPECT_EQ(gearbox.signalInstances[0]->signal, &db().signals.at("SIG_GEAR"));
    EXPECT_EQ(db().pdus.size(), 2u);
}

// Each case gives a frame's size, type, slot, base cycle, repetition and channel mask, plus the
// PDU it carries, if any.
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
        // A null pdu expects zero PDU instances, as for FR_DIAG.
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
        // Asserted first so that pduInstances[0] below is only read when one instance exists.
        ASSERT_EQ(frame.pduInstances.size(), c.pdu ? 1 : 0);
        EXPECT_EQ(frame.pduInstanceCount, c.pdu ? 1 : 0);
        if (c.pdu) {
            EXPECT_EQ(frame.pduInstances[0]->pdu, &db().pdus.at(c.pdu));
        }
    }
    EXPECT_EQ(db().frames.size(), 3u);

    const tPDUInstance& engine = db().pduInstances.at("PI_ENGINE");
    EXPECT_EQ(engine.bitPosition, 0);
    // FR_ENGINE is 16 bytes, bits 0 to 127, so update bit 127 is the frame's last bit.
    EXPECT_EQ(engine.pduUpdateBitPosition, 127);
    EXPECT_EQ(engine.isHighLowByteOrder, 0);
    const tPDUInstance& gearbox = db().pduInstances.at("PI_GEARBOX");
    // PDU_GEARBOX is 4 bytes, so starting at bit 32 it fills bits 32 to 63, the second half of the
    // 8-byte FR_GEARBOX.
    EXPECT_EQ(gearbox.bitPosition, 32);
    // 0xFFFF again stands for no update bit, this time at PDU-instance level.
    EXPECT_EQ(gearbox.pduUpdateBitPosition, 0xFFFF);
    EXPECT_EQ(gearbox.isHighLowByteOrder, 1);
    EXPECT_EQ(gearbox.pduRef, "PDU_GEARBOX");
}

// A channel holds pointers to its PDU triggerings and frame triggerings in file order, each
// compared by address with the entries in the database maps.
TEST_F(FibexCompleteFile, ChannelsHoldTheirTriggerings)
{
    const tChannelInfo& a = db().channels.at("CH_A");
    EXPECT_EQ(a.name, "ChannelA");
    EXPECT_EQ(a.desc, "FlexRay channel A");
    EXPECT_EQ(a.flexrayChannelName, "A");
    // The channel letter is also kept as a number: "A" gives 1 here and B gives 2 below.
    EXPECT_EQ(a.flexrayChannel, 1);
    EXPECT_EQ(a.channelNameFound, 1);
    ASSERT_EQ(a.pduTriggerings.size(), 2);
    EXPECT_EQ(a.pduTriggeringCount, 2);
    // Only the second PDU triggering on A is checked by identity; the first is only counted.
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
    // An exact compare is fine for 0.0, while 0.005 below has no exact binary form and uses
    // EXPECT_DOUBLE_EQ.
    EXPECT_EQ(cyclic.debounceTime, 0.0);
    EXPECT_EQ(cyclic.pdu, &db().pdus.at("PDU_ENGINE"));
    // The event-driven triggering has timingKind 2, against 1 for the cyclic one.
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
    // Triggerings carry their own schedule: FR_ENGINE appears on A with base 0 and on B with base
    // 2, while the frame itself reports base 2, repetition 4 and channel mask 3.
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
    // Only FT_GEARBOX sets the extended identifier fields; FT_DIAG is checked only for niExtension
    // 0.
    EXPECT_EQ(gearbox.identifierType, "fx:IDENTIFIER-VALUE-TYPE");
    EXPECT_EQ(gearbox.extendedAddressing, 1);
    // The identifier is stored as the integer 291.
    EXPECT_EQ(gearbox.identifier, 291u);
    EXPECT_EQ(gearbox.niExtension, 1u);
    EXPECT_EQ(gearbox.applicationProtocol, "j1939");
    // isJ1939 is set to 1 alongside the "j1939" application protocol text.
    EXPECT_EQ(gearbox.isJ1939, 1);
    EXPECT_EQ(db().frameTriggerings.at("FT_DIAG").niExtension, 0u);
}

// frameNameBySlotCycle maps a slot and cycle to the name of the frame scheduled there, and an
// empty string where none is.
TEST_F(FibexCompleteFile, SlotTableRowsNameTheScheduledFrames)
{
    const ovra::SlotCycleTable& table = db().frameNameBySlotCycle;
    size_t named = 0;
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            // Counts the cells that name a frame; empty strings count as zero.
            named += table.At(slot, cycle).empty() ? 0 : 1;
        }
    }
    // Slot 20 is named in every cycle, so its 64 term holds only for 64 cycles; slot 5 in every
    // second cycle gives 32, and slot 10 in every fourth gives 16.
    EXPECT_EQ(named, 32u + 16u + 64u);
    for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        // Engine on A in cycles 0, 4, ... and on B in cycles 2, 6, ...
        EXPECT_EQ(table.At(5, cycle), cycle % 2 == 0 ? "EngineStatus" : "");
        // FT_GEARBOX has base 1 and repetition 4, giving cycles 1, 5, 9 and so on, which is cycle
        // % 4 == 1.
        EXPECT_EQ(table.At(10, cycle), cycle % 4 == 1 ? "GearboxStatus" : "");
        // FT_DIAG has base 0 and repetition 1, so DiagResponse fills slot 20 in every cycle.
        EXPECT_EQ(table.At(20, cycle), "DiagResponse");
    }
}

// The ECUs are checked in file order through ecuList and by key through ecusById and ecusByName;
// the links must be the addresses of the stored controllers and connectors.
TEST_F(FibexCompleteFile, EcusInFileOrderByNameAndById)
{
    ASSERT_EQ(db().ecuList.size(), 2u);
    EXPECT_EQ(db().ecuList[0].first, "ECU_ENGINE");
    EXPECT_EQ(db().ecuList[0].second.name, "EngineEcu");
    EXPECT_EQ(db().ecuList[1].first, "ECU_GEARBOX");
    EXPECT_EQ(db().ecuList[1].second.name, "GearboxEcu");
    EXPECT_EQ(db().ecusById.at("ECU_ENGINE").desc, "Engine control");
    const tECUInfo& engine = db().ecusByName.at("EngineEcu");
    ASSERT_EQ(engine.controllers.size(), 1);
    EXPECT_EQ(engine.controllers.at(0), &db().controllers.at("CTRL_ENGINE"));
    ASSERT_EQ(engine.connectors.size(), 2);
    EXPECT_EQ(engine.connectors.at(0), &db().connectors.at("CONN_ENGINE_A"));
    EXPECT_EQ(engine.connectors.at(1), &db().connectors.at("CONN_ENGINE_B"));
    // connectorCount is a field of its own and must agree with the two connectors of the gearbox.
    EXPECT_EQ(db().ecusByName.at("GearboxEcu").connectorCount, 2);
}

// Table-driven check of both controllers; fields that are not uint32_t are checked one by one
// after the loop.
TEST_F(FibexCompleteFile, Controllers)
{
    struct Row {
        const char* field;
        // A pointer to a uint32_t member, so one loop can read the same field from each
        // controller.
        uint32_t tController::*member;
        uint32_t engine;
        uint32_t gearbox;
    };
    const Row rows[] = {
        {"maxDynamicPayloadLength", &tController::maxDynamicPayloadLength, 32, 16},
        {"channelMask", &tController::channelMask, 3, 3},
        {"clusterDriftDamping", &tController::clusterDriftDamping, 2, 1},
        {"decodingCorrection", &tController::decodingCorrection, 48, 48},
        {"maxDrift", &tController::maxDrift, 601, 601},
        {"latestTx", &tController::latestTx, 249, 249},
        {"microPerCycle", &tController::microPerCycle, 200000, 200000},
        {"microPerMacroNom", &tController::microPerMacroNom, 40, 40},
        {"offsetCorrectionOut", &tController::offsetCorrectionOut, 378, 378},
        {"rateCorrectionOut", &tController::rateCorrectionOut, 601, 601},
        {"delayCompensationA", &tController::delayCompensationA, 1, 1},
        {"delayCompensationB", &tController::delayCompensationB, 2, 1},
        {"listenTimeout", &tController::listenTimeout, 401202, 401202},
        {"externOffsetCorrection", &tController::externOffsetCorrection, 0, 0},
        {"externRateCorrection", &tController::externRateCorrection, 0, 0},
        {"wakeUpChannel", &tController::wakeUpChannel, 2, 1},  // the engine wakes on B
        {"wakeUpPattern", &tController::wakeUpPattern, 33, 33},
        {"allowHaltDueToClock", &tController::allowHaltDueToClock, 1, 0},
        {"allowPassiveToActive", &tController::allowPassiveToActive, 0, 2},
        {"acceptedStartupRange", &tController::acceptedStartupRange, 212, 212},
        {"macroInitialOffsetA", &tController::macroInitialOffsetA, 4, 4},
        {"macroInitialOffsetB", &tController::macroInitialOffsetB, 4, 4},
        {"microInitialOffsetA", &tController::microInitialOffsetA, 31, 31},
        {"microInitialOffsetB", &tController::microInitialOffsetB, 31, 31},
        {"niExtension", &tController::niExtension, 1, 0},
    };
    const tController& engine = db().controllers.at("CTRL_ENGINE");
    const tController& gearbox = db().controllers.at("CTRL_GEARBOX");
    for (const Row& row : rows) {
        // The field name streamed here labels the failing row.
        EXPECT_EQ(engine.*row.member, row.engine) << row.field;
        EXPECT_EQ(gearbox.*row.member, row.gearbox) << row.field;
    }
    EXPECT_EQ(engine.name, "EngineCc");
    EXPECT_EQ(engine.type, "flexray:CONTROLLER-TYPE");
    EXPECT_EQ(engine.keySlotId, 5);
    EXPECT_EQ(engine.keySlotUsagePresent, 1);
    // A key slot of 0 goes with keySlotUsagePresent 0, so a zero slot id never appears with the
    // flag set in this fixture.
    EXPECT_EQ(gearbox.keySlotId, 0);
    EXPECT_EQ(gearbox.keySlotUsagePresent, 0);
    EXPECT_EQ(engine.j1939NodeAddress, 17);
    // Unsigned 64-bit literal, so the compare keeps the full node name.
    EXPECT_EQ(engine.j1939NodeName, 0xA00C81045A20021Bull);
    EXPECT_EQ(engine.singleSlotEnabled, 0);
    EXPECT_EQ(gearbox.singleSlotEnabled, 1);
    // Compared with a tolerance of a few units in the last place, since 0.025 is not exact in
    // binary.
    EXPECT_FLOAT_EQ(engine.microtick, 0.025f);
}

// Each row names a connector, the channel and controller it must point at, its wake-up flag and
// its input and output ports in order.
TEST_F(FibexCompleteFile, ConnectorsAndPorts)
{
    struct Row {
        const char* id;
        const char* channel;
        const char* controller;
        uint8_t wakeUp;
        // Empty input lists mean the connector receives nothing, as with both B connectors.
        std::vector<const char*> inputs;
        std::vector<const char*> outputs;
    };
    const Row rows[] = {
        {"CONN_ENGINE_A", "CH_A", "CTRL_ENGINE", 0, {"IN_ENGINE_GEARBOX"}, {"OUT_ENGINE_A"}},
        {"CONN_ENGINE_B", "CH_B", "CTRL_ENGINE", 1, {}, {"OUT_ENGINE_B"}},
        {"CONN_GEARBOX_A", "CH_A", "CTRL_GEARBOX", 0, {"IN_GEARBOX_ENGINE"}, {"OUT_GEARBOX"}},
        {"CONN_GEARBOX_B", "CH_B", "CTRL_GEARBOX", 0, {}, {"OUT_DIAG"}},
    };
    ASSERT_EQ(db().connectors.size(), 4u);
    for (const Row& row : rows) {
        // Puts the connector id on every failure raised in this iteration.
        SCOPED_TRACE(row.id);
        const tConnector& connector = db().connectors.at(row.id);
        EXPECT_EQ(connector.channel, &db().channels.at(row.channel));
        EXPECT_EQ(connector.controller, &db().controllers.at(row.controller));
        EXPECT_EQ(connector.wakeUpChannel, row.wakeUp);
        EXPECT_EQ(connector.isFlexRay, 1);
        // An ASSERT inside the loop ends the whole test on a mismatch, so the index loop never
        // reads past the list.
        ASSERT_EQ(connector.inputs.size(), static_cast<int>(row.inputs.size()));
        for (size_t i = 0; i < row.inputs.size(); ++i) {
            // Ports are compared by address with the entries in db().inputs and db().outputs.
            EXPECT_EQ(connector.inputs.at(static_cast<int>(i)), &db().inputs.at(row.inputs[i]));
        }
        ASSERT_EQ(connector.outputs.size(), static_cast<int>(row.outputs.size()));
        for (size_t i = 0; i < row.outputs.size(); ++i) {
            EXPECT_EQ(connector.outputs.at(static_cast<int>(i)), &db().outputs.at(row.outputs[i]));
        }
    }
    // The input keeps its reference text and the resolved triggering pointer side by side.
    const tInputOutput& input = db().inputs.at("IN_ENGINE_GEARBOX");
    EXPECT_EQ(input.frameTriggeringRef, "FT_GEARBOX");
    EXPECT_EQ(input.frameTriggering, &db().frameTriggerings.at("FT_GEARBOX"));
    // completeFrame stays as the text found in the file.
    EXPECT_EQ(input.completeFrame, "true");
    EXPECT_EQ(db().outputs.at("OUT_ENGINE_B").frameTriggering,
              &db().frameTriggerings.at("FT_ENGINE_B"));
}

// Each ECU sends one frame and receives the other's; the update-bit signal follows its signal.
TEST_F(FibexCompleteFile, PortsLinkSendersAndFrames)
{
    // The frame named in each row must be both the signal's transmit frame and its receive frame.
    struct Row {
        const char* signal;
        const char* sender;
        const char* frame;  // both sent and received in it
    };
    const Row rows[] = {
        {"SIG_TEMP", "EngineEcu", "FR_ENGINE"},
        {"SIG_TEMP_UB", "EngineEcu", "FR_ENGINE"},
        {"SIG_TORQUE", "EngineEcu", "FR_ENGINE"},
        {"SIG_GEAR", "GearboxEcu", "FR_GEARBOX"},
    };
    // The update-bit signal SIG_TEMP_UB is expected to have the same sender and frames as
    // SIG_TEMP.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.signal);
        const tSignalInfo& signal = db().signals.at(row.signal);
        EXPECT_EQ(signal.senderEcu, row.sender);
        EXPECT_EQ(signal.txFrame, &db().frames.at(row.frame));
        EXPECT_EQ(signal.rxFrame, &db().frames.at(row.frame));
    }
    EXPECT_EQ(db().frames.at("FR_ENGINE").senderEcu, "EngineEcu");
    EXPECT_EQ(db().frames.at("FR_GEARBOX").senderEcu, "GearboxEcu");
    // The diagnostic frame is credited to GearboxEcu, the owner of CONN_GEARBOX_B and its OUT_DIAG
    // port.
    EXPECT_EQ(db().frames.at("FR_DIAG").senderEcu, "GearboxEcu");
    // PDUs carry a sender as well as frames, and each matches the ECU whose frame carries it.
    EXPECT_EQ(db().pdus.at("PDU_ENGINE").senderEcu, "EngineEcu");
    EXPECT_EQ(db().pdus.at("PDU_GEARBOX").senderEcu, "GearboxEcu");
}

// The single cluster is checked through clustersById here and through clustersByName in the loop
// below.
TEST_F(FibexCompleteFile, Cluster)
{
    ASSERT_EQ(db().clustersById.size(), 1u);
    const tClusterConfig& cluster = db().clustersById.at("CL_FR");
    EXPECT_EQ(cluster.name, "Powertrain");
    EXPECT_EQ(cluster.desc, "Powertrain FlexRay cluster");
    EXPECT_EQ(cluster.protocol, "FlexRay");
    // Speed is kept as the integer 10000000.
    EXPECT_EQ(cluster.speed, 10000000u);
    EXPECT_EQ(cluster.isHighLowBitOrder, 1);
    EXPECT_EQ(cluster.bitCountingPolicy, "SAWTOOTH");
    EXPECT_EQ(cluster.bitCounting, 0u);
    EXPECT_EQ(cluster.medium, "ELECTRICAL");
    ASSERT_EQ(cluster.channels.size(), 2);
    EXPECT_EQ(cluster.channels.at(0), &db().channels.at("CH_A"));
    EXPECT_EQ(cluster.channels.at(1), &db().channels.at("CH_B"));
    // channelCount must agree with the two channel pointers just checked.
    EXPECT_EQ(cluster.channelCount, 2);
    EXPECT_EQ(cluster.niExtension, 1u);
    EXPECT_EQ(cluster.applicationProtocol, "None");
    EXPECT_EQ(cluster.isJ1939, 0);

    struct Row {
        const char* field;
        // Pointer to a uint32_t cluster field, so one loop covers every timing parameter.
        uint32_t tClusterConfig::*member;
        uint32_t value;
    };
    const Row rows[] = {
        {"maxFrameLength", &tClusterConfig::maxFrameLength, 254},
        {"coldStartAttempts", &tClusterConfig::coldStartAttempts, 8},
        {"actionPointOffset", &tClusterConfig::actionPointOffset, 2},
        {"dynamicSlotIdlePhase", &tClusterConfig::dynamicSlotIdlePhase, 1},
        {"minislot", &tClusterConfig::minislot, 6},
        {"minislotActionPointOffset", &tClusterConfig::minislotActionPointOffset, 3},
        {"nIT", &tClusterConfig::nIT, 22},
        {"staticSlot", &tClusterConfig::staticSlot, 40},
        {"symbolWindow", &tClusterConfig::symbolWindow, 13},
        {"tSSTransmitter", &tClusterConfig::tSSTransmitter, 9},
        {"wakeUpSymbolRxIdle", &tClusterConfig::wakeUpSymbolRxIdle, 59},
        {"wakeUpSymbolRxLow", &tClusterConfig::wakeUpSymbolRxLow, 55},
        {"wakeUpSymbolRxWindow", &tClusterConfig::wakeUpSymbolRxWindow, 301},
        {"wakeUpSymbolTxIdle", &tClusterConfig::wakeUpSymbolTxIdle, 180},
        {"wakeUpSymbolTxLow", &tClusterConfig::wakeUpSymbolTxLow, 60},
        {"listenNoise", &tClusterConfig::listenNoise, 2},
        {"macroPerCycle", &tClusterConfig::macroPerCycle, 5000},
        {"macrotick", &tClusterConfig::macrotick, 1},
        {"maxInitializationError", &tClusterConfig::maxInitializationError, 2},
        {"maxWithoutClockCorrectionFatal", &tClusterConfig::maxWithoutClockCorrectionFatal, 14},
        {"maxWithoutClockCorrectionPassive", &tClusterConfig::maxWithoutClockCorrectionPassive,
         10},
        {"networkManagementVectorLength", &tClusterConfig::networkManagementVectorLength, 2},
        {"numberOfMinislots", &tClusterConfig::numberOfMinislots, 289},
        {"numberOfStaticSlots", &tClusterConfig::numberOfStaticSlots, 60},
        {"offsetCorrectionStart", &tClusterConfig::offsetCorrectionStart, 4981},
        {"payloadLengthStatic", &tClusterConfig::payloadLengthStatic, 8},
        {"syncNodeMax", &tClusterConfig::syncNodeMax, 15},
        {"casRxLowMax", &tClusterConfig::casRxLowMax, 87},
        {"cycle", &tClusterConfig::cycle, 5000},
        {"clusterDriftDamping", &tClusterConfig::clusterDriftDamping, 2},
    };
    // The by-name entry must hold the same values as the by-id entry for each row.
    const tClusterConfig& byName = db().clustersByName.at("Powertrain");
    for (const Row& row : rows) {
        EXPECT_EQ(cluster.*row.member, row.value) << row.field;
        EXPECT_EQ(byName.*row.member, row.value) << row.field;
    }
}

}  // namespace
