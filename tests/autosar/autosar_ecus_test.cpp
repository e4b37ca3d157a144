// ECUs with their controllers (the parameter table), connectors keyed "ECU/name" with their
// controller references, ports and wake-up flag, and the code 2 of a nameless element.

#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"
#include "support/RecordKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace ovra::autosar;
using namespace ovra::test;
using namespace ovra::test::arxml;

namespace {

// Wraps the given ECU elements in an ECU package of a schema 4.2 document. `more` goes into the
// package list after it; the nameless-element test passes a cluster package there.
LoadedAutoSar LoadEcus(const std::string& ecus, const std::string& more = std::string())
{
    return LoadArxml(ArxmlDocument(kSchema42, {EcuPackage(ecus), more}));
}

using Keys = std::set<std::string>;

// One row per controller parameter: the element tag, the text written into it, an accessor that
// reads the matching controller field as a double, and the value that text is expected to give.
// Boolean fields compare as 1 for a true text.
struct ParameterCase {
    const char* element;
    const char* text;
    std::function<double(const tAutoSarController&)> field;
    // A double holds every expected value, whether the field is an integer, a flag or a fraction.
    // The MICROTICK-DURATION row rounds 2.5e-8 through float so that it equals a field kept at
    // float precision.
    double read;  // from `text`
};

// Each parameter with a text that only it reads as its value.
const std::vector<ParameterCase>& ParameterCases()
{
    using C = tAutoSarController;
    // Every text differs from the others, so a field filled from the wrong element would show a
    // wrong number. The flag rows spell true as "true", "TRUE", "True" and "tRuE", and each is
    // expected to read as 1.
    static const std::vector<ParameterCase> cases = {
        {"KEY-SLOT-ID", "11", [](const C& c) { return c.keySlotId; }, 11},
        {"KEY-SLOT-USED-FOR-START-UP", "true",
         [](const C& c) { return c.keySlotUsedForStartUp; }, 1},
        {"KEY-SLOT-USED-FOR-SYNC", "TRUE", [](const C& c) { return c.keySlotUsedForSync; }, 1},
        {"MAXIMUM-DYNAMIC-PAYLOAD-LENGTH", "14",
         [](const C& c) { return c.maxDynamicPayloadLength; }, 14},
        {"CLUSTER-DRIFT-DAMPING", "15", [](const C& c) { return c.clusterDriftDamping; }, 15},
        {"DECODING-CORRECTION", "16", [](const C& c) { return c.decodingCorrection; }, 16},
        {"MAX-DRIFT", "17", [](const C& c) { return c.maxDrift; }, 17},
        {"LATEST-TX", "18", [](const C& c) { return c.latestTx; }, 18},
        {"MICRO-PER-CYCLE", "19", [](const C& c) { return c.microPerCycle; }, 19},
        {"MICRO-PER-MACRO-NOM", "20", [](const C& c) { return c.microPerMacroNom; }, 20},
        {"OFFSET-CORRECTION-OUT", "21", [](const C& c) { return c.offsetCorrectionOut; }, 21},
        {"RATE-CORRECTION-OUT", "22", [](const C& c) { return c.rateCorrectionOut; }, 22},
        {"DELAY-COMPENSATION-A", "23", [](const C& c) { return c.delayCompensationA; }, 23},
        {"DELAY-COMPENSATION-B", "24", [](const C& c) { return c.delayCompensationB; }, 24},
        {"LISTEN-TIMEOUT", "25", [](const C& c) { return c.listenTimeout; }, 25},
        {"EXTERN-OFFSET-CORRECTION", "26", [](const C& c) { return c.externOffsetCorrection; }, 26},
        {"EXTERN-RATE-CORRECTION", "27", [](const C& c) { return c.externRateCorrection; }, 27},
        {"WAKE-UP-PATTERN", "28", [](const C& c) { return c.wakeUpPattern; }, 28},
        {"ALLOW-HALT-DUE-TO-CLOCK", "True", [](const C& c) { return c.allowHaltDueToClock; }, 1},
        {"ALLOW-PASSIVE-TO-ACTIVE", "30", [](const C& c) { return c.allowPassiveToActive; }, 30},
        {"ACCEPTED-STARTUP-RANGE", "31", [](const C& c) { return c.acceptedStartupRange; }, 31},
        {"MACRO-INITIAL-OFFSET-A", "32", [](const C& c) { return c.macroInitialOffsetA; }, 32},
        {"MACRO-INITIAL-OFFSET-B", "33", [](const C& c) { return c.macroInitialOffsetB; }, 33},
        {"MICRO-INITIAL-OFFSET-A", "34", [](const C& c) { return c.microInitialOffsetA; }, 34},
        {"MICRO-INITIAL-OFFSET-B", "35", [](const C& c) { return c.microInitialOffsetB; }, 35},
        {"KEY-SLOT-ONLY-ENABLED", "tRuE", [](const C& c) { return c.keySlotOnlyEnabled; }, 1},
        {"MICROTICK-DURATION", "2.5E-8", [](const C& c) { return c.microtickDuration; },
         static_cast<double>(2.5e-8f)},
        {"TWO-KEY-SLOT-MODE", "true", [](const C& c) { return c.twoKeySlotMode; }, 1},
        {"SECOND-KEY-SLOT-ID", "39", [](const C& c) { return c.secondKeySlotId; }, 39},
    };
    // The vector is a function-local static, so the test's three calls all see the same rows and
    // the lambdas are built once.
    return cases;
}

}  // namespace

