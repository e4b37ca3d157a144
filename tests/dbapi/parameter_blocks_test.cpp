// Cluster, node and controller blocks derived from both kinds of database: golden blocks from a
// complete network, the derivation rules on small networks (each case through FIBEX and
// AUTOSAR), and which codes leave which bytes written.

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"
#include "support/AutoSarBuilder.h"
#include "support/BlockBytes.h"
#include "support/DatabaseReset.h"
#include "support/FibexFixture.h"
#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ovra::test;
using ovra::dbapi::g_macroPerCycle;

// Each test starts from a fresh database state, with the three output blocks prefilled so that
// untouched bytes can be told from written ones; in the hex strings, untouched controller channel
// bytes show as A5 (kGuardByte).
class ParameterBlocks : public ::testing::Test {
protected:
    DatabaseReset reset_;
    tFrClusterParam cluster_ = Prefilled<tFrClusterParam>();
    fnpt node_ = Prefilled<fnpt>();
    tFrCcParam cc_ = Prefilled<tFrCcParam>();
};

// ---- golden blocks ----

const char* const kPowertrainCluster =
    "08 02 57 01 06 03 28 00 0D 09 3B 37 2D 01 B4 3C 02 00 00 00 02 A5 88 13 0E 0A 21 01 3C 00 75 13 "
    "08 0F A5 A5";
// The AUTOSAR names of the cluster fields hold other values than the FIBEX file's.
const char* const kAutoSarPowertrainCluster =
    "08 02 57 01 05 04 18 00 0D 09 3B 37 2D 01 B4 3C 02 00 00 00 06 A5 88 13 03 02 21 01 3C 00 75 13 "
    "08 0F A5 A5";

// One kind's complete file and functions; the controller functions' results as int.
struct GoldenKind {
    // Name of the kind's complete fixture file, resolved through FixturePath before opening.
    const char* file;
    unsigned char (*open)(const char*);
    unsigned char (*getParameter)(const char*, const char*, tFrClusterParam*, fnpt*, tFrCcParam*);
    // Name lookup of the ECU's first controller, filling only the node block.
    int (*getControllerParameter)(const char*, fnpt*);
    // Expected hex of the cluster block; it is the same for every ECU of a kind, since each case
    // asks for cluster "Powertrain".
    const char* cluster;
};

// Each captureless lambda converts to the plain function pointer the field expects and returns the
// call's result as int.
const GoldenKind kFibexFile{"flexray_complete.xml", &OFr_Fibex_Open, &OFr_Fibex_GetParameter,
                            [](const char* ecu, fnpt* node) -> int {
                                return OFr_Fibex_GetControllerParameter(ecu, node);
                            },
                            kPowertrainCluster};
const GoldenKind kAutoSarFile{"autosar_complete.arxml", &OFr_AutoSar_Open, &OFr_AutoSar_GetParameter,
                              [](const char* ecu, fnpt* node) -> int {
                                  return OFr_AutoSar_GetControllerParameter(ecu, node);
                              },
                              kAutoSarPowertrainCluster};

// One ECU of one kind, with the expected hex of its node block and its controller block.
struct GoldenCase {
    const char* what;
    const GoldenKind* kind;
    const char* ecu;
    const char* controller;  // what GetParameter takes: FIBEX the ECU, AUTOSAR the controller key
    // Expected node block, both from GetParameter and from the controller lookup by ECU name.
    const char* node;
    // Expected controller block; its second and third bytes are channel A and channel B, for
    // example "00 00 01 00 00" for a controller on channel B only.
    const char* cc;
};

// Lets gtest show a case by its `what` text instead of dumping its pointers.
void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.what;
}

