// Clusters: the parameter table, channel codes, the controller and connector a physical channel
// reaches, the three triggering kinds with their keys and direction, frame timings and the
// slot-by-cycle table, and the code 2 of a nameless element.

#include "autosar/AutoSarFrameTiming.h"
#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"
#include "support/RecordKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace ovra::autosar;
using namespace ovra::test;
using namespace ovra::test::arxml;

namespace {

using Keys = std::set<std::string>;
using Cycles = std::vector<uint32_t>;

// Frames F1 to F3, each carrying one PDU with one signal, so that all of them survive.
std::string FramedNetwork()
{
    std::string signals;
    std::string pdus;
    std::string frames;
    for (const std::string n : {"1", "2", "3"}) {
        signals += ISignal("S" + n);
        pdus += SignalPdu("P" + n, SignalMapping("S" + n, "0"));
        frames += Frame("F" + n, PduMapping("P" + n));
    }
    return Network(signals, pdus, frames);
}

LoadedAutoSar LoadClusters(const std::string& clusters, const std::string& ecus = std::string())
{
    return LoadArxml(ArxmlDocument(
        kSchema42, {FramedNetwork(), EcuPackage(ecus), ClusterPackage(clusters)}));
}

// Every (slot, cycle) of the table that names `frame`.
std::vector<std::pair<uint32_t, uint32_t>> EntriesOf(const tAutoSarDatabase& db,
                                                     const std::string& frame)
{
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            if (db.frameNameBySlotCycle.At(slot, cycle) == frame) {
                entries.emplace_back(slot, cycle);
            }
        }
    }
    return entries;
}

Cycles Stepped(uint32_t first, uint32_t step)
{
    Cycles cycles;
    for (uint32_t cycle = first; cycle < 64; cycle += step) {
        cycles.push_back(cycle);
    }
    return cycles;
}

}  // namespace

// The table gets the frame's name in base + k * repetition below 64 of its slot. Slot and base
// are judged as read, so values that the frame's 16- and 8-bit fields cut into the table write
// nothing; the repetition is a range-checked number after the last '-'.
TEST(AutoSarClusters, TimingFillsTheSlotByCycleTable)
{
    const struct {
        const char* slot;
        const char* base;
        const char* repetition;  // after "CYCLE-REPETITION-"
        Cycles cycles;           // of slot 10
        uint16_t slotId;
        uint8_t baseCycle;
        uint8_t cycleRepetition;
    } cases[] = {
        {"10", "1", "4", Stepped(1, 4), 10, 1, 4},
        {"10", "3", "5", Stepped(3, 5), 10, 3, 5},
        {"10", "0", "1", Stepped(0, 1), 10, 0, 1},
        {"10", "5", "64", {5}, 10, 5, 64},
        {"10", "5", "0", {5}, 10, 5, 0},
        {"10", "2", "X", {2}, 10, 2, 0},
        {"10", "10", "250", {10}, 10, 10, 250},
        {"10", "0", "99999999999", {0}, 10, 0, 0},
        {"10", "64", "4", {}, 10, 64, 4},
        {"10", "300", "4", {}, 10, 44, 4},
        {"1024", "1", "4", {}, 1024, 1, 4},
        {"65546", "1", "4", {}, 10, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("slot ") + c.slot + " base " + c.base + " repetition " +
                     c.repetition);
        const std::string timing =
            Timing(c.slot, c.base, std::string("CYCLE-REPETITION-") + c.repetition);
        const LoadedAutoSar loaded = LoadClusters(
            Cluster("FR", Channel("Ch", "CHANNEL-A", "", FrameTriggering("T", "F1", "", timing))));
        ASSERT_EQ(loaded.code, 0u);
        const tAutoSarDatabase& db = loaded.db();
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (const uint32_t cycle : c.cycles) {
            expected.emplace_back(10, cycle);
        }
        EXPECT_EQ(EntriesOf(db, "F1"), expected);
        const tAutoSarFrameInfo& frame = db.frames.at("F1");
        EXPECT_EQ(frame.slotId, c.slotId);
        EXPECT_EQ(frame.baseCycle, c.baseCycle);
        EXPECT_EQ(frame.cycleRepetition, c.cycleRepetition);
        EXPECT_EQ(frame.channel, 1);
    }
}