// Every one of the 29 parameters lands in its own field; without the conditional block every
// parameter takes its default, MAX-DRIFT 601 and the others 0.
TEST(AutoSarEcus, ControllerParametersComeFromTheConditionalBlock)
{
    // Concatenates the tags of all 29 parameters into one controller body.
    std::string parameters;
    for (const ParameterCase& c : ParameterCases()) {
        parameters += Tag(c.element, c.text);
    }
    const LoadedAutoSar loaded =
        LoadEcus(Ecu("Full", Controller("CC", parameters)) + Ecu("Bare", Controller("CC")));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarController& full = loaded.db().controllers.at("Full/CC");
    const tAutoSarController& bare = loaded.db().controllers.at("Bare/CC");
    // Ties the table to the 29 that the test name claims, so a row added or dropped shows up here.
    EXPECT_EQ(ParameterCases().size(), 29u);
    for (const ParameterCase& c : ParameterCases()) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(c.field(full), c.read);
        // Bare's expected defaults: 601 for MAX-DRIFT, 0 for every other field.
        EXPECT_EQ(c.field(bare), std::string(c.element) == "MAX-DRIFT" ? 601.0 : 0.0);
    }
    for (const tAutoSarController* controller : {&full, &bare}) {
        EXPECT_EQ(controller->channels, 0u);
        EXPECT_EQ(controller->wakeUpChannel, 1u);  // until a wake-up connector's channel says more
    }
}

