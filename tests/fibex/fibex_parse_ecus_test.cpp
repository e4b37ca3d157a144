// ECUs, controllers, connectors and ports. The channels, frame triggerings, frames, PDUs and
// signals that connectors and ports refer to are placed in the database before the load, the way
// the earlier reading steps leave them; the ECU fragments come from XML.

#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ovra::fibex;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

// Wraps text in an opening and closing element with no escaping, so Tag("a", "x") gives "<a>x</a>"
// and any markup in text passes through as XML.
std::string Tag(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

std::string Named(const std::string& name)
{
    // An empty name leaves out the SHORT-NAME element entirely rather than writing an empty one;
    // the tests build nameless ECUs and controllers this way.
    return name.empty() ? std::string() : Tag("ho:SHORT-NAME", name);
}

std::string Ecu(const std::string& id, const std::string& name, const std::string& body = "")
{
    // The ID attribute is written exactly as passed, spaces included, which lets
    // EcuStoredByNameByIdAndInFileOrder check that IDs are kept verbatim while names are trimmed.
    return "<fx:ECU ID=\"" + id + "\">" + Named(name) + body + "</fx:ECU>";
}

std::string Controller(const std::string& id, const std::string& name, const std::string& body = "")
{
    // Every controller built here carries the FlexRay controller xsi:type, which
    // ControllerParameters expects to find copied into the controller's type field.
    return "<fx:CONTROLLER ID=\"" + id + "\" xsi:type=\"flexray:CONTROLLER-TYPE\">" + Named(name) +
           body + "</fx:CONTROLLER>";
}

std::string Ref(const std::string& element, const std::string& id)
{
    return "<" + element + " ID-REF=\"" + id + "\"/>";
}

// A connector; an empty reference leaves its element out.
std::string Connector(const std::string& id, const std::string& channel,
                      const std::string& controller, const std::string& body = "",
                      const std::string& type = "flexray:CONNECTOR-TYPE")
{
    // The channel reference is written before the controller reference and the body comes last;
    // ConnectorRecords depends on this order when a connector with a channel but no controller
    // still creates its channel entry.
    return "<fx:CONNECTOR ID=\"" + id + "\" xsi:type=\"" + type + "\">" +
           (channel.empty() ? "" : Ref("fx:CHANNEL-REF", channel)) +
           (controller.empty() ? "" : Ref("fx:CONTROLLER-REF", controller)) + body +
           "</fx:CONNECTOR>";
}

std::string WakeUp(const std::string& text)
{
    // The text is passed through unchanged so cases can try "true", "TRUE", "True" and "false".
    return Tag("flexray:WAKE-UP-CHANNEL", text);
}

// A port on a frame triggering; an empty reference leaves its element out.
std::string Port(const char* kind, const std::string& id, const std::string& triggering,
                 const std::string& completeFrame = "")
{
    // The element name comes from kind, so "INPUT" gives fx:INPUT-PORT and "OUTPUT" gives
    // fx:OUTPUT-PORT.
    const std::string element = std::string("fx:") + kind + "-PORT";
    return "<" + element + " ID=\"" + id + "\">" +
           (triggering.empty() ? "" : Ref("fx:FRAME-TRIGGERING-REF", triggering)) +
           (completeFrame.empty() ? "" : Tag("fx:COMPLETE-FRAME", completeFrame)) + "</" +
           element + ">";
}

// Inputs and Outputs wrap ports so they can be placed in a connector body.
std::string Inputs(const std::string& ports)
{
    return Tag("fx:INPUTS", ports);
}

std::string Outputs(const std::string& ports)
{
    return Tag("fx:OUTPUTS", ports);
}

// A frame as the frame and PDU steps leave it, reached through the triggering "<tag>_ft":
// frame -> PDU instance -> PDU -> two signal instances, the first with an update bit.
struct SeededFrame {
    // The frame that the triggering "<tag>_ft" points to; its name is set to the tag.
    tFrameInfo* frame;
    // The only PDU in the frame, reached through the one PDU instance.
    tPDUInfo* pdu;
    tSignalInfo* signal;     // placed with an update bit
    tSignalInfo* updateBit;  // its update-bit signal
    tSignalInfo* plain;      // placed without one
    tSignalInfo* stale;      // behind the plain instance's pointer, which its position disowns
};

SeededFrame SeedFrame(tFibexDatabase& db, const std::string& tag)
{
    // Value-initialised, so any pointer left unset stays null.
    SeededFrame seeded{};
    // The map entries are created through operator[] and their addresses kept, so keys follow the
    // tag: "F1" gives "F1_s", "F1_s_UB", "F1_plain" and "F1_stale".
    seeded.signal = &db.signals[tag + "_s"];
    seeded.updateBit = &db.signals[tag + "_s_UB"];
    seeded.plain = &db.signals[tag + "_plain"];
    seeded.stale = &db.signals[tag + "_stale"];
    tSignalInstance& withUpdateBit = db.signalInstances[tag + "_si1"];
    withUpdateBit.signal = seeded.signal;
    // A real position (7) marks this instance as having an update bit, so linking is expected to
    // follow updateBitSignal as well.
    withUpdateBit.signalUpdateBitPosition = 7;
    withUpdateBit.updateBitSignal = seeded.updateBit;
    tSignalInstance& withoutUpdateBit = db.signalInstances[tag + "_si2"];
    withoutUpdateBit.signal = seeded.plain;
    // 0xFFFF is the position these tests use for an instance without an update bit; the stale
    // pointer is still set so PortsLinkSenderAndFrames can show it is not followed.
    withoutUpdateBit.signalUpdateBitPosition = 0xFFFF;
    withoutUpdateBit.updateBitSignal = seeded.stale;
    seeded.pdu = &db.pdus[tag + "_p"];
    // The count matches the list here; LinkingSkipsNullEntriesAndIgnoresCounts sets counts that
    // differ to show that linking walks the list instead.
    seeded.pdu->signalInstances = {&withUpdateBit, &withoutUpdateBit};
    seeded.pdu->signalInstanceCount = 2;
    tPDUInstance& pduInstance = db.pduInstances[tag + "_pi"];
    pduInstance.pdu = seeded.pdu;
    seeded.frame = &db.frames[tag + "_f"];
    seeded.frame->name = tag;
    seeded.frame->pduInstances = {&pduInstance};
    seeded.frame->pduInstanceCount = 1;
    // Ports refer only to this triggering, so every link a port makes goes triggering, then frame,
    // then PDU instances, then PDUs, then signal instances.
    db.frameTriggerings[tag + "_ft"].frame = seeded.frame;
    return seeded;
}

// Gives each test a fresh fixture and reader; the database can be seeded through db() before Load,
// and the seeded records are the ones the tests inspect afterwards.
class FibexEcus : public ::testing::Test {
protected:
    // A nullopt ecus leaves out the ECUS element, which gives result 5, while an empty string
    // writes an empty element, which loads with result 0; clusters defaults to an empty string.
    uint32_t Load(const std::optional<std::string>& ecus,
                  const std::optional<std::string>& clusters = std::string())
    {
        FibexParts parts;
        parts.ecus = ecus;
        parts.clusters = clusters;
        // Returns the reader's result code unchanged; 0 is the success code in every test here.
        return reader_.LoadFile(fixture_.WriteFibex(parts));
    }

    // Records seeded through this reference before Load are still present after Load, which is why
    // the tests can compare pointers into them.
    tFibexDatabase& db() { return *reader_.database; }

    // Channels as the channel step leaves them: A, B and one without a FlexRay channel name.
    void SeedChannels()
    {
        // Two channels with FlexRay channel numbers 1 and 2. In the connector cases these give
        // channel-mask bits 1 and 2 and wake-up channels 1 and 2. chX keeps flexrayChannel at its
        // default, which the connector tests expect to add no mask bit and to give wake-up channel
        // 0.
        db().channels["chA"].flexrayChannel = 1;
        db().channels["chB"].flexrayChannel = 2;
        db().channels["chX"].name = "X";
    }

    FibexFixture fixture_;
    FibexReader reader_{std::string()};
};

// One CAN cluster. The cluster step runs after the ECU step, so clustersByName holds one entry
// only when the ECU step succeeded.
const char* const kCanCluster =
    "<fx:CLUSTER ID=\"cl\"><ho:SHORT-NAME>CL</ho:SHORT-NAME><fx:PROTOCOL>CAN</fx:PROTOCOL>"
    "<fx:CHANNEL-REFS/></fx:CLUSTER>";

TEST_F(FibexEcus, ResultCodesKeepEarlierEcusAndStopTheLoad)
{
    struct Case {
        const char* what;
        std::optional<std::string> ecus;
        uint32_t code;
        std::vector<std::string> stored;  // ecuList names
    };
    // Codes: 5 for a missing ECUS element and 3 for an ECU without a name. ECUs read before the
    // nameless one stay in all three stores, ECUs after it are never read, and the controller c3
    // belonging to the later ECU E3 is never stored.
    const Case cases[] = {
        {"no ECUS element", std::nullopt, 5, {}},
        {"empty ECUS element", std::string(), 0, {}},
        {"two ECUs in file order", Ecu("e2", "E2") + Ecu("e1", "E1"), 0, {"E2", "E1"}},
        {"nameless first", Ecu("e0", "") + Ecu("e1", "E1"), 3, {}},
        {"nameless between",
         Ecu("e1", "E1") + Ecu("e0", "") +
             Ecu("e3", "E3", Tag("fx:CONTROLLERS", Controller("c3", "C3"))) + Ecu("e4", ""),
         3,
         {"E1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, so stored ECUs and clusters from one case cannot leak into
        // the next.
        FibexReader reader{std::string()};
        FibexParts parts;
        parts.ecus = c.ecus;
        parts.clusters = kCanCluster;
        EXPECT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), c.code);
        const tFibexDatabase& database = *reader.database;
        std::vector<std::string> stored;
        // ecuList holds (ID, record) pairs in file order, so collecting the names checks that
        // order, for example "E2" then "E1".
        for (const auto& entry : database.ecuList) {
            stored.push_back(entry.second.name);
        }
        EXPECT_EQ(stored, c.stored);
        // The by-name and by-ID maps must stay the same size as the list, including after a
        // failure partway through.
        EXPECT_EQ(database.ecusByName.size(), c.stored.size());
        EXPECT_EQ(database.ecusById.size(), c.stored.size());
        EXPECT_EQ(database.controllers.count("c3"), 0u);
        // A failing ECU step ends the load before the clusters.
        EXPECT_EQ(database.clustersByName.size(), c.code == 0 ? 1u : 0u);
    }
}

TEST_F(FibexEcus, RootThatIsNotFibexHasNoEcus)
{
    // The root element here is not the one WriteFibex produces, though the ECUS element under it
    // is well formed.
    const std::string path = fixture_.WriteFile(
        "other-root.xml", "<FIBEX VERSION=\"3.1.0\"><fx:ELEMENTS><fx:ECUS>" + Ecu("e1", "E1") +
                              "</fx:ECUS></fx:ELEMENTS></FIBEX>");
    // The load result is ignored; the check is that ParseECUs, called on its own afterwards, finds
    // no ECUS element and returns 5, the same code as a missing ECUS element.
    reader_.LoadFile(path);
    EXPECT_EQ(reader_.ParseECUs(), 5u);
    EXPECT_TRUE(db().ecuList.empty());
}

TEST_F(FibexEcus, EcuStoredByNameByIdAndInFileOrder)
{
    const std::string e1 = Ecu(" e1 ", "  E1 ",
                               Tag("ho:DESC", " first ") +
                                   Tag("fx:CONTROLLERS", Controller("c1", "C1")));
    ASSERT_EQ(Load(e1 + Ecu("e2", "E2")), 0u);

    ASSERT_EQ(db().ecuList.size(), 2u);
    // The list key is the ID attribute with its spaces intact, while the name "  E1 " and the
    // description " first " are stored trimmed.
    EXPECT_EQ(db().ecuList[0].first, " e1 ");  // IDs are keys as written, names are trimmed
    EXPECT_EQ(db().ecuList[1].first, "e2");
    const tECUInfo& byList = db().ecuList[0].second;
    EXPECT_EQ(byList.name, "E1");
    EXPECT_EQ(byList.desc, "first");
    // The list entry, the by-name record and the by-ID record are each checked to hold the same
    // name and a pointer to the same tController in db().controllers.
    const tECUInfo* copies[] = {&byList, &db().ecusByName.at("E1"), &db().ecusById.at(" e1 ")};
    for (const tECUInfo* ecu : copies) {
        EXPECT_EQ(ecu->name, "E1");
        ASSERT_EQ(ecu->controllers.size(), 1);
        EXPECT_EQ(ecu->controllers.at(0), &db().controllers.at("c1"));
        EXPECT_EQ(ecu->controllerCount, 1);
    }
    EXPECT_EQ(db().ecusByName.at("E2").name, "E2");
    const char* name = nullptr;
    // The lookup is by the ID as stored and returns 0 on a hit, with name set to the stored C
    // string.
    EXPECT_EQ(reader_.GetECUNameByID("e2", &name), 0u);
    EXPECT_STREQ(name, "E2");
}

TEST_F(FibexEcus, ControllerParameters)
{
    struct Parameter {
        const char* element;
        // A member pointer, so one table can drive both building the XML and checking the fields.
        uint32_t tController::*field;
    };
    const Parameter parameters[] = {
        {"flexray:MAX-DYNAMIC-PAYLOAD-LENGTH", &tController::maxDynamicPayloadLength},
        {"flexray:CLUSTER-DRIFT-DAMPING", &tController::clusterDriftDamping},
        {"flexray:DECODING-CORRECTION", &tController::decodingCorrection},
        {"flexray:MAX-DRIFT", &tController::maxDrift},
        {"flexray:LATEST-TX", &tController::latestTx},
        {"flexray:MICRO-PER-CYCLE", &tController::microPerCycle},
        {"flexray:MICRO-PER-MACRO-NOM", &tController::microPerMacroNom},
        {"flexray:OFFSET-CORRECTION-OUT", &tController::offsetCorrectionOut},
        {"flexray:RATE-CORRECTION-OUT", &tController::rateCorrectionOut},
        {"flexray:DELAY-COMPENSATION-A", &tController::delayCompensationA},
        {"flexray:DELAY-COMPENSATION-B", &tController::delayCompensationB},
        {"flexray:LISTEN-TIMEOUT", &tController::listenTimeout},
        {"flexray:EXTERN-OFFSET-CORRECTION", &tController::externOffsetCorrection},
        {"flexray:EXTERN-RATE-CORRECTION", &tController::externRateCorrection},
        {"flexray:WAKE-UP-PATTERN", &tController::wakeUpPattern},
        {"flexray:ALLOW-PASSIVE-TO-ACTIVE", &tController::allowPassiveToActive},
        {"flexray:ACCEPTED-STARTUP-RANGE", &tController::acceptedStartupRange},
        {"flexray:MACRO-INITIAL-OFFSET-A", &tController::macroInitialOffsetA},
        {"flexray:MACRO-INITIAL-OFFSET-B", &tController::macroInitialOffsetB},
        {"flexray:MICRO-INITIAL-OFFSET-A", &tController::microInitialOffsetA},
        {"flexray:MICRO-INITIAL-OFFSET-B", &tController::microInitialOffsetB},
    };
    // Each parameter gets its own value, so a field read from the wrong element shows.
    std::string body = Tag("ho:DESC", " the node ");
    // Values count up from 101 (101, 102, ... up to 121 for the twenty-one entries), so two fields
    // that read the same element cannot both pass.
    uint32_t value = 101;
    for (const Parameter& parameter : parameters) {
        body += Tag(parameter.element, std::to_string(value++));
    }
    // Value forms read here: "TRUE" for the halt flag, a nonzero single-slot value, a decimal
    // microtick, a startup-sync key slot inside KEY-SLOT-USAGE, and J1939 values inside the
    // extension.
    body += Tag("flexray:ALLOW-HALT-DUE-TO-CLOCK", "TRUE") +
            Tag("flexray:SINGLE-SLOT-ENABLED", "7") + Tag("flexray:MICROTICK", "0.025") +
            Tag("flexray:KEY-SLOT-USAGE", Tag("flexray:STARTUP-SYNC", "5")) +
            Tag("fx:MANUFACTURER-EXTENSION",
                Tag("ni:NI-XNET-EXTENSION", Tag("ni:J1939-NODE-ADDRESS", "70000") +
                                                Tag("ni:J1939-NODE-NAME", "1A2B3C4D5E6F7081")));
    ASSERT_EQ(Load(Ecu("e1", "E1", Tag("fx:CONTROLLERS", Controller("c1", " C1 ", body)))), 0u);

    const tController& c = db().controllers.at("c1");
    value = 101;
    for (const Parameter& parameter : parameters) {
        EXPECT_EQ(c.*parameter.field, value++) << parameter.element;
    }
    EXPECT_EQ(c.name, "C1");
    EXPECT_EQ(c.desc, "the node");
    EXPECT_EQ(c.type, "flexray:CONTROLLER-TYPE");
    EXPECT_EQ(c.allowHaltDueToClock, 1u);
    // The single-slot text "7" is stored as 1, not as 7.
    EXPECT_EQ(c.singleSlotEnabled, 1);
    EXPECT_FLOAT_EQ(c.microtick, 0.025f);
    EXPECT_EQ(c.keySlotId, 5);
    EXPECT_EQ(c.keySlotUsagePresent, 1);
    EXPECT_EQ(c.niExtension, 1u);
    // The node address keeps only its low 16 bits: 70000 & 0xFFFF is 4464.
    EXPECT_EQ(c.j1939NodeAddress, 70000 & 0xFFFF);
    // The node name is read as hexadecimal into 64 bits.
    EXPECT_EQ(c.j1939NodeName, 0x1A2B3C4D5E6F7081ull);
    // No connectors, so no channel bits are set, and the wake-up channel stays at 1, its value
    // when no connector sets one.
    EXPECT_EQ(c.channelMask, 0u);
    EXPECT_EQ(c.wakeUpChannel, 1u);
}

TEST_F(FibexEcus, ControllerOptionalFields)
{
    struct Case {
        const char* what;
        std::string body;
        int32_t keySlotId;
        uint8_t keySlotUsagePresent;
        uint8_t singleSlotEnabled;
        uint32_t allowHaltDueToClock;
        uint32_t niExtension;
        uint16_t j1939NodeAddress;
        uint64_t j1939NodeName;
    };
    const std::string ni = "fx:MANUFACTURER-EXTENSION";
    // Expected outcomes by case: a SYNC key slot sets only the presence flag. 4294967295 becomes
    // -1 in the signed key-slot field. Single slot "0" gives 0. Halt "1" gives 0 while "true"
    // gives 1. An empty extension sets niExtension with zero node values. "ff" gives 255. A node
    // address outside the extension is ignored.
    const Case cases[] = {
        {"nothing", "", 0, 0, 0, 0, 0, 0, 0},
        {"key slot of another kind",
         Tag("flexray:KEY-SLOT-USAGE", Tag("flexray:SYNC", "3")), 0, 1, 0, 0, 0, 0, 0},
        {"largest key slot keeps its bits",
         Tag("flexray:KEY-SLOT-USAGE", Tag("flexray:STARTUP-SYNC", "4294967295")), -1, 1, 0, 0,
         0, 0, 0},
        {"single slot 0, halt 1", Tag("flexray:SINGLE-SLOT-ENABLED", "0") +
                                      Tag("flexray:ALLOW-HALT-DUE-TO-CLOCK", "1"),
         0, 0, 0, 0, 0, 0, 0},
        {"halt true", Tag("flexray:ALLOW-HALT-DUE-TO-CLOCK", "true"), 0, 0, 0, 1, 0, 0, 0},
        {"empty extension", Tag(ni, "<ni:NI-XNET-EXTENSION/>"), 0, 0, 0, 0, 1, 0, 0},
        {"node name in lower-case hex",
         Tag(ni, Tag("ni:NI-XNET-EXTENSION", Tag("ni:J1939-NODE-ADDRESS", "65535") +
                                                 Tag("ni:J1939-NODE-NAME", "ff"))),
         0, 0, 0, 0, 1, 65535, 255},
        {"node values outside the extension", Tag("ni:J1939-NODE-ADDRESS", "7"), 0, 0, 0, 0, 0,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FibexReader reader{std::string()};
        FibexParts parts;
        parts.ecus = Ecu("e1", "E1", Tag("fx:CONTROLLERS", Controller("c1", "C1", c.body)));
        ASSERT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), 0u);
        const tController& controller = reader.database->controllers.at("c1");
        EXPECT_EQ(controller.keySlotId, c.keySlotId);
        EXPECT_EQ(controller.keySlotUsagePresent, c.keySlotUsagePresent);
        EXPECT_EQ(controller.singleSlotEnabled, c.singleSlotEnabled);
        EXPECT_EQ(controller.allowHaltDueToClock, c.allowHaltDueToClock);
        EXPECT_EQ(controller.niExtension, c.niExtension);
        EXPECT_EQ(controller.j1939NodeAddress, c.j1939NodeAddress);
        EXPECT_EQ(controller.j1939NodeName, c.j1939NodeName);
    }
}