const GoldenCase kGolden[] = {
    // Key slot 5 for start-up and sync, wake-up on channel B, 200000 / 5000 microticks.
    {"FIBEX EngineEcu", &kFibexFile, "EngineEcu", "EngineEcu",
     "32 1F 06 00 04 04 20 01 00 02 D4 00 01 00 02 00 05 00 01 01 F9 00 1F 1F 40 0D 03 00 "
     "59 02 00 00 28 A5 59 02 7A 01 00 01 21 A5 30 00 00 00 00 00",
     "00 01 01 00 00"},
    // No key slot, single slot enabled, wake-up on the default channel A.
    {"FIBEX GearboxEcu", &kFibexFile, "GearboxEcu", "GearboxEcu",
     "32 1F 06 00 04 04 10 00 02 01 D4 00 01 00 01 00 00 00 00 00 F9 00 1F 1F 40 0D 03 00 "
     "59 02 00 00 28 A5 59 02 7A 01 01 00 21 A5 30 00 00 00 00 00",
     "00 01 01 00 00"},
    // Key slot 10 (the controller's second key slot plays no part), on channel A.
    {"AUTOSAR Engine", &kAutoSarFile, "Engine", "Engine/EngineCtrl",
     "32 1F 06 00 0B 0C 7F 01 05 02 D4 00 01 00 02 00 0A 00 01 01 F9 00 1F 20 40 0D 03 00 "
     "B1 04 00 00 28 A5 59 02 41 01 00 00 21 A5 38 00 00 00 03 04",
     "00 01 00 00 00"},
    // A controller without parameters but its default drift, on channel B.
    {"AUTOSAR Gearbox", &kAutoSarFile, "Gearbox", "Gearbox/GearboxCtrl",
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "59 02 00 00 00 A5 00 00 00 00 00 00 00 A5 00 00 00 00 00 00",
     "00 00 01 00 00"},
};

class GoldenBlocks : public ParameterBlocks, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenBlocks, FromTheCompleteFiles)
{
    const GoldenCase& c = GetParam();
    ASSERT_EQ(c.kind->open(FixturePath(c.kind->file).c_str()), 0);
    // Both files name the cluster "Powertrain", but the second argument differs by kind, as the
    // `controller` field notes.
    ASSERT_EQ(c.kind->getParameter("Powertrain", c.controller, &cluster_, &node_, &cc_), 0);
    EXPECT_EQ(Hex(cluster_), c.kind->cluster);
    EXPECT_EQ(Hex(node_), c.node);
    EXPECT_EQ(Hex(cc_), c.cc);
    // The global takes the macroticks per cycle of the cluster derived last.
    EXPECT_EQ(g_macroPerCycle, 5000);

    // By ECU name: the ECU's first controller.
    fnpt alone = Prefilled<fnpt>();
    // A fresh prefilled block checks this call's writes on their own; it must equal the block
    // GetParameter gave, using the cluster just derived.
    EXPECT_EQ(c.kind->getControllerParameter(c.ecu, &alone), 0);
    EXPECT_EQ(Hex(alone), c.node);
}

// Empty prefix; PrintTo makes each case show its `what` text in messages.
INSTANTIATE_TEST_SUITE_P(, GoldenBlocks, ::testing::ValuesIn(kGolden));

// ---- derivation rules ----

struct RuleCase {
    const char* what;
    uint32_t speed;
    uint32_t macroPerCycle;
    uint32_t microPerCycle;
    uint32_t keySlotId;
    // Bit 0 reaches channel A and bit 1 channel B, so 3 means both; RuleNetwork turns these bits
    // into FIBEX connectors.
    uint32_t channels;       // controller channel code
    uint32_t wakeUpChannel;  // controller wake-up channel
    // expected
    uint8_t bitRate;
    // Micro per cycle divided by macro per cycle, kept to 8 bits: 8000 / 200 = 40; 6660 / 10 =
    // 666, and 666 - 512 = 154; 6669 / 10 also truncates to 666. With a macro count of 0, whether
    // set so or cut from 65536, the table expects 40.
    uint8_t microPerMacroNom;
    // The key slot ID's low 16 bits, so 70000 becomes 70000 - 65536 = 4464, and 2^31 becomes 0.
    uint16_t keySlot;
    // The same flag is expected for start-up and for sync; the table gives 0 for IDs 0 and 2^31,
    // whose low 16 bits are zero, and 1 otherwise.
    uint8_t keySlotFlags;
    // Wake-up code 1 (channel A) gives 0, code 2 (channel B) gives 1, and code 0 gives 255.
    uint8_t wakeUp;
    uint8_t channelA;
    uint8_t channelB;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.what;
}

