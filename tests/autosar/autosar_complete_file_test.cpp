// The complete FlexRay system loads whole: definitions, signals with the method their policy
// picks, PDUs, frames, ECUs with controllers, connectors and ports, the cluster with its
// channels and triggerings, and the slot-by-cycle table. Its load passes the pointer audit.

#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/AutoSarDump.h"
#include "support/FibexLoad.h"
#include "support/RecordKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;
using namespace ovra::autosar;

// The fixture is loaded once for the suite and read again as text by Release41LoadsTheSame, which
// rewrites its schema name.
const char* const kFixture = "autosar_complete.arxml";

std::string ReadFixture()
{
    // The stream buffer copies the whole file into the string, unparsed.
    std::ifstream file(FixturePath(kFixture));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The dump without its first line, which names the load code and the version.
std::string DumpBody(const LoadedAutoSar& loaded)
{
    const std::string dump = DumpAutoSar(loaded.code, loaded.db());
    // If the dump has no newline, find returns npos and npos + 1 wraps to 0, so the whole dump is
    // returned.
    return dump.substr(dump.find('\n') + 1);
}

class AutoSarCompleteFile : public ::testing::Test {
protected:
    // The file is parsed once and shared by every test in the suite, which is why the tests only
    // read the database. loaded_ is owned here and deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        loaded_ = new LoadedAutoSar(LoadArxmlFile(FixturePath(kFixture)));
    }
    static void TearDownTestSuite()
    {
        delete loaded_;
        loaded_ = nullptr;
    }
    // Checking the load code first stops each test before it reads a database from a failed load.
    void SetUp() override { ASSERT_EQ(loaded_->code, 0u); }

    static const tAutoSarDatabase& db() { return loaded_->db(); }

    static LoadedAutoSar* loaded_;
};

LoadedAutoSar* AutoSarCompleteFile::loaded_ = nullptr;

TEST_F(AutoSarCompleteFile, LoadsAsRelease42WithOnlyWhatFramesCarry)
{
    // Version 1 stands for release 4.2. The 4.1 copy below reads 0.
    EXPECT_EQ(db().version, 1u);
    // Each row pairs a map's name and expected size with its actual size, which is taken when the
    // array is built.
    const struct {
        const char* map;
        size_t size;
        size_t actual;
    } sizes[] = {
        {"signals", 5, db().signals.size()},
        {"pdus", 5, db().pdus.size()},
        {"frames", 3, db().frames.size()},
        {"ecus", 2, db().ecus.size()},
        {"controllers", 2, db().controllers.size()},
        {"connectors", 3, db().connectors.size()},
        {"clusters", 1, db().clusters.size()},
        {"frameTriggerings", 4, db().frameTriggerings.size()},
        {"signalTriggerings", 3, db().signalTriggerings.size()},
        {"pduTriggerings", 2, db().pduTriggerings.size()},
    };
    for (const auto& c : sizes) {
        EXPECT_EQ(c.actual, c.size) << c.map;
    }
    // DiagPdu is defined but no frame carries it: it goes, and its signals with it.
    EXPECT_EQ(db().pdus.count("DiagPdu"), 0u);
    // Dropping a PDU no frame carries also drops the signals it carried.
    EXPECT_EQ(db().signals.count("DiagCounter"), 0u);
    EXPECT_EQ(db().signals.count("DiagCounter_UB"), 0u);
}