TEST_F(FibexEcus, NamelessControllerSkippedAndCounted)
{
    // The nameless controller sits between two named ones so the test shows that reading continues
    // after it.
    const std::string controllers =
        Controller("c1", "C1") + Controller("c2", "") + Controller("c3", "C3");
    ASSERT_EQ(Load(Ecu("e1", "E1", Tag("fx:CONTROLLERS", controllers))), 0u);
    const tECUInfo& ecu = db().ecusByName.at("E1");
    // The count includes the nameless controller (3) while the list holds only the two stored
    // ones, so the count cannot be used as the list length; unlike a nameless ECU, this does not
    // fail the load.
    EXPECT_EQ(ecu.controllerCount, 3);
    ASSERT_EQ(ecu.controllers.size(), 2);
    EXPECT_EQ(ecu.controllers.at(0), &db().controllers.at("c1"));
    EXPECT_EQ(ecu.controllers.at(1), &db().controllers.at("c3"));
    EXPECT_EQ(db().controllers.count("c2"), 0u);
}

TEST_F(FibexEcus, ConnectorsSetChannelMaskAndSharedWakeUpChannel)
{
    struct Case {
        const char* what;
        std::string connectors;
        uint32_t maskOfC1;
        uint32_t wakeUpChannel;  // of both controllers
    };
    // Each connector ORs its channel's bit into its controller's mask. The wake-up channel is
    // shared: both controllers get the value set by the last connector with wake-up true,
    // whichever controller that connector names. So chB then chX gives 0 and chX then chB gives 2.
    // "false" sets nothing, and the default is 1.
    const Case cases[] = {
        {"no connector", "", 0, 1},
        {"A and B", Connector("k1", "chA", "c1") + Connector("k2", "chB", "c1"), 3, 1},
        {"wake-up on B",
         Connector("k1", "chA", "c1") + Connector("k2", "chB", "c1", WakeUp("true")), 3, 2},
        {"wake-up in any case, other controller", Connector("k1", "chB", "c2", WakeUp("TRUE")),
         0, 2},
        {"last wake-up connector wins",
         Connector("k1", "chB", "c1", WakeUp("true")) +
             Connector("k2", "chX", "c1", WakeUp("true")),
         2, 0},
        {"last wake-up connector wins, reversed",
         Connector("k1", "chX", "c1", WakeUp("true")) +
             Connector("k2", "chB", "c1", WakeUp("true")),
         2, 2},
        {"wake-up false", Connector("k1", "chB", "c1", WakeUp("false")), 2, 1},
        {"wake-up on a channel without FlexRay name",
         Connector("k1", "chX", "c1", WakeUp("true")), 0, 0},
        {"wake-up on an undefined channel", Connector("k1", "chNew", "c1", WakeUp("true")), 0, 0},
        {"skipped connectors apply nothing",
         Connector("k1", "", "c1", WakeUp("true")) + Connector("k2", "chB", "", WakeUp("true")),
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FibexReader reader{std::string()};
        tFibexDatabase& database = *reader.database;
        // Seeded the same way as SeedChannels, but on this case's own reader.
        database.channels["chA"].flexrayChannel = 1;
        database.channels["chB"].flexrayChannel = 2;
        database.channels["chX"].name = "X";
        FibexParts parts;
        parts.ecus = Ecu("e1", "E1",
                         Tag("fx:CONTROLLERS", Controller("c1", "C1") + Controller("c2", "C2")) +
                             Tag("fx:CONNECTORS", c.connectors));
        ASSERT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), 0u);
        EXPECT_EQ(database.controllers.at("c1").channelMask, c.maskOfC1);
        EXPECT_EQ(database.controllers.at("c1").wakeUpChannel, c.wakeUpChannel);
        EXPECT_EQ(database.controllers.at("c2").wakeUpChannel, c.wakeUpChannel);
    }
}