// The number after the last '-': white space and one sign may lead, reading stops at the first
// non-digit, the low 8 bits are kept, and a value outside the signed 32-bit range gives 0.
TEST(AutoSarClusters, CycleRepetitionText)
{
    const struct {
        const char* text;
        uint8_t repetition;
    } cases[] = {
        {"CYCLE-REPETITION-4", 4}, {"CYCLE-REPETITION-16", 16}, {"8", 8},
        {" +7", 7},                {"\t12abc", 12},            {"260", 4},
        {"2147483647", 255},       {"2147483648", 0},          {"99999999999999999999", 0},
        {"+", 0},                  {"", 0},                    {"CYCLE-REPETITION-", 0},
        {"x4", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CycleRepetition(c.text), c.repetition) << "'" << c.text << "'";
    }
}

// Every one of the 28 parameters lands in its own field; a cluster without the conditional
// block has all of them 0 and no channels.
TEST(AutoSarClusters, ParametersComeFromTheConditionalBlock)
{
    using C = tAutoSarClusterConfig;
    const struct {
        const char* element;
        const char* text;
        std::function<double(const C&)> field;
        double read;
    } cases[] = {
        {"BAUDRATE", "10000000", [](const C& c) { return c.baudrate; }, 10000000},
        {"COLD-START-ATTEMPTS", "8", [](const C& c) { return c.coldStartAttempts; }, 8},
        {"ACTION-POINT-OFFSET", "3", [](const C& c) { return c.actionPointOffset; }, 3},
        {"DYNAMIC-SLOT-IDLE-PHASE", "4", [](const C& c) { return c.dynamicSlotIdlePhase; }, 4},
        {"MINISLOT-DURATION", "5", [](const C& c) { return c.minislotDuration; }, 5},
        {"MINISLOT-ACTION-POINT-OFFSET", "6",
         [](const C& c) { return c.minislotActionPointOffset; }, 6},
        {"NETWORK-IDLE-TIME", "7", [](const C& c) { return c.networkIdleTime; }, 7},
        {"STATIC-SLOT-DURATION", "9", [](const C& c) { return c.staticSlotDuration; }, 9},
        {"SYMBOL-WINDOW", "10", [](const C& c) { return c.symbolWindow; }, 10},
        {"TRANSMISSION-START-SEQUENCE-DURATION", "11",
         [](const C& c) { return c.transmissionStartSequenceDuration; }, 11},
        {"WAKEUP-RX-IDLE", "12", [](const C& c) { return c.wakeupRxIdle; }, 12},
        {"WAKEUP-RX-LOW", "13", [](const C& c) { return c.wakeupRxLow; }, 13},
        {"WAKEUP-RX-WINDOW", "14", [](const C& c) { return c.wakeupRxWindow; }, 14},
        {"WAKEUP-TX-IDLE", "15", [](const C& c) { return c.wakeupTxIdle; }, 15},
        {"WAKEUP-TX-ACTIVE", "16", [](const C& c) { return c.wakeupTxActive; }, 16},
        {"LISTEN-NOISE", "17", [](const C& c) { return c.listenNoise; }, 17},
        {"MACRO-PER-CYCLE", "18", [](const C& c) { return c.macroPerCycle; }, 18},
        {"MACROTICK-DURATION", "1.375E-6", [](const C& c) { return c.macrotickDuration; },
         static_cast<double>(1.375e-6f)},
        {"MAX-WITHOUT-CLOCK-CORRECTION-FATAL", "20",
         [](const C& c) { return c.maxWithoutClockCorrectionFatal; }, 20},
        {"MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE", "21",
         [](const C& c) { return c.maxWithoutClockCorrectionPassive; }, 21},
        {"NETWORK-MANAGEMENT-VECTOR-LENGTH", "22",
         [](const C& c) { return c.networkManagementVectorLength; }, 22},
        {"NUMBER-OF-MINISLOTS", "23", [](const C& c) { return c.numberOfMinislots; }, 23},
        {"NUMBER-OF-STATIC-SLOTS", "24", [](const C& c) { return c.numberOfStaticSlots; }, 24},
        {"OFFSET-CORRECTION-START", "25", [](const C& c) { return c.offsetCorrectionStart; }, 25},
        {"PAYLOAD-LENGTH-STATIC", "26", [](const C& c) { return c.payloadLengthStatic; }, 26},
        {"SYNC-FRAME-ID-COUNT-MAX", "27", [](const C& c) { return c.syncFrameIdCountMax; }, 27},
        {"CAS-RX-LOW-MAX", "28", [](const C& c) { return c.casRxLowMax; }, 28},
        {"CYCLE", "0.005", [](const C& c) { return c.cycle; }, static_cast<double>(0.005f)},
    };
    std::string parameters;
    for (const auto& c : cases) {
        parameters += Tag(c.element, c.text);
    }
    const std::string bare =
        "<FLEXRAY-CLUSTER><SHORT-NAME>Bare</SHORT-NAME>" + Tag("DESC", Tag("L-2", "no block")) +
        Tag("BAUDRATE", "500") + "</FLEXRAY-CLUSTER>\n";
    const LoadedAutoSar loaded = LoadClusters(Cluster("Full", "", parameters) + bare);
    ASSERT_EQ(loaded.code, 0u);
    const C& full = loaded.db().clusters.at("Full");
    const C& noBlock = loaded.db().clusters.at("Bare");
    EXPECT_EQ(std::size(cases), 28u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(c.field(full), c.read);
        EXPECT_EQ(c.field(noBlock), 0.0);
    }
    EXPECT_EQ(noBlock.desc, "no block");
    EXPECT_EQ(noBlock.frameTriggeringCount, 0);
}