TEST_F(AutoSarCompleteFile, SignalsCarryMethodAndPlacement)
{
    // An updateBit of 0xFFFF marks a signal with no update bit. Only VehicleSpeed has one, at bit
    // 16.
    const struct {
        const char* name;
        const char* method;  // nullptr for none
        uint16_t length;
        uint16_t start;
        uint8_t byteOrder;
        uint16_t updateBit;
        const char* pdu;
        const char* frame;
    } cases[] = {
        {"VehicleSpeed", "SpeedLinear", 16, 7, 1, 16, "EnginePdu", "Frame_10_1_4"},
        {"VehicleSpeed_UB", nullptr, 1, 16, 0, 0xFFFF, "EnginePdu", "Frame_10_1_4"},
        {"EngineTorque", "TorqueLinear", 12, 24, 0, 0xFFFF, "EnginePdu", "Frame_10_1_4"},
        {"GearPosition", "GearTable", 4, 0, 0, 0xFFFF, "GearboxPdu", "Frame_10_1_4"},
        {"CryptoBlob", nullptr, 32, 0, 0, 0xFFFF, "SecurePdu", "Frame_20_0_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tAutoSarSignalInfo& signal = db().signals.at(c.name);
        EXPECT_EQ(signal.name, c.name);
        // Methods are compared as pointers into compuMethods, so the signal must point at the
        // stored record, not a copy.
        EXPECT_EQ(signal.compuMethod, c.method ? &db().compuMethods.at(c.method) : nullptr);
        EXPECT_EQ(signal.length, c.length);
        EXPECT_EQ(signal.startPosition, c.start);
        EXPECT_EQ(signal.byteOrder, c.byteOrder);
        EXPECT_EQ(signal.updateBitPosition, c.updateBit);
        EXPECT_EQ(signal.pduName, c.pdu);
        EXPECT_EQ(signal.frameName, c.frame);
    }
    const tAutoSarSignalInfo& speed = db().signals.at("VehicleSpeed");
    EXPECT_EQ(speed.desc, "Vehicle speed");
    // The expected value is 0.1 as a float widened to double, so the stored value passed through
    // float precision.
    EXPECT_EQ(speed.initValue, static_cast<double>(0.1f));
    EXPECT_EQ(speed.isDataSignal, 1);
    EXPECT_EQ(speed.updateBitSignal, &db().signals.at("VehicleSpeed_UB"));
    EXPECT_EQ(db().signals.at("VehicleSpeed_UB").isDataSignal, 0);
    // The torque's method comes through its system signal's port, not its own reference.
    EXPECT_EQ(db().systemSignals.at("SysTorque").port, &db().ports.at("TorqueIn"));
}

TEST_F(AutoSarCompleteFile, PdusListTheirSignalsAndTiming)
{
    // minimumDelay is likewise compared as a float widened to double. pduType 1 and 2 mark TpPdu
    // and NmPdu, which carry no signals.
    const struct {
        const char* name;
        uint16_t type;
        uint16_t length;
        uint16_t mode;
        double minimumDelay;
        std::vector<std::string> signals;
        const char* frame;
        uint16_t start;
        uint8_t byteOrder;
    } cases[] = {
        {"EnginePdu", 0, 8, 1, 0.0, {"VehicleSpeed", "VehicleSpeed_UB", "EngineTorque"},
         "Frame_10_1_4", 0, 1},
        {"GearboxPdu", 0, 2, 2, static_cast<double>(0.005f), {"GearPosition"}, "Frame_10_1_4",
         64, 0},
        {"SecurePdu", 0, 4, 1, 0.0, {"CryptoBlob"}, "Frame_20_0_1", 0, 0},
        {"TpPdu", 1, 8, 1, 0.0, {}, "Frame_30_2_8", 0, 0},
        {"NmPdu", 2, 6, 1, 0.0, {}, "Frame_20_0_1", 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tAutoSarPDUInfo& pdu = db().pdus.at(c.name);
        EXPECT_EQ(pdu.pduType, c.type);
        EXPECT_EQ(pdu.length, c.length);
        EXPECT_EQ(pdu.transmissionMode, c.mode);
        EXPECT_EQ(pdu.minimumDelay, c.minimumDelay);
        // ListKeys turns the pointer list back into map keys in list order, so order matters.
        // signalCount must equal the list length.
        EXPECT_EQ(ListKeys(db().signals, pdu.signals), c.signals);
        EXPECT_EQ(pdu.signalCount, pdu.signals.size());
        EXPECT_EQ(pdu.frameName, c.frame);
        // The start position is the PDU's place within its frame: GearboxPdu at 64 and NmPdu at
        // 32.
        EXPECT_EQ(pdu.startPosition, c.start);
        EXPECT_EQ(pdu.byteOrder, c.byteOrder);
    }
}

TEST_F(AutoSarCompleteFile, FramesCarryPdusAndTheirSchedule)
{
    // Channel codes follow the triggerings below: A is 1 and B is 2. Frame_30_2_8 is triggered on
    // both, which gives 3.
    const struct {
        const char* name;
        uint16_t length;
        std::vector<std::string> pdus;
        uint16_t channel;
        uint16_t slot;
        uint8_t base;
        uint8_t repetition;
    } cases[] = {
        {"Frame_10_1_4", 16, {"EnginePdu", "GearboxPdu"}, 1, 10, 1, 4},
        {"Frame_20_0_1", 12, {"SecurePdu", "NmPdu"}, 1, 20, 0, 1},
        {"Frame_30_2_8", 8, {"TpPdu"}, 3, 30, 2, 8},  // on A and B
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tAutoSarFrameInfo& frame = db().frames.at(c.name);
        EXPECT_EQ(frame.frameLength, c.length);
        EXPECT_EQ(ListKeys(db().pdus, frame.pdus), c.pdus);
        EXPECT_EQ(frame.pduCount, frame.pdus.size());
        EXPECT_EQ(frame.channel, c.channel);
        EXPECT_EQ(frame.slotId, c.slot);
        EXPECT_EQ(frame.baseCycle, c.base);
        EXPECT_EQ(frame.cycleRepetition, c.repetition);
    }
}

TEST_F(AutoSarCompleteFile, SlotByCycleTable)
{
    // Every cell is checked. Slot 10 holds a name in cycles 1, 5, …, 61 (16 cells), slot 20 in all
    // 64, and slot 30 in cycles 2, 10, …, 58 (8 cells), for 88 in total.
    size_t written = 0;
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            const std::string& name = db().frameNameBySlotCycle.At(slot, cycle);
            written += name.empty() ? 0 : 1;
            const char* expected = "";
            if (slot == 10 && cycle % 4 == 1) {
                expected = "Frame_10_1_4";
            } else if (slot == 20) {
                expected = "Frame_20_0_1";
            } else if (slot == 30 && cycle % 8 == 2) {
                expected = "Frame_30_2_8";
            }
            // ASSERT stops at the first wrong cell rather than reporting every later cell of the
            // table.
            ASSERT_EQ(name, expected) << "slot " << slot << " cycle " << cycle;
        }
    }
    EXPECT_EQ(written, 16u + 64u + 8u);
}