TEST_F(FibexEcus, ConnectorRecords)
{
    SeedChannels();
    // k2 has no controller and k3 has no channel, so both are skipped. k4 and k5 have a type other
    // than the exact FlexRay connector type, and k1 uses the mixed-case wake-up text "True".
    const std::string connectors =
        Connector("k1", "chA", "c1", Tag("ho:DESC", " on A ") + WakeUp("True")) +
        Connector("k2", "chLost", "", "", "flexray:CONNECTOR-TYPE") +
        Connector("k3", "", "cLost") +
        Connector("k4", "chB", "c1", "", " flexray:CONNECTOR-TYPE") +
        Connector("k5", "chB", "c1", "", "can:CONNECTOR-TYPE");
    ASSERT_EQ(Load(Ecu("e1", "E1",
                       Tag("fx:CONTROLLERS", Controller("c1", "C1")) +
                           Tag("fx:CONNECTORS", connectors))),
              0u);

    const tECUInfo& ecu = db().ecusByName.at("E1");
    // connectorCount counts all five elements, while the list holds only the three that were
    // stored.
    EXPECT_EQ(ecu.connectorCount, 5);
    ASSERT_EQ(ecu.connectors.size(), 3);
    const tConnector& k1 = db().connectors.at("k1");
    EXPECT_EQ(ecu.connectors.at(0), &k1);
    EXPECT_EQ(ecu.connectors.at(1), &db().connectors.at("k4"));
    EXPECT_EQ(ecu.connectors.at(2), &db().connectors.at("k5"));
    EXPECT_EQ(k1.desc, "on A");
    EXPECT_EQ(k1.type, "flexray:CONNECTOR-TYPE");
    // isFlexRay is set only when the type equals "flexray:CONNECTOR-TYPE" exactly; k5's CAN type
    // and k4's leading space both give 0.
    EXPECT_EQ(k1.isFlexRay, 1);
    EXPECT_EQ(k1.channel, &db().channels.at("chA"));
    EXPECT_EQ(k1.controller, &db().controllers.at("c1"));
    // Mixed-case "True" still sets the connector's wake-up channel to chA's number, 1.
    EXPECT_EQ(k1.wakeUpChannel, 1);
    EXPECT_EQ(k1.inputCount, 0);
    EXPECT_EQ(k1.outputCount, 0);
    // The type attribute is taken as written: a leading space makes it another type.
    EXPECT_EQ(db().connectors.at("k4").type, " flexray:CONNECTOR-TYPE");
    EXPECT_EQ(db().connectors.at("k4").isFlexRay, 0);
    EXPECT_EQ(db().connectors.at("k4").wakeUpChannel, 0);
    EXPECT_EQ(db().connectors.at("k5").isFlexRay, 0);
    // Skipped connectors are not stored. The channel reference resolves before the controller
    // reference is looked for, so k2 leaves an empty channel; k3 resolves nothing.
    EXPECT_EQ(db().connectors.size(), 3u);
    // Looking up the missing channel reference creates an empty entry in the channels map, while
    // the missing controller reference leaves no controller entry.
    ASSERT_EQ(db().channels.count("chLost"), 1u);
    EXPECT_EQ(db().channels.at("chLost").name, "");
    EXPECT_EQ(db().controllers.count("cLost"), 0u);
}