// Each row varies one input from a baseline of 10 Mbit/s, 5000 macroticks, 200000 microticks, key
// slot 5, both channels and wake-up on A; a channel code of 0 expects both channels set.
const RuleCase kRules[] = {
    // what                 speed     macro  micro   key         ch wu  rate nom key  flag wu  A  B
    {"micro 8000 / 200",    10000000, 200,   8000,   5,          3, 1,  0,   40, 5,    1,   0,   1, 1},
    {"micro 6660 / 10",     10000000, 10,    6660,   5,          3, 1,  0,   154, 5,   1,   0,   1, 1},
    {"micro 6669 / 10",     10000000, 10,    6669,   5,          3, 1,  0,   154, 5,   1,   0,   1, 1},
    {"macro 0",             10000000, 0,     6660,   5,          3, 1,  0,   40, 5,    1,   0,   1, 1},
    {"macro 65536 cut to 0", 10000000, 65536, 200000, 5,         3, 1,  0,   40, 5,    1,   0,   1, 1},
    {"key slot 0",          10000000, 5000,  200000, 0,          3, 1,  0,   40, 0,    0,   0,   1, 1},
    {"key slot 70000",      10000000, 5000,  200000, 70000,      3, 1,  0,   40, 4464, 1,   0,   1, 1},
    {"key slot 2^31",       10000000, 5000,  200000, 2147483648u, 3, 1, 0,   40, 0,    0,   0,   1, 1},
    {"wake-up channel B",   10000000, 5000,  200000, 5,          3, 2,  0,   40, 5,    1,   1,   1, 1},
    {"wake-up channel 0",   10000000, 5000,  200000, 5,          3, 0,  0,   40, 5,    1,   255, 1, 1},
    {"5 Mbit/s",            5000000,  5000,  200000, 5,          3, 1,  1,   40, 5,    1,   0,   1, 1},
    {"2.5 Mbit/s",          2500000,  5000,  200000, 5,          3, 1,  2,   40, 5,    1,   0,   1, 1},
    {"8 Mbit/s",            8000000,  5000,  200000, 5,          3, 1,  3,   40, 5,    1,   0,   1, 1},
    {"1 Mbit/s has no code", 1000000, 5000,  200000, 5,          3, 1,  0,   40, 5,    1,   0,   1, 1},
    {"channel A",           10000000, 5000,  200000, 5,          1, 1,  0,   40, 5,    1,   0,   1, 0},
    {"channel B",           10000000, 5000,  200000, 5,          2, 1,  0,   40, 5,    1,   0,   0, 1},
    {"no channel",          10000000, 5000,  200000, 5,          0, 1,  0,   40, 5,    1,   0,   1, 1},
};