TEST_F(AutoSarCompleteFile, EcusControllersAndConnectors)
{
    const tAutoSarECUInfo& engine = db().ecus.at("Engine");
    EXPECT_EQ(engine.desc, "Engine control unit");
    // The list sizes are asserted before at(0) and at(1) so those indexes are in range.
    ASSERT_EQ(engine.controllers.size(), 1);
    EXPECT_EQ(engine.controllers.at(0), &db().controllers.at("Engine/EngineCtrl"));
    ASSERT_EQ(engine.connectors.size(), 2);
    EXPECT_EQ(engine.connectors.at(1), &db().connectors.at("Engine/EngineConnB"));
    EXPECT_EQ(engine.connectorCount, 2);

    const tAutoSarController& full = db().controllers.at("Engine/EngineCtrl");
    EXPECT_EQ(full.keySlotId, 10u);
    EXPECT_EQ(full.maxDrift, 1201u);
    EXPECT_EQ(full.listenTimeout, 401202u);
    EXPECT_EQ(full.microtickDuration, 2.5e-8f);
    EXPECT_EQ(full.twoKeySlotMode, 1u);
    EXPECT_EQ(full.keySlotOnlyEnabled, 0);
    EXPECT_EQ(full.channels, 1u);       // reached from channel A only
    EXPECT_EQ(full.wakeUpChannel, 1u);  // through the wake-up connector on A
    const tAutoSarController& bare = db().controllers.at("Gearbox/GearboxCtrl");
    EXPECT_EQ(bare.maxDrift, 601u);
    EXPECT_EQ(bare.keySlotId, 0u);
    EXPECT_EQ(bare.channels, 2u);
    EXPECT_EQ(bare.wakeUpChannel, 1u);  // its connector is no wake-up connector

    // Each connector's frame triggerings are listed by key in stored order.
    const struct {
        const char* connector;
        const char* controller;
        uint8_t wakeUp;
        std::vector<std::string> frameTriggerings;
    } connectors[] = {
        {"Engine/EngineConnA", "Engine/EngineCtrl", 1,
         {"Powertrain/ChannelA/FT_Frame_10", "Powertrain/ChannelA/FT_Frame_20",
          "Powertrain/ChannelA/FT_Frame_30"}},
        // Only a channel's first connector reference counts: no channel reaches this one.
        {"Engine/EngineConnB", "Engine/EngineCtrl", 0, {}},
        // The connector first named on channel B also lists channel A's triggerings.
        {"Gearbox/GearboxConnB", "Gearbox/GearboxCtrl", 0,
         {"Powertrain/ChannelA/FT_Frame_10", "Powertrain/ChannelA/FT_Frame_20",
          "Powertrain/ChannelA/FT_Frame_30", "Powertrain/ChannelB/FT_Frame_30"}},
    };
    for (const auto& c : connectors) {
        SCOPED_TRACE(c.connector);
        const tAutoSarConnector& connector = db().connectors.at(c.connector);
        EXPECT_EQ(connector.controller, &db().controllers.at(c.controller));
        EXPECT_EQ(connector.wakeUpChannel, c.wakeUp);
        EXPECT_EQ(ListKeys(db().frameTriggerings, connector.frameTriggerings),
                  c.frameTriggerings);
        // The stored count must match the list it counts.
        EXPECT_EQ(connector.frameTriggeringCount, connector.frameTriggerings.size());
    }
    const auto& ports = db().connectors.at("Engine/EngineConnA").ports;
    // EngineConnA is expected to hold 6 ports. isOut is 1 for an outgoing port and 0 for an
    // incoming one.
    EXPECT_EQ(ports.size(), 6u);
    EXPECT_EQ(ports.at("FP_Frame_10_Out").isOut, 1);
    EXPECT_EQ(ports.at("FP_Frame_20_In").isOut, 0);
}