TEST_F(FibexEcus, ControllerStoredAgainStartsFromAnEmptyMask)
{
    SeedChannels();
    // Both ECUs declare a controller with the same ID "c1", each with a connector on a different
    // channel.
    const std::string first = Ecu("e1", "E1",
                                  Tag("fx:CONTROLLERS", Controller("c1", "C1")) +
                                      Tag("fx:CONNECTORS", Connector("k1", "chA", "c1")));
    const std::string second = Ecu("e2", "E2",
                                   Tag("fx:CONTROLLERS", Controller("c1", "C1 again")) +
                                       Tag("fx:CONNECTORS", Connector("k2", "chB", "c1")));
    ASSERT_EQ(Load(first + second), 0u);
    const tController& c1 = db().controllers.at("c1");
    // The second declaration replaces the stored record: its name wins and its mask starts from
    // zero, so only chB's bit 2 remains, not 3. E1's list points at that same replaced record.
    EXPECT_EQ(c1.name, "C1 again");
    EXPECT_EQ(c1.channelMask, 2u);
    EXPECT_EQ(db().ecusByName.at("E1").controllers.at(0), &c1);
}

TEST_F(FibexEcus, PortsLinkSenderAndFrames)
{
    SeedChannels();
    const SeededFrame f = SeedFrame(db(), "F1");
    const std::string controllers = Tag("fx:CONTROLLERS", Controller("c1", "C1"));
    // Builds an ECU named after its ID with a connector on chA. Both ECUs declare controller c1,
    // so the second one stores it again.
    auto node = [&](const std::string& id, const std::string& ports) {
        return Ecu(id, id,
                   controllers + Tag("fx:CONNECTORS", Connector(id + "_k", "chA", "c1", ports)));
    };
    const std::string sender =
        node("TX", Outputs(Port("OUTPUT", "o1", "", "") + Port("OUTPUT", "o2", "F1_ft", " true ")));
    const std::string receiver = node("RX", Inputs(Port("INPUT", "i1", "F1_ft", "false")));
    ASSERT_EQ(Load(sender + receiver), 0u);

    EXPECT_EQ(f.frame->senderEcu, "TX");
    EXPECT_EQ(f.pdu->senderEcu, "TX");
    // The output port sets the sender name on the frame, the PDU and each signal, including the
    // update-bit signal, and sets txFrame. The input port on RX sets rxFrame on the same signals.
    for (const tSignalInfo* signal : {f.signal, f.updateBit, f.plain}) {
        EXPECT_EQ(signal->senderEcu, "TX");
        EXPECT_EQ(signal->txFrame, f.frame);
        EXPECT_EQ(signal->rxFrame, f.frame);
    }
    // Without an update-bit position the instance's update-bit pointer is not followed.
    EXPECT_EQ(f.stale->senderEcu, "");
    EXPECT_EQ(f.stale->txFrame, nullptr);
    EXPECT_EQ(f.stale->rxFrame, nullptr);

    const tConnector& tx = db().connectors.at("TX_k");
    // The skipped port is counted, 2, but not stored, so the list has 1 entry and db().outputs has
    // no "o1".
    EXPECT_EQ(tx.outputCount, 2);
    ASSERT_EQ(tx.outputs.size(), 1);
    const tInputOutput& o2 = db().outputs.at("o2");
    EXPECT_EQ(tx.outputs.at(0), &o2);
    EXPECT_EQ(o2.frameTriggeringRef, "F1_ft");
    EXPECT_EQ(o2.frameTriggering, &db().frameTriggerings.at("F1_ft"));
    // The complete-frame text is stored trimmed.
    EXPECT_EQ(o2.completeFrame, "true");
    EXPECT_EQ(tx.inputCount, 0);
    const tConnector& rx = db().connectors.at("RX_k");
    EXPECT_EQ(rx.inputCount, 1);
    ASSERT_EQ(rx.inputs.size(), 1);
    EXPECT_EQ(rx.inputs.at(0), &db().inputs.at("i1"));
    EXPECT_EQ(db().inputs.at("i1").completeFrame, "false");
    EXPECT_EQ(db().outputs.count("o1"), 0u);
}