std::string Tag(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// Links controller "CC" to one channel; a wake-up connector also carries WAKE-UP-CHANNEL true.
std::string Connector(const std::string& id, const std::string& channel, bool wakeUp)
{
    return "<fx:CONNECTOR ID=\"" + id + "\" xsi:type=\"flexray:CONNECTOR-TYPE\"><fx:CHANNEL-REF ID-REF=\"" +
           channel + "\"/><fx:CONTROLLER-REF ID-REF=\"CC\"/>" +
           (wakeUp ? Tag("flexray:WAKE-UP-CHANNEL", "true") : "") + "</fx:CONNECTOR>";
}

// One FlexRay cluster "Net" on channels A, B and X (which has no FlexRay channel name) and one
// ECU "Node" whose controller "Cc" reaches the channels of `c` through its connectors; a
// wake-up connector gives the wake-up channel.
FibexParts RuleNetwork(const RuleCase& c)
{
    FibexParts parts;
    parts.clusters =
        "<fx:CLUSTER ID=\"CL\"><ho:SHORT-NAME>Net</ho:SHORT-NAME>" + Tag("fx:SPEED", std::to_string(c.speed)) +
        "<fx:PROTOCOL>FlexRay</fx:PROTOCOL><fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"CH_A\"/>"
        "<fx:CHANNEL-REF ID-REF=\"CH_B\"/><fx:CHANNEL-REF ID-REF=\"CH_X\"/></fx:CHANNEL-REFS>"
        "<flexray:COLD-START-ATTEMPTS>300</flexray:COLD-START-ATTEMPTS><flexray:WAKE-UP/>" +
        Tag("flexray:MACRO-PER-CYCLE", std::to_string(c.macroPerCycle)) + "</fx:CLUSTER>";
    // X's name "-" is neither A nor B, so connecting to X alone sets neither channel from its
    // name.
    parts.channels = ChannelXml("CH_A", "A", "") + ChannelXml("CH_B", "B", "") + ChannelXml("CH_X", "-", "");
    std::string connectors;
    // The A connector never carries the wake-up mark: wake-up on A is the FIBEX default, which is
    // why code 1 yields 0.
    if ((c.channels & 1u) != 0) {
        connectors += Connector("TO_A", "CH_A", false);
    }
    if ((c.channels & 2u) != 0) {
        // Wake-up code 2 marks the B connector, giving the expected wake-up value 1.
        connectors += Connector("TO_B", "CH_B", c.wakeUpChannel == 2);
    }
    // Channel code 0 connects only to X, and wake-up code 0 puts wake-up on X; the table expects
    // both channels set and wake-up 255 for these.
    if (c.channels == 0 || c.wakeUpChannel == 0) {
        connectors += Connector("TO_X", "CH_X", c.wakeUpChannel == 0);
    }
    // The key slot goes in as STARTUP-SYNC usage, so a single ID feeds both key slot flags.
    parts.ecus = "<fx:ECU ID=\"ECU\"><ho:SHORT-NAME>Node</ho:SHORT-NAME><fx:CONTROLLERS>"
                 "<fx:CONTROLLER ID=\"CC\" xsi:type=\"flexray:CONTROLLER-TYPE\"><ho:SHORT-NAME>Cc</ho:SHORT-NAME>"
                 "<flexray:KEY-SLOT-USAGE>" +
                 Tag("flexray:STARTUP-SYNC", std::to_string(c.keySlotId)) + "</flexray:KEY-SLOT-USAGE>" +
                 Tag("flexray:MICRO-PER-CYCLE", std::to_string(c.microPerCycle)) +
                 "</fx:CONTROLLER></fx:CONTROLLERS>" + Tag("fx:CONNECTORS", connectors) + "</fx:ECU>";
    return parts;
}

// The same case as an AUTOSAR network; the channel and wake-up codes go into the controller record
// as they are.
void BuildRuleNetwork(AutoSarBuilder& net, const RuleCase& c)
{
    auto& cluster = net.Cluster("Net");
    cluster.baudrate = c.speed;
    cluster.macroPerCycle = c.macroPerCycle;
    cluster.coldStartAttempts = 300;
    auto& controller = net.Controller("Node", "Cc");
    controller.microPerCycle = c.microPerCycle;
    controller.keySlotId = c.keySlotId;
    controller.channels = c.channels;
    controller.wakeUpChannel = c.wakeUpChannel;
}

class DerivationRules : public ParameterBlocks, public ::testing::WithParamInterface<RuleCase> {
protected:
    // The same expectations hold for both kinds; the cold start count of 300 is kept to 8 bits,
    // giving 300 - 256 = 44.
    void ExpectRule(const char* kind)
    {
        SCOPED_TRACE(kind);
        const RuleCase& c = GetParam();
        EXPECT_EQ(cluster_.coldStartAttempts, 44) << "300 kept to 8 bits";
        // The 16-bit field and the global both hold the cut count, so 65536 gives 0.
        EXPECT_EQ(Field(cluster_.macroPerCycle), static_cast<uint16_t>(c.macroPerCycle));
        EXPECT_EQ(g_macroPerCycle, static_cast<uint16_t>(c.macroPerCycle));
        EXPECT_EQ(cc_.bitRate, c.bitRate);
        EXPECT_EQ(cc_.channelA, c.channelA);
        EXPECT_EQ(cc_.channelB, c.channelB);
        EXPECT_EQ(Field(node_.microPerCycle), c.microPerCycle);
        EXPECT_EQ(node_.microPerMacroNom, c.microPerMacroNom);
        EXPECT_EQ(Field(node_.keySlotId), c.keySlot);
        EXPECT_EQ(node_.keySlotUsedForStartUp, c.keySlotFlags);
        EXPECT_EQ(node_.keySlotUsedForSync, c.keySlotFlags);
        EXPECT_EQ(node_.wakeUpChannel, c.wakeUp);
    }
};

TEST_P(DerivationRules, HoldForBothKinds)
{
    FibexFixture files;
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(RuleNetwork(GetParam())).c_str()), 0);
    ASSERT_EQ(OFr_Fibex_GetParameter("Net", "Node", &cluster_, &node_, &cc_), 0);
    ExpectRule("FIBEX");

    // The blocks are prefilled again, and the global is set to 1, a value no case expects, so
    // every AUTOSAR check must come from the AUTOSAR call and not from the FIBEX one.
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    BuildRuleNetwork(net, GetParam());
    cluster_ = Prefilled<tFrClusterParam>();
    node_ = Prefilled<fnpt>();
    cc_ = Prefilled<tFrCcParam>();
    g_macroPerCycle = 1;
    ASSERT_EQ(OFr_AutoSar_GetParameter("Net", "Node/Cc", &cluster_, &node_, &cc_), 0);
    ExpectRule("AUTOSAR");
}