// Controllers and connectors are keyed "ECU/name" and named so. A COMM-CONTROLLER-REF resolves
// by its last two components, a reference without "/" whole; a key no controller holds yet gets
// an all-zero record, which a controller read later fills in place.
TEST(AutoSarEcus, KeysAndControllerReferences)
{
    // K1 names a controller of its own ECU by full path, K2 uses a reference without "/", K3
    // points into another ECU, and K4 into an ECU that does not exist.
    const std::string connectors =
        Connector("K1", "/Sys/Ecus/ECU1/CC1") + Connector("K2", "CC1") +
        Connector("K3", "/Sys/Ecus/ECU2/CC1") + Connector("K4", "/Sys/Ecus/Missing/CC9");
    // "Plain" is an ECU with neither controllers nor connectors. It checks that both counts stay
    // 0.
    const LoadedAutoSar loaded =
        LoadEcus(Ecu("ECU1", Controller("CC1"), connectors) + Ecu("ECU2", Controller("CC1")) +
                 "<ECU-INSTANCE><SHORT-NAME>Plain</SHORT-NAME></ECU-INSTANCE>\n");
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarDatabase& db = loaded.db();
    // "CC1" comes from K2's slash-less reference and "Missing/CC9" from K4's last two components.
    // No controller element holds either, so both are reference-made records.
    EXPECT_EQ(MapKeys(db.controllers), (Keys{"CC1", "ECU1/CC1", "ECU2/CC1", "Missing/CC9"}));
    EXPECT_EQ(db.controllers.at("ECU1/CC1").name, "ECU1/CC1");
    EXPECT_EQ(db.connectors.at("ECU1/K1").name, "ECU1/K1");

    // A maxDrift of 601 and a wakeUpChannel of 1 mark a controller that was actually read, since
    // those are its defaults. The all-zero record that a dangling reference creates shows 0 for
    // both.
    const struct {
        const char* connector;
        const char* controller;
        uint32_t maxDrift;
        uint32_t wakeUpChannel;
    } cases[] = {
        {"ECU1/K1", "ECU1/CC1", 601, 1},
        {"ECU1/K2", "CC1", 0, 0},
        {"ECU1/K3", "ECU2/CC1", 601, 1},
        {"ECU1/K4", "Missing/CC9", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connector);
        const tAutoSarController* controller = db.connectors.at(c.connector).controller;
        // Comparing addresses proves the connector points at the map's own record. A controller
        // read later therefore fills that same record in place, and it must not move once it has
        // been stored.
        ASSERT_EQ(controller, &db.controllers.at(c.controller));
        EXPECT_EQ(controller->maxDrift, c.maxDrift);
        EXPECT_EQ(controller->wakeUpChannel, c.wakeUpChannel);
    }

    const tAutoSarECUInfo& ecu1 = db.ecus.at("ECU1");
    // The ECU lists its controllers and connectors in read order, and each count equals its list's
    // length. K4 is the fourth connector, so it sits at index 3.
    ASSERT_EQ(ecu1.controllers.size(), 1);
    EXPECT_EQ(ecu1.controllers.at(0), &db.controllers.at("ECU1/CC1"));
    EXPECT_EQ(ecu1.controllerCount, 1);
    ASSERT_EQ(ecu1.connectors.size(), 4);
    EXPECT_EQ(ecu1.connectors.at(3), &db.connectors.at("ECU1/K4"));
    EXPECT_EQ(ecu1.connectorCount, 4);
    const tAutoSarECUInfo& plain = db.ecus.at("Plain");
    EXPECT_EQ(plain.controllerCount, 0);
    EXPECT_EQ(plain.connectorCount, 0);
}

// A port is OUT only for the exact text; the three kinds share one map and are read kind by
// kind, so of two ports of one name the I-SIGNAL-PORT wins wherever it stands. WAKE-UP-CHANNEL
// is the "true" test.
TEST(AutoSarEcus, PortsAndWakeUpFlag)
{
    // "Same" appears twice: first as an IN I-SIGNAL-PORT, last as an OUT FRAME-PORT. "Lower"
    // (lowercase "out") and "Undirected" (empty text) check that only the exact text OUT counts.
    const std::string ports =
        Port("I-SIGNAL-PORT", "Same", "IN") + Port("FRAME-PORT", "Out", "OUT") +
        Port("FRAME-PORT", "In", "IN") + Port("FRAME-PORT", "Lower", "out") +
        Port("FRAME-PORT", "Undirected", "") + Port("I-PDU-PORT", "PduOut", "OUT") +
        Port("FRAME-PORT", "Same", "OUT");
    const auto wakeUp = [](const std::string& text) { return Tag("WAKE-UP-CHANNEL", text); };
    // The wake-up texts: "TrUe" expects 1, so the test ignores case. "1" expects 0, so only the
    // word true counts. "None" has no WAKE-UP-CHANNEL element at all.
    const std::string connectors =
        Connector("K", "/E/Ecu/CC", ports, wakeUp("TrUe")) +
        Connector("One", "/E/Ecu/CC", "", wakeUp("1")) +
        Connector("False", "/E/Ecu/CC", "", wakeUp("false")) + Connector("None", "/E/Ecu/CC");
    const LoadedAutoSar loaded = LoadEcus(Ecu("Ecu", Controller("CC"), connectors));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarDatabase& db = loaded.db();

    const auto& portMap = db.connectors.at("Ecu/K").ports;
    const struct {
        const char* port;
        uint8_t isOut;
    } directions[] = {{"Out", 1},        {"In", 0},     {"Lower", 0},
                      {"Undirected", 0}, {"PduOut", 1}, {"Same", 0}};
    for (const auto& c : directions) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(portMap.at(c.port).isOut, c.isOut);
        EXPECT_EQ(portMap.at(c.port).name, c.port);
    }
    // Seven port elements give six entries, because the two "Same" ports share one key.
    EXPECT_EQ(portMap.size(), 6u);

    const struct {
        const char* connector;
        uint8_t wakeUp;
    } flags[] = {{"Ecu/K", 1}, {"Ecu/One", 0}, {"Ecu/False", 0}, {"Ecu/None", 0}};
    for (const auto& c : flags) {
        EXPECT_EQ(db.connectors.at(c.connector).wakeUpChannel, c.wakeUp) << c.connector;
    }
}