TEST_F(FibexEcus, LastSendingPortNamesTheSender)
{
    SeedChannels();
    const SeededFrame f = SeedFrame(db(), "F1");
    const SeededFrame g = SeedFrame(db(), "G1");
    auto node = [](const std::string& id, const std::string& ports) {
        return Ecu(id, id,
                   Tag("fx:CONTROLLERS", Controller(id + "_c", "C")) +
                       Tag("fx:CONNECTORS", Connector(id + "_k", "chA", id + "_c", ports)));
    };
    // E1 sends F1 and G1, then E2 sends G1 and receives F1. Ports are read in file order, so the
    // later output on G1 sets the sender.
    const std::string ecus =
        node("E1", Outputs(Port("OUTPUT", "o1", "F1_ft") + Port("OUTPUT", "o2", "G1_ft"))) +
        node("E2", Outputs(Port("OUTPUT", "o3", "G1_ft")) + Inputs(Port("INPUT", "i1", "F1_ft")));
    ASSERT_EQ(Load(ecus), 0u);
    EXPECT_EQ(f.frame->senderEcu, "E1");
    EXPECT_EQ(f.signal->senderEcu, "E1");
    // F1's rxFrame comes from E2's input port, which does not change F1's sender.
    EXPECT_EQ(f.signal->rxFrame, f.frame);
    EXPECT_EQ(g.frame->senderEcu, "E2");
    EXPECT_EQ(g.pdu->senderEcu, "E2");
    EXPECT_EQ(g.updateBit->senderEcu, "E2");
    // No input port refers to G1, so its signal has no rxFrame.
    EXPECT_EQ(g.signal->rxFrame, nullptr);
}