INSTANTIATE_TEST_SUITE_P(, DerivationRules, ::testing::ValuesIn(kRules));

// Each value keeps the low bits of its field: 70000 gives 4464 and 0x12345 gives 0x2345, 32-bit
// fields keep the whole value, and the record's 7 is copied, not reduced to a flag.
TEST_F(ParameterBlocks, ValuesKeepTheirLowBitsWhateverTheFieldWidth)
{
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    auto& cluster = net.Cluster("Net");
    cluster.coldStartAttempts = 300;       // 8 bits
    cluster.staticSlotDuration = 70000;    // 16 bits
    cluster.listenNoise = 0xDEADBEEF;      // 32 bits
    auto& controller = net.Controller("Node", "Cc");
    controller.latestTx = 0x12345;         // 16 bits
    controller.keySlotOnlyEnabled = 7;     // 8-bit record value
    controller.maxDrift = 0xFFFFFFFF;      // 32 bits

    ASSERT_EQ(OFr_AutoSar_GetParameter("Net", "Node/Cc", &cluster_, &node_, &cc_), 0);
    EXPECT_EQ(cluster_.coldStartAttempts, 44);
    EXPECT_EQ(Field(cluster_.staticSlot), 4464);
    EXPECT_EQ(Field(cluster_.listenNoise), 0xDEADBEEFu);
    EXPECT_EQ(Field(node_.latestTx), 0x2345);
    EXPECT_EQ(node_.singleSlotEnabled, 7);
    EXPECT_EQ(Field(node_.maxDrift), 0xFFFFFFFFu);
}

// ---- the cluster read last, across kinds ----