// Each of the six kinds without SHORT-NAME ends the load with 2: the ECU being read is not
// stored, what was stored before it stays, and the cluster step does not run.
TEST(AutoSarEcus, NamelessElementEndsTheLoadWith2)
{
    // The good ECU comes before the bad one in the document. Its records must survive the failed
    // load.
    const std::string good = Ecu("Good", Controller("C"), Connector("K", "/E/Good/C"));
    const std::string c1 = Controller("C1");
    const std::string k1 = Connector("K1", "/E/Bad/C1");
    // The bad ECU's connector K1 is complete. K2 holds a named FRAME-PORT and then a nameless port
    // of the given kind, so K1 is stored but K2 is not.
    const auto portCase = [&](const char* kind) {
        return Ecu("Bad", c1,
                   k1 + Connector("K2", "/E/Bad/C1",
                                  Port("FRAME-PORT", "P", "OUT") + Port(kind, "", "OUT")));
    };
    // Each row gives the nameless kind, the bad ECU's text, and the controller and connector keys
    // expected to remain. Its controller is read before its connectors, so Bad/C1 survives in
    // every row after the first.
    const struct {
        const char* kind;
        std::string bad;
        Keys controllers;
        Keys connectors;
    } cases[] = {
        {"ECU-INSTANCE", Ecu("", c1, k1), {"Good/C"}, {"Good/K"}},
        {"FLEXRAY-COMMUNICATION-CONTROLLER", Ecu("Bad", c1 + Controller(""), k1),
         {"Good/C", "Bad/C1"}, {"Good/K"}},
        {"FLEXRAY-COMMUNICATION-CONNECTOR", Ecu("Bad", c1, k1 + Connector("", "/E/Bad/C1")),
         {"Good/C", "Bad/C1"}, {"Good/K", "Bad/K1"}},
        {"FRAME-PORT", portCase("FRAME-PORT"), {"Good/C", "Bad/C1"}, {"Good/K", "Bad/K1"}},
        {"I-PDU-PORT", portCase("I-PDU-PORT"), {"Good/C", "Bad/C1"}, {"Good/K", "Bad/K1"}},
        {"I-SIGNAL-PORT", portCase("I-SIGNAL-PORT"), {"Good/C", "Bad/C1"},
         {"Good/K", "Bad/K1"}},
    };
    // The cluster package is present, so an empty clusters map shows that the cluster step was
    // skipped rather than that it had nothing to read.
    const std::string cluster = ClusterPackage(Cluster("FR", ""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const LoadedAutoSar loaded = LoadEcus(good + c.bad, cluster);
        EXPECT_EQ(loaded.code, AutoSarReader::kStepMissingName);
        const tAutoSarDatabase& db = loaded.db();
        EXPECT_EQ(MapKeys(db.ecus), (Keys{"Good"}));
        EXPECT_EQ(MapKeys(db.controllers), c.controllers);
        EXPECT_EQ(MapKeys(db.connectors), c.connectors);
        EXPECT_TRUE(db.clusters.empty());
    }
}