// A port whose triggering no element defined has no frame: it is stored, and links nothing.
TEST_F(FibexEcus, PortOnUndefinedTriggeringLinksNothing)
{
    SeedChannels();
    const std::string ports = Inputs(Port("INPUT", "i1", "ftMissing")) +
                              Outputs(Port("OUTPUT", "o1", "ftMissing"));
    ASSERT_EQ(Load(Ecu("e1", "E1",
                       Tag("fx:CONTROLLERS", Controller("c1", "C1")) +
                           Tag("fx:CONNECTORS", Connector("k1", "chA", "c1", ports)))),
              0u);
    // The lookup by a port creates the triggering entry, with a null frame.
    const tFrameTriggering* missing = &db().frameTriggerings.at("ftMissing");
    EXPECT_EQ(missing->frame, nullptr);
    EXPECT_EQ(db().inputs.at("i1").frameTriggering, missing);
    EXPECT_EQ(db().outputs.at("o1").frameTriggering, missing);
    EXPECT_EQ(db().connectors.at("k1").inputs.size(), 1);
    EXPECT_EQ(db().connectors.at("k1").outputs.size(), 1);
    // With no frame behind the triggering, linking creates no frame, PDU or signal records.
    EXPECT_TRUE(db().frames.empty());
    EXPECT_TRUE(db().pdus.empty());
    EXPECT_TRUE(db().signals.empty());
}