TEST_F(ParameterBlocks, ControllerBlockTakesTheClusterDerivedLastByEitherKind)
{
    // The AUTOSAR cluster has 20 macroticks per cycle and the FIBEX copy of the first rule has 10,
    // both with 6660 microticks, so each result shows which cluster was derived last.
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    net.Cluster("Slow").macroPerCycle = 20;
    net.Controller("Node", "Cc").microPerCycle = 6660;
    FibexFixture files;
    RuleCase fibexNetwork = kRules[0];
    fibexNetwork.macroPerCycle = 10;
    fibexNetwork.microPerCycle = 6660;
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(RuleNetwork(fibexNetwork)).c_str()), 0);

    fnpt fibexNode = Prefilled<fnpt>();
    fnpt autosarNode = Prefilled<fnpt>();
    // Before any cluster is derived, both kinds give the value 40.
    ASSERT_EQ(OFr_AutoSar_GetControllerParameter("Node", &autosarNode), 0);
    ASSERT_EQ(OFr_Fibex_GetControllerParameter("Node", &fibexNode), 0);
    EXPECT_EQ(autosarNode.microPerMacroNom, 40) << "no cluster derived yet";
    EXPECT_EQ(fibexNode.microPerMacroNom, 40) << "no cluster derived yet";

    // Deriving the FIBEX cluster sets the shared macro count to 10, which the AUTOSAR controller
    // lookup then uses.
    ASSERT_EQ(OFr_Fibex_GetParameter("Net", "Node", &cluster_, &node_, &cc_), 0);
    ASSERT_EQ(OFr_AutoSar_GetControllerParameter("Node", &autosarNode), 0);
    EXPECT_EQ(autosarNode.microPerMacroNom, 154) << "6660 / the FIBEX cluster's 10";

    // Then the AUTOSAR cluster sets 20: 6660 / 20 = 333, and 333 - 256 = 77.
    ASSERT_EQ(OFr_AutoSar_GetParameter("Slow", "Node/Cc", &cluster_, &node_, &cc_), 0);
    ASSERT_EQ(OFr_Fibex_GetControllerParameter("Node", &fibexNode), 0);
    EXPECT_EQ(fibexNode.microPerMacroNom, 77) << "6660 / the AUTOSAR cluster's 20, cut to 8 bits";

    // Closing keeps the value.
    ASSERT_EQ(OFr_AutoSar_Close(), 0);
    EXPECT_EQ(g_macroPerCycle, 20);
}

// ---- codes in step order ----

TEST_F(ParameterBlocks, WithoutDatabaseNothingIsWritten)
{
    EXPECT_EQ(OFr_Fibex_GetParameter("Powertrain", "EngineEcu", &cluster_, &node_, &cc_), 9);
    EXPECT_EQ(OFr_AutoSar_GetParameter("Powertrain", "Engine/EngineCtrl", &cluster_, &node_, &cc_), 9);
    EXPECT_EQ(OFr_Fibex_GetControllerParameter("EngineEcu", &node_), 9);
    EXPECT_EQ(OFr_AutoSar_GetControllerParameter("EngineEcu", &node_), 9);
    EXPECT_TRUE(Untouched(cluster_));
    EXPECT_TRUE(Untouched(node_));
    EXPECT_TRUE(Untouched(cc_));
    // With no database, the global keeps its reset value of 0.
    EXPECT_EQ(g_macroPerCycle, 0);
}

// Both complete files are open, so each code comes from a lookup and not from a missing database.
class ParameterCodes : public ParameterBlocks {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
        ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    }

    // Reaches the loaded AUTOSAR maps directly, both to check that lookups add no entries and to
    // add an ECU without controllers.
    static ovra::autosar::tAutoSarDatabase& AutoSarDb() { return *ovra::dbapi::g_autosarDb->database; }

    // After a 5 or 9 from the controller stage: the cluster stage is written, the rest not.
    void ExpectClusterStageOnly(const char* cluster)
    {
        EXPECT_EQ(Hex(cluster_), cluster);
        EXPECT_EQ(g_macroPerCycle, 5000);
        EXPECT_EQ(Hex(cc_), "00 A5 A5 00 00") << "reserved bytes and bit rate, not the channels";
        EXPECT_TRUE(Untouched(node_));
    }
};