TEST_F(AutoSarCompleteFile, ClusterChannelsAndTriggerings)
{
    const tAutoSarClusterConfig& cluster = db().clusters.at("Powertrain");
    EXPECT_EQ(cluster.desc, "Powertrain FlexRay cluster");
    EXPECT_EQ(cluster.baudrate, 10000000u);
    EXPECT_EQ(cluster.macroPerCycle, 5000u);
    EXPECT_EQ(cluster.numberOfStaticSlots, 60u);
    EXPECT_EQ(cluster.macrotickDuration, 1e-6f);
    EXPECT_EQ(cluster.cycle, 0.005f);
    EXPECT_EQ(cluster.frameTriggeringCount, 4);
    EXPECT_EQ(cluster.signalTriggeringCount, 3);
    EXPECT_EQ(cluster.pduTriggeringCount, 2);

    const struct {
        const char* key;
        const char* frame;
        uint16_t channel;
        uint8_t isTx;
    } frameTriggerings[] = {
        {"Powertrain/ChannelA/FT_Frame_10", "Frame_10_1_4", 1, 1},
        {"Powertrain/ChannelA/FT_Frame_20", "Frame_20_0_1", 1, 0},
        {"Powertrain/ChannelA/FT_Frame_30", "Frame_30_2_8", 1, 1},
        {"Powertrain/ChannelB/FT_Frame_30", "Frame_30_2_8", 2, 0},
    };
    // The index also checks order in cluster.frameTriggerings: channel A's triggerings come first,
    // then channel B's.
    for (int i = 0; i < static_cast<int>(std::size(frameTriggerings)); ++i) {
        const auto& c = frameTriggerings[i];
        SCOPED_TRACE(c.key);
        const tAutoSarFrameTriggering& triggering = db().frameTriggerings.at(c.key);
        EXPECT_EQ(cluster.frameTriggerings.at(i), &triggering);
        EXPECT_EQ(triggering.frame, &db().frames.at(c.frame));
        EXPECT_EQ(triggering.channel, c.channel);
        EXPECT_EQ(triggering.isTx, c.isTx);
    }
    const tAutoSarSignalTriggering& gear = db().signalTriggerings.at("Powertrain/ChannelB/ST_Gear");
    EXPECT_EQ(gear.name, "ST_Gear");
    EXPECT_EQ(gear.signal, &db().signals.at("GearPosition"));
    EXPECT_EQ(gear.channel, 2);
    EXPECT_EQ(gear.isTx, 1);
    const tAutoSarPDUTriggering& engine = db().pduTriggerings.at("Powertrain/ChannelA/PT_Engine");
    EXPECT_EQ(engine.pdu, &db().pdus.at("EnginePdu"));
    EXPECT_EQ(engine.channel, 1);
    EXPECT_EQ(engine.isTx, 1);
}

// The same file as release 4.1 loads the same records; only the version differs.
TEST_F(AutoSarCompleteFile, Release41LoadsTheSame)
{
    // Builds a release 4.1 copy in memory instead of a second fixture file.
    std::string text = ReadFixture();
    const size_t at = text.find("AUTOSAR_4-2-2.xsd");
    ASSERT_NE(at, std::string::npos);
    // 17 is the length of "AUTOSAR_4-2-2.xsd", and the replacement has the same length, so only
    // the version digits change.
    text.replace(at, 17, "AUTOSAR_4-1-3.xsd");
    const LoadedAutoSar release41 = LoadArxml(text);
    ASSERT_EQ(release41.code, 0u);
    EXPECT_EQ(release41.db().version, 0u);
    // The dumps are compared without their first line, which carries the version. Every record
    // must otherwise match.
    EXPECT_EQ(DumpBody(release41), DumpBody(*loaded_));
    // The dump for slot 30 must list its cycles starting 2, 10, matching base 2 and repetition 8.
    EXPECT_NE(DumpBody(release41).find("slot 30 'Frame_30_2_8' cycles 2,10,"), std::string::npos);
}

}  // namespace