// Linking walks the lists themselves and passes over entries that point nowhere; the counts
// beside the lists (larger here) bound nothing.
TEST_F(FibexEcus, LinkingSkipsNullEntriesAndIgnoresCounts)
{
    SeedChannels();
    tFibexDatabase& d = db();
    tSignalInfo& signal = d.signals["s"];
    // The instance has an update-bit position but neither a signal nor an update-bit signal, so
    // neither pointer may be followed.
    tSignalInstance& nullSignals = d.signalInstances["siNull"];
    nullSignals.signalUpdateBitPosition = 3;  // update bit, but no signal and no update-bit signal
    tSignalInstance& good = d.signalInstances["siGood"];
    good.signal = &signal;
    good.signalUpdateBitPosition = 0xFFFF;
    tPDUInfo& pdu = d.pdus["p"];
    // The null entry and the null-pointer instance come before the good instance, so the good one
    // is reached only if linking passes over the null ones.
    pdu.signalInstances = {nullptr, &nullSignals, &good};
    pdu.signalInstanceCount = 9;
    tPDUInstance& withoutPdu = d.pduInstances["piNull"];
    tPDUInstance& withPdu = d.pduInstances["pi"];
    withPdu.pdu = &pdu;
    tFrameInfo& frame = d.frames["f"];
    // Each list has three entries while its count is 9; emptyFrame has an empty list with a count
    // of 4, and only the lists are walked.
    frame.pduInstances = {nullptr, &withoutPdu, &withPdu};
    frame.pduInstanceCount = 9;
    d.frameTriggerings["ft"].frame = &frame;
    tFrameInfo& emptyFrame = d.frames["fEmpty"];
    emptyFrame.pduInstanceCount = 4;
    d.frameTriggerings["ftEmpty"].frame = &emptyFrame;

    const std::string ports =
        Inputs(Port("INPUT", "i1", "ft") + Port("INPUT", "i2", "ftEmpty")) +
        Outputs(Port("OUTPUT", "o1", "ft") + Port("OUTPUT", "o2", "ftEmpty"));
    ASSERT_EQ(Load(Ecu("e1", "E1",
                       Tag("fx:CONTROLLERS", Controller("c1", "C1")) +
                           Tag("fx:CONNECTORS", Connector("k1", "chA", "c1", ports)))),
              0u);
    EXPECT_EQ(signal.txFrame, &frame);
    EXPECT_EQ(signal.rxFrame, &frame);
    EXPECT_EQ(signal.senderEcu, "E1");
    EXPECT_EQ(pdu.senderEcu, "E1");
    EXPECT_EQ(frame.senderEcu, "E1");
    // A frame with no PDU instances still gets its sender name.
    EXPECT_EQ(emptyFrame.senderEcu, "E1");
}