// CHANNEL-NAME sets the code only by an exact name; any other text, or none, keeps the code of
// the channel before (0 for a cluster's first).
TEST(AutoSarClusters, ChannelCodes)
{
    const char* names[] = {"", "CHANNEL-B", "", "CHANNEL-AB", "channel-a", "CHANNEL-A"};
    const uint16_t codes[] = {0, 2, 2, 3, 3, 1};
    std::string channels;
    for (size_t i = 0; i < std::size(names); ++i) {
        channels += Channel("Ch" + std::to_string(i), names[i], "",
                            FrameTriggering("T", "F1", "", ""));
    }
    const LoadedAutoSar loaded = LoadClusters(Cluster("FR", channels));
    ASSERT_EQ(loaded.code, 0u);
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string key = "FR/Ch" + std::to_string(i) + "/T";
        EXPECT_EQ(loaded.db().frameTriggerings.at(key).channel, codes[i]) << key;
    }
}

// One system: a controller reached from A and B through two wake-up connectors, a frame
// triggered on both channels, triggerings that name missing ports, frames and erased signals,
// and a channel whose connector no ECU defines.
TEST(AutoSarClusters, ChannelsReachControllersAndTriggerings)
{
    const auto frameOut = [](const char* name, const char* direction) {
        return Port("FRAME-PORT", name, direction);
    };
    const std::string wakeUp = Tag("WAKE-UP-CHANNEL", "true");
    const std::string ecus = Ecu(
        "E1", Controller("C1"),
        Connector("KA", "/E/E1/C1",
                  frameOut("FOut", "OUT") + frameOut("FIn", "IN") +
                      Port("I-PDU-PORT", "POut", "OUT") + Port("I-SIGNAL-PORT", "SOut", "OUT"),
                  wakeUp) +
            Connector("KB", "/E/E1/C1", frameOut("FOut", "IN"), wakeUp));
    const std::string chA = Channel(
        "ChA", "CHANNEL-A", "/E/E1/KA",
        FrameTriggering("T1", "F1", "/E/E1/KA/FOut", Timing("10", "1", "CYCLE-REPETITION-4")) +
            FrameTriggering("T2", "F2", "/E/E1/KA/FIn", Timing("20", "0", "CYCLE-REPETITION-1")),
        SignalTriggering("ST", "S1", "/E/E1/KA/SOut") + SignalTriggering("Gone", "Lost", ""),
        PduTriggering("PT", "P1", "/E/E1/KA/POut"));
    const std::string chB = Channel(
        "ChB", "CHANNEL-B", "/E/E1/KB",
        FrameTriggering("T1", "F1", "/E/E1/KB/FOut", Timing("12", "0", "CYCLE-REPETITION-2")) +
            FrameTriggering("T3", "F3", "/E/E1/KB/Unknown",
                            Timing("30", "1", "CYCLE-REPETITION-32")) +
            FrameTriggering("T4", "Nowhere", "", Timing("20", "0", "CYCLE-REPETITION-1")));
    const std::string chX =
        Channel("ChX", "", "/E/Missing/K", FrameTriggering("T5", "F3", "", ""));
    const LoadedAutoSar loaded = LoadClusters(Cluster("FR1", chA + chB + chX), ecus);
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarDatabase& db = loaded.db();

    // The controller collects the codes of both channels; the wake-up channel is the last one's.
    const tAutoSarController& controller = db.controllers.at("E1/C1");
    EXPECT_EQ(controller.channels, 3u);
    EXPECT_EQ(controller.wakeUpChannel, 2u);

    EXPECT_EQ(MapKeys(db.frameTriggerings), (Keys{"FR1/ChA/T1", "FR1/ChA/T2", "FR1/ChB/T1",
                                                 "FR1/ChB/T3", "FR1/ChB/T4", "FR1/ChX/T5"}));
    const struct {
        const char* key;
        const char* frame;
        uint16_t channel;
        uint8_t isTx;
    } triggerings[] = {
        {"FR1/ChA/T1", "F1", 1, 1}, {"FR1/ChA/T2", "F2", 1, 0}, {"FR1/ChB/T1", "F1", 2, 0},
        {"FR1/ChB/T3", "F3", 2, 0}, {"FR1/ChB/T4", "Nowhere", 2, 0}, {"FR1/ChX/T5", "F3", 2, 0},
    };
    for (const auto& c : triggerings) {
        SCOPED_TRACE(c.key);
        const tAutoSarFrameTriggering& triggering = db.frameTriggerings.at(c.key);
        EXPECT_EQ(triggering.name, std::string(c.key).substr(std::string(c.key).rfind('/') + 1));
        EXPECT_EQ(triggering.frame, &db.frames.at(c.frame));
        EXPECT_EQ(triggering.channel, c.channel);
        EXPECT_EQ(triggering.isTx, c.isTx);
    }
    // A port the connector lacks is added to it, all zero.
    EXPECT_EQ(db.connectors.at("E1/KB").ports.at("Unknown").isOut, 0);

    const tAutoSarSignalTriggering& signal = db.signalTriggerings.at("FR1/ChA/ST");
    EXPECT_EQ(signal.signal, &db.signals.at("S1"));
    EXPECT_EQ(signal.isTx, 1);
    EXPECT_EQ(signal.channel, 1);
    // A signal the frame step erased comes back empty.
    EXPECT_EQ(db.signalTriggerings.at("FR1/ChA/Gone").signal, &db.signals.at("Lost"));
    EXPECT_EQ(db.signals.at("Lost").name, "");
    const tAutoSarPDUTriggering& pdu = db.pduTriggerings.at("FR1/ChA/PT");
    EXPECT_EQ(pdu.pdu, &db.pdus.at("P1"));
    EXPECT_EQ(pdu.isTx, 1);

    // F1 is sent on A and B; slot and cycles are those of its last triggering, and the entries
    // of both stay.
    const tAutoSarFrameInfo& f1 = db.frames.at("F1");
    EXPECT_EQ(f1.channel, 3);
    EXPECT_EQ(f1.slotId, 12);
    EXPECT_EQ(f1.cycleRepetition, 2);
    EXPECT_EQ(EntriesOf(db, "F1").size(), 16u + 32u);
    EXPECT_EQ(db.frames.at("F2").channel, 1);
    // F3's last triggering has no timing: slot 0, cycle 0.
    const tAutoSarFrameInfo& f3 = db.frames.at("F3");
    EXPECT_EQ(f3.slotId, 0);
    EXPECT_EQ(f3.baseCycle, 0);
    EXPECT_EQ(f3.cycleRepetition, 0);
    EXPECT_EQ(EntriesOf(db, "F3"),
              (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {30, 1}, {30, 33}}));
    // A FRAME-REF that names no frame gives a nameless frame, which takes its timing but never
    // blanks the table: slot 20 still names F2 in every cycle.
    EXPECT_EQ(db.frames.at("Nowhere").slotId, 20);
    EXPECT_EQ(db.frames.at("Nowhere").name, "");
    EXPECT_EQ(EntriesOf(db, "F2").size(), 64u);

    // Each connector keeps a copy of the cluster's frame triggerings as they stood after its
    // channel's frame triggerings: the connector on B lists A's too.
    const tAutoSarClusterConfig& cluster = db.clusters.at("FR1");
    ASSERT_EQ(cluster.frameTriggerings.size(), 6);
    EXPECT_EQ(cluster.frameTriggeringCount, 6);
    EXPECT_EQ(cluster.frameTriggerings.at(2), &db.frameTriggerings.at("FR1/ChB/T1"));
    EXPECT_EQ(cluster.signalTriggeringCount, 2);
    EXPECT_EQ(cluster.pduTriggeringCount, 1);
    EXPECT_EQ(db.connectors.at("E1/KA").frameTriggerings, cluster.frameTriggerings.mid(0, 2));
    EXPECT_EQ(db.connectors.at("E1/KA").frameTriggeringCount, 2);
    EXPECT_EQ(db.connectors.at("E1/KB").frameTriggerings, cluster.frameTriggerings.mid(0, 5));
    EXPECT_EQ(db.connectors.at("E1/KB").frameTriggeringCount, 5);

    // A connector that only a channel names has no controller and changes none.
    const tAutoSarConnector& created = db.connectors.at("Missing/K");
    EXPECT_EQ(created.controller, nullptr);
    EXPECT_EQ(created.frameTriggerings, cluster.frameTriggerings);
}

