// The complete FlexRay fixture, loaded whole: its ECUs with controllers, connectors and ports,
// the links the ports make to frames, PDUs and signals, and its cluster.

#include "fibex/FibexReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ovra::fibex;

// Fixture whose one parsed reader is shared by every test in the suite, so all tests read the same
// database and none may change it, which is why db() hands out only a const reference.
class CompleteFixtureEcusClusters : public ::testing::Test {
protected:
    // Runs once before the first test, so the XML file is parsed a single time instead of once per
    // test; the path joins the OVRA_FIXTURE_DIR macro with the fixture's file name.
    static void SetUpTestSuite()
    {
        reader_ = new FibexReader(std::string(OVRA_FIXTURE_DIR) + "/flexray_complete.xml");
    }
    static void TearDownTestSuite()
    {
        // The reader owns the database that db() points into, so every reference taken from db()
        // dangles after this delete.
        delete reader_;
        // Nulling the static keeps a stale address from being reused if the suite is set up again
        // in the same process.
        reader_ = nullptr;
    }

    // An ASSERT failure here stops the test before its body runs, so no test dereferences a
    // database from a failed parse; success reads as 1, not as a bool.
    void SetUp() override { ASSERT_EQ(reader_->IsParsedOK(), 1); }

    // Dereferences reader_->database without a check; the SetUp assertion is what guards it.
    static const tFibexDatabase& db() { return *reader_->database; }

    static FibexReader* reader_;
};

// Out-of-class definition of the static pointer; it stays null until SetUpTestSuite runs.
FibexReader* CompleteFixtureEcusClusters::reader_ = nullptr;

// ecuList keeps the file's order as (id, info) pairs, while ecusById and ecusByName index the same
// ECUs by key; the controller and connector links are compared by address, so they must point at
// the objects stored in db().controllers and db().connectors.
TEST_F(CompleteFixtureEcusClusters, EcusInFileOrderByNameAndById)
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
    // connectorCount is a field of its own and is checked apart from the connectors list.
    EXPECT_EQ(db().ecusByName.at("GearboxEcu").connectorCount, 2);
}

// Table-driven check of the two controllers: each row pairs a field name with a pointer to a
// uint32_t member and the value expected in each controller.
TEST_F(CompleteFixtureEcusClusters, Controllers)
{
    struct Row {
        const char* field;
        // A pointer to member lets one loop read any uint32_t field of both controllers; fields of
        // other types are checked after the loop.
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
        // The streamed field name labels the failure, since the loop itself gives no way to tell
        // which row failed.
        EXPECT_EQ(engine.*row.member, row.engine) << row.field;
        EXPECT_EQ(gearbox.*row.member, row.gearbox) << row.field;
    }
    EXPECT_EQ(engine.name, "EngineCc");
    EXPECT_EQ(engine.type, "flexray:CONTROLLER-TYPE");
    EXPECT_EQ(engine.keySlotId, 5);
    EXPECT_EQ(engine.keySlotUsagePresent, 1);
    // The gearbox has key slot 0 together with keySlotUsagePresent 0, so a zero slot id comes
    // paired with the presence flag cleared.
    EXPECT_EQ(gearbox.keySlotId, 0);
    EXPECT_EQ(gearbox.keySlotUsagePresent, 0);
    EXPECT_EQ(engine.j1939NodeAddress, 17);
    // The ull suffix keeps the 64-bit literal unsigned, so the comparison is not made against a
    // signed or narrowed value.
    EXPECT_EQ(engine.j1939NodeName, 0xA00C81045A20021Bull);
    EXPECT_EQ(engine.singleSlotEnabled, 0);
    EXPECT_EQ(gearbox.singleSlotEnabled, 1);
    // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, since 0.025 has no
    // exact binary form.
    EXPECT_FLOAT_EQ(engine.microtick, 0.025f);
}