TEST_F(ParameterCodes, UnknownClusterWritesNothing)
{
    // Cluster names match by case, so "powertrain" is unknown; code 5 comes before any block is
    // written.
    EXPECT_EQ(OFr_Fibex_GetParameter("powertrain", "EngineEcu", &cluster_, &node_, &cc_), 5);
    EXPECT_EQ(OFr_AutoSar_GetParameter("Chassis", "Engine/EngineCtrl", &cluster_, &node_, &cc_), 5);
    EXPECT_TRUE(Untouched(cluster_));
    EXPECT_TRUE(Untouched(node_));
    EXPECT_TRUE(Untouched(cc_));
    EXPECT_EQ(g_macroPerCycle, 0);
    EXPECT_EQ(AutoSarDb().clusters.count("Chassis"), 0u) << "a lookup adds no record";
}

TEST_F(ParameterCodes, UnknownEcuOrKeyWritesTheClusterStageOnly)
{
    EXPECT_EQ(OFr_Fibex_GetParameter("Powertrain", "BrakeEcu", &cluster_, &node_, &cc_), 5);
    ExpectClusterStageOnly(kPowertrainCluster);

    // The cluster stage and the global are reset before the AUTOSAR call; node_ needs no reset,
    // since the FIBEX call left it untouched.
    cluster_ = Prefilled<tFrClusterParam>();
    cc_ = Prefilled<tFrCcParam>();
    g_macroPerCycle = 0;
    // The key is ECU and controller; the ECU name alone is no key.
    EXPECT_EQ(OFr_AutoSar_GetParameter("Powertrain", "Engine", &cluster_, &node_, &cc_), 5);
    ExpectClusterStageOnly(kAutoSarPowertrainCluster);
    EXPECT_EQ(AutoSarDb().controllers.count("Engine"), 0u) << "a lookup adds no record";
}

TEST_F(ParameterCodes, EcuWithoutControllersIs9)
{
    // operator[] inserts an ECU with no controllers, which yields 9, while an unknown ECU yields
    // 5.
    AutoSarDb().ecus["SilentEcu"];  // no controllers
    fnpt alone = Prefilled<fnpt>();
    EXPECT_EQ(OFr_AutoSar_GetControllerParameter("SilentEcu", &alone), 9);
    EXPECT_EQ(OFr_AutoSar_GetControllerParameter("BrakeEcu", &alone), 5);
    EXPECT_TRUE(Untouched(alone));
    EXPECT_EQ(AutoSarDb().ecus.count("BrakeEcu"), 0u);

    // FIBEX: an ECU without controller elements, and one whose only controller has no name.
    FibexFixture files;
    // The rule network's cluster is kept and its ECUs are replaced; opening this file drops the
    // complete file, as the last check shows.
    FibexParts parts = RuleNetwork(kRules[0]);
    parts.ecus = "<fx:ECU ID=\"E1\"><ho:SHORT-NAME>Bare</ho:SHORT-NAME></fx:ECU>"
                 "<fx:ECU ID=\"E2\"><ho:SHORT-NAME>Nameless</ho:SHORT-NAME><fx:CONTROLLERS>"
                 "<fx:CONTROLLER ID=\"C2\"/></fx:CONTROLLERS></fx:ECU>";
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(parts).c_str()), 0);
    for (const char* ecu : {"Bare", "Nameless"}) {
        SCOPED_TRACE(ecu);
        EXPECT_EQ(OFr_Fibex_GetControllerParameter(ecu, &alone), 9);
        EXPECT_TRUE(Untouched(alone));
        // The controller block is prefilled for each ECU; after a 9, the bit rate is written as 0
        // while channel A keeps the guard byte.
        cc_ = Prefilled<tFrCcParam>();
        EXPECT_EQ(OFr_Fibex_GetParameter("Net", ecu, &cluster_, &node_, &cc_), 9);
        EXPECT_TRUE(Untouched(node_));
        EXPECT_EQ(cc_.channelA, kGuardByte);
        EXPECT_EQ(cc_.bitRate, 0);
    }
    EXPECT_EQ(OFr_Fibex_GetControllerParameter("EngineEcu", &alone), 5) << "the earlier file is gone";
}

}  // namespace