// Each of the five kinds without SHORT-NAME ends the load with 2: the cluster being read is not
// stored, and what came before stays: earlier clusters, and the triggerings, frame timings and
// table entries of the cluster being read.
TEST(AutoSarClusters, NamelessElementEndsTheLoadWith2)
{
    const std::string timing = Timing("5", "0", "CYCLE-REPETITION-0");
    const std::string good =
        Cluster("Good", Channel("G", "CHANNEL-A", "", FrameTriggering("T", "F1", "", "")));
    const std::string t1 = FrameTriggering("T1", "F2", "", timing);
    const struct {
        const char* kind;
        std::string bad;
        Keys frameTriggerings;
        Keys signalTriggerings;
    } cases[] = {
        {"FLEXRAY-CLUSTER", Cluster("", Channel("Ch", "CHANNEL-A", "", t1)), {"Good/G/T"}, {}},
        {"FLEXRAY-PHYSICAL-CHANNEL", Cluster("Bad", Channel("", "CHANNEL-A", "", t1)),
         {"Good/G/T"}, {}},
        {"FLEXRAY-FRAME-TRIGGERING",
         Cluster("Bad", Channel("Ch", "CHANNEL-A", "", t1 + FrameTriggering("", "F3", "", ""))),
         {"Good/G/T", "Bad/Ch/T1"}, {}},
        {"I-SIGNAL-TRIGGERING",
         Cluster("Bad", Channel("Ch", "CHANNEL-A", "", t1,
                                SignalTriggering("S", "S1", "") + SignalTriggering("", "S1", ""))),
         {"Good/G/T", "Bad/Ch/T1"}, {"Bad/Ch/S"}},
        {"PDU-TRIGGERING",
         Cluster("Bad", Channel("Ch", "CHANNEL-A", "", t1, "", PduTriggering("", "P1", ""))),
         {"Good/G/T", "Bad/Ch/T1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const LoadedAutoSar loaded = LoadClusters(good + c.bad);
        EXPECT_EQ(loaded.code, AutoSarReader::kStepMissingName);
        const tAutoSarDatabase& db = loaded.db();
        EXPECT_EQ(MapKeys(db.clusters), (Keys{"Good"}));
        EXPECT_EQ(MapKeys(db.frameTriggerings), c.frameTriggerings);
        EXPECT_EQ(MapKeys(db.signalTriggerings), c.signalTriggerings);
        const bool badTimingRead = c.frameTriggerings.count("Bad/Ch/T1") != 0;
        EXPECT_EQ(db.frameNameBySlotCycle.At(5, 0), badTimingRead ? "F2" : "");
        EXPECT_EQ(db.frames.at("F2").slotId, badTimingRead ? 5 : 0);
    }
}