// Read from XML through the earlier steps: an update bit whose key a real signal holds gets no
// update-bit signal, a triggering may name a frame no element defines, and a port may name a
// triggering no element defines. The port links what exists and touches nothing else.
TEST_F(FibexEcus, PortsLinkWhatTheEarlierStepsRead)
{
    FibexParts parts;
    // A real signal holds the key "s_UB", the key the seeded frames use for an update-bit signal.
    parts.signals =
        "<fx:SIGNAL ID=\"s\"><ho:SHORT-NAME>S</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"c\"/>"
        "</fx:SIGNAL><fx:SIGNAL ID=\"s_UB\"><ho:SHORT-NAME>Real</ho:SHORT-NAME>"
        "<fx:CODING-REF ID-REF=\"c\"/></fx:SIGNAL>";
    parts.pdus =
        "<fx:PDU ID=\"p\"><ho:SHORT-NAME>P</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>"
        "<fx:SIGNAL-INSTANCES><fx:SIGNAL-INSTANCE ID=\"si\"><fx:SIGNAL-REF ID-REF=\"s\"/>"
        "<fx:SIGNAL-UPDATE-BIT-POSITION>5</fx:SIGNAL-UPDATE-BIT-POSITION></fx:SIGNAL-INSTANCE>"
        "</fx:SIGNAL-INSTANCES></fx:PDU>";
    // Frame f holds the PDU through one PDU instance.
    parts.frames =
        "<fx:FRAME ID=\"f\"><ho:SHORT-NAME>F</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>"
        "<fx:PDU-INSTANCES><fx:PDU-INSTANCE ID=\"pi\"><fx:PDU-REF ID-REF=\"p\"/>"
        "<fx:BIT-POSITION>0</fx:BIT-POSITION></fx:PDU-INSTANCE></fx:PDU-INSTANCES></fx:FRAME>";
    // The channel step reads both triggerings: ft points to f, and ftDangling points to fNone,
    // which no frame element defines.
    parts.channels =
        "<fx:CHANNEL ID=\"chA\"><ho:SHORT-NAME>A</ho:SHORT-NAME><fx:FRAME-TRIGGERINGS>"
        "<fx:FRAME-TRIGGERING ID=\"ft\"><fx:FRAME-REF ID-REF=\"f\"/></fx:FRAME-TRIGGERING>"
        "<fx:FRAME-TRIGGERING ID=\"ftDangling\"><fx:FRAME-REF ID-REF=\"fNone\"/>"
        "</fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS>"
        "<flexray:FLEXRAY-CHANNEL-NAME>A</flexray:FLEXRAY-CHANNEL-NAME></fx:CHANNEL>";
    const std::string ports =
        Inputs(Port("INPUT", "i1", "ft")) +
        Outputs(Port("OUTPUT", "o1", "ft") + Port("OUTPUT", "o2", "ftDangling") +
                Port("OUTPUT", "o3", "ftMissing"));
    parts.ecus = Ecu("e1", "E1",
                     Tag("fx:CONTROLLERS", Controller("c1", "C1")) +
                         Tag("fx:CONNECTORS", Connector("k1", "chA", "c1", ports)));
    ASSERT_EQ(reader_.LoadFile(fixture_.WriteFibex(parts)), 0u);

    // Despite its update-bit position, the instance gets no update-bit signal, so the real "s_UB"
    // signal must stay unlinked.
    ASSERT_EQ(db().signalInstances.at("si").updateBitSignal, nullptr);
    const tFrameInfo* frame = &db().frames.at("f");
    const tSignalInfo& signal = db().signals.at("s");
    EXPECT_EQ(signal.senderEcu, "E1");
    EXPECT_EQ(signal.txFrame, frame);
    EXPECT_EQ(signal.rxFrame, frame);
    EXPECT_EQ(db().pdus.at("p").senderEcu, "E1");
    const tSignalInfo& real = db().signals.at("s_UB");
    EXPECT_EQ(real.name, "Real");
    EXPECT_EQ(real.senderEcu, "");
    EXPECT_EQ(real.txFrame, nullptr);
    EXPECT_EQ(real.rxFrame, nullptr);
    // The dangling triggering leads to a frame entry under "fNone" that no element defined, and
    // the output port sets its sender.
    EXPECT_EQ(db().frames.at("fNone").senderEcu, "E1");
    EXPECT_EQ(db().frameTriggerings.at("ftMissing").frame, nullptr);
    // All three outputs are stored, including those on the dangling and the missing triggering.
    EXPECT_EQ(db().connectors.at("k1").outputs.size(), 3);
    // Channel chA, read from XML with FlexRay channel name "A", gives the same mask bit as the
    // seeded chA.
    EXPECT_EQ(db().controllers.at("c1").channelMask, 1u);
}

}  // namespace