TEST_F(CompleteFixtureEcusClusters, ConnectorsAndPorts)
{
    struct Row {
        const char* id;
        const char* channel;
        const char* controller;
        uint8_t wakeUp;
        // An empty list means the connector has no ports of that kind, as with both B-channel
        // connectors.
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
        // Adds the connector id to every failure message raised during this iteration.
        SCOPED_TRACE(row.id);
        const tConnector& connector = db().connectors.at(row.id);
        EXPECT_EQ(connector.channel, &db().channels.at(row.channel));
        EXPECT_EQ(connector.controller, &db().controllers.at(row.controller));
        EXPECT_EQ(connector.wakeUpChannel, row.wakeUp);
        EXPECT_EQ(connector.isFlexRay, 1);
        // ASSERT_EQ inside the loop ends the whole test on a size mismatch, so the loops below
        // never index past the end of the list.
        ASSERT_EQ(connector.inputs.size(), static_cast<int>(row.inputs.size()));
        for (size_t i = 0; i < row.inputs.size(); ++i) {
            EXPECT_EQ(connector.inputs.at(static_cast<int>(i)), &db().inputs.at(row.inputs[i]));
        }
        ASSERT_EQ(connector.outputs.size(), static_cast<int>(row.outputs.size()));
        for (size_t i = 0; i < row.outputs.size(); ++i) {
            EXPECT_EQ(connector.outputs.at(static_cast<int>(i)), &db().outputs.at(row.outputs[i]));
        }
    }
    // An input port keeps both the raw reference text and the triggering it resolves to, and both
    // are checked.
    const tInputOutput& input = db().inputs.at("IN_ENGINE_GEARBOX");
    EXPECT_EQ(input.frameTriggeringRef, "FT_GEARBOX");
    EXPECT_EQ(input.frameTriggering, &db().frameTriggerings.at("FT_GEARBOX"));
    // completeFrame is kept as the text from the file, not turned into a flag.
    EXPECT_EQ(input.completeFrame, "true");
    EXPECT_EQ(db().outputs.at("OUT_ENGINE_B").frameTriggering,
              &db().frameTriggerings.at("FT_ENGINE_B"));
}

// Each ECU sends one frame and receives the other's; the update-bit signal follows its signal.
TEST_F(CompleteFixtureEcusClusters, PortsLinkSendersAndFrames)
{
    // One row per signal; the same frame is expected as both the transmit and the receive frame.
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.signal);
        const tSignalInfo& signal = db().signals.at(row.signal);
        EXPECT_EQ(signal.senderEcu, row.sender);
        EXPECT_EQ(signal.txFrame, &db().frames.at(row.frame));
        EXPECT_EQ(signal.rxFrame, &db().frames.at(row.frame));
    }
    // FR_DIAG is credited to GearboxEcu, which fits OUT_DIAG sitting on the gearbox's B connector
    // in the connector table above.
    EXPECT_EQ(db().frames.at("FR_ENGINE").senderEcu, "EngineEcu");
    EXPECT_EQ(db().frames.at("FR_GEARBOX").senderEcu, "GearboxEcu");
    EXPECT_EQ(db().frames.at("FR_DIAG").senderEcu, "GearboxEcu");
    EXPECT_EQ(db().pdus.at("PDU_ENGINE").senderEcu, "EngineEcu");
    EXPECT_EQ(db().pdus.at("PDU_GEARBOX").senderEcu, "GearboxEcu");
}

// The one cluster is fetched by id here and by name below, and the table loop checks the same
// values through both lookups.
TEST_F(CompleteFixtureEcusClusters, Cluster)
{
    ASSERT_EQ(db().clustersById.size(), 1u);
    const tClusterConfig& cluster = db().clustersById.at("CL_FR");
    EXPECT_EQ(cluster.name, "Powertrain");
    EXPECT_EQ(cluster.desc, "Powertrain FlexRay cluster");
    EXPECT_EQ(cluster.protocol, "FlexRay");
    // The speed is stored as a plain integer, 10000000.
    EXPECT_EQ(cluster.speed, 10000000u);
    EXPECT_EQ(cluster.isHighLowBitOrder, 1);
    EXPECT_EQ(cluster.bitCountingPolicy, "SAWTOOTH");
    EXPECT_EQ(cluster.bitCounting, 0u);
    EXPECT_EQ(cluster.medium, "ELECTRICAL");
    ASSERT_EQ(cluster.channels.size(), 2);
    EXPECT_EQ(cluster.channels.at(0), &db().channels.at("CH_A"));
    EXPECT_EQ(cluster.channels.at(1), &db().channels.at("CH_B"));
    // channelCount is a separate field that must agree with the two entries in channels.
    EXPECT_EQ(cluster.channelCount, 2);
    EXPECT_EQ(cluster.niExtension, 1u);
    EXPECT_EQ(cluster.applicationProtocol, "None");
    EXPECT_EQ(cluster.isJ1939, 0);

    struct Row {
        const char* field;
        uint32_t tClusterConfig::*member;
        uint32_t value;
    };
    // Each row names a uint32_t member of tClusterConfig and its expected value, so one loop
    // covers all the timing parameters.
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
    // The by-name lookup is checked field by field against the same rows, so both maps must reach
    // the same values.
    const tClusterConfig& byName = db().clustersByName.at("Powertrain");
    for (const Row& row : rows) {
        EXPECT_EQ(cluster.*row.member, row.value) << row.field;
        EXPECT_EQ(byName.*row.member, row.value) << row.field;
    }
}

}  // namespace
