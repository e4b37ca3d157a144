// PDUs with their signal instances, placements copied into signals, and update-bit signals.

#include "fibex/FibexPduType.h"
#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

namespace {

using namespace ovra::test;
using ovra::fibex::tSignalInstance;

// Each signal refers to its own coding ID, "C_" + id, so a test can tell whose coding a signal
// points at.
std::string SignalXml(const std::string& id, const std::string& name)
{
    return "<fx:SIGNAL ID=\"" + id + "\"><ho:SHORT-NAME>" + name +
           "</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"C_" + id + "\"/></fx:SIGNAL>";
}

std::string InstanceXml(const std::string& id, const std::string& signalRef,
                        const std::string& inner)
{
    // The inner elements come before the SIGNAL-REF element.
    return "<fx:SIGNAL-INSTANCE ID=\"" + id + "\">" + inner + "<fx:SIGNAL-REF ID-REF=\"" +
           signalRef + "\"/></fx:SIGNAL-INSTANCE>";
}

std::string PduXml(const std::string& id, const std::string& head, const std::string& instances)
{
    return "<fx:PDU ID=\"" + id + "\">" + head + "<fx:SIGNAL-INSTANCES>" + instances +
           "</fx:SIGNAL-INSTANCES></fx:PDU>";
}

// Gives the PDU the two fields whose absence makes a PDU be skipped: a short name equal to its ID
// and a byte length of 8.
std::string NamedPduXml(const std::string& id, const std::string& instances)
{
    return PduXml(id, "<ho:SHORT-NAME>" + id + "</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>",
                  instances);
}

// P1 places S_A (I1, update bit 7), S_B (I2, update bit 65535) and the undeclared S_GONE. P2
// places S_A again at bit 40 with update bit 20. P_NO_LENGTH and P_NO_NAME are skipped.
TEST(FibexParsePDUs, InstancesPlaceSignalsAndCreateUpdateBitSignals)
{
    FibexParts parts;
    parts.signals = SignalXml("S_A", "A") + SignalXml("S_B", "B") + SignalXml("S_C", "C");
    parts.pdus =
        PduXml("P1",
               "<ho:SHORT-NAME>Pdu1</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>"
               "<fx:PDU-TYPE> nm </fx:PDU-TYPE>",
               InstanceXml("I1", "S_A",
                           "<fx:BIT-POSITION>12</fx:BIT-POSITION>"
                           "<fx:IS-HIGH-LOW-BYTE-ORDER>TRUE</fx:IS-HIGH-LOW-BYTE-ORDER>"
                           "<fx:SIGNAL-UPDATE-BIT-POSITION>7</fx:SIGNAL-UPDATE-BIT-POSITION>") +
                   InstanceXml("I2", "S_B",
                               "<fx:BIT-POSITION>3</fx:BIT-POSITION>"
                               "<fx:SIGNAL-UPDATE-BIT-POSITION>65535"
                               "</fx:SIGNAL-UPDATE-BIT-POSITION>") +
                   InstanceXml("I_DANGLING", "S_GONE",
                               "<fx:SIGNAL-UPDATE-BIT-POSITION>5"
                               "</fx:SIGNAL-UPDATE-BIT-POSITION>")) +
        NamedPduXml("P2", InstanceXml("I3", "S_A",
                                      "<fx:BIT-POSITION>40</fx:BIT-POSITION>"
                                      "<fx:SIGNAL-UPDATE-BIT-POSITION>20"
                                      "</fx:SIGNAL-UPDATE-BIT-POSITION>")) +
        PduXml("P_NO_LENGTH", "<ho:SHORT-NAME>NoLength</ho:SHORT-NAME>",
               InstanceXml("I4", "S_C", "<fx:BIT-POSITION>9</fx:BIT-POSITION>")) +
        PduXml("P_NO_NAME", "<fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>",
               InstanceXml("I5", "S_C", "<fx:BIT-POSITION>9</fx:BIT-POSITION>"));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    const auto& p1 = db.pdus.at("P1");
    EXPECT_EQ(p1.name, "Pdu1");
    EXPECT_EQ(p1.byteLength, 8);
    // " nm " is trimmed to "nm", which codes to 6.
    EXPECT_EQ(p1.pduTypeName, "nm");
    EXPECT_EQ(p1.pduType, 6);
    ASSERT_EQ(p1.signalInstances.size(), 3);
    // Unlike frame PDU instances, no signal instance is dropped here, the dangling one included,
    // so the count and the vector agree at 3.
    EXPECT_EQ(p1.signalInstanceCount, 3);
    EXPECT_EQ(p1.signalInstances[0], &db.signalInstances.at("I1"));
    EXPECT_EQ(db.pdus.at("P2").pduType, 0);  // no PDU-TYPE
    // Skipped PDUs leave no record and read no instance.
    EXPECT_EQ(db.pdus.count("P_NO_LENGTH") + db.pdus.count("P_NO_NAME"), 0u);
    EXPECT_EQ(db.signalInstances.count("I4") + db.signalInstances.count("I5"), 0u);
    // S_C is placed only by instances inside skipped PDUs, so nothing writes its PDU ID.
    EXPECT_EQ(db.signals.at("S_C").pduId, "");

    // A signal keeps the placement of its last instance.
    const auto& a = db.signals.at("S_A");
    // I1 puts S_A at bit 12 with high-low order 1, then I3 in P2 puts it at 40. I3 has no
    // byte-order element, so S_A ends with bit 40, order 0 and PDU P2.
    EXPECT_EQ(a.bitPosition, 40);
    EXPECT_EQ(a.isHighLowByteOrder, 0);
    EXPECT_EQ(a.pduId, "P2");
    const auto& b = db.signals.at("S_B");
    EXPECT_EQ(b.bitPosition, 3);
    EXPECT_EQ(b.pduId, "P1");

    const tSignalInstance& i1 = db.signalInstances.at("I1");
    EXPECT_EQ(i1.bitPosition, 12);
    EXPECT_EQ(i1.isHighLowByteOrder, 1);
    EXPECT_EQ(i1.signal, &a);
    // Both instances of S_A share one update-bit signal, holding the later position.
    const auto& aUpdate = db.signals.at("S_A_UB");
    EXPECT_EQ(i1.updateBitSignal, &aUpdate);
    EXPECT_EQ(db.signalInstances.at("I3").updateBitSignal, &aUpdate);
    EXPECT_EQ(aUpdate.name, "A_UB");
    EXPECT_EQ(aUpdate.bitPosition, 20);
    EXPECT_EQ(aUpdate.coding, nullptr);
    EXPECT_EQ(db.signalsByName.at("A_UB"), &aUpdate);

    const tSignalInstance& i2 = db.signalInstances.at("I2");
    // An update-bit position of 65535 (0xFFFF) creates no update-bit signal, so I2 links none and
    // there is no S_B_UB record.
    EXPECT_EQ(i2.signalUpdateBitPosition, 0xFFFF);
    EXPECT_EQ(i2.updateBitSignal, nullptr);
    EXPECT_EQ(db.signals.count("S_B_UB"), 0u);

    // A dangling signal reference places an empty, nameless signal.
    const tSignalInstance& dangling = db.signalInstances.at("I_DANGLING");
    // Resolving S_GONE stores an empty signal under that ID. The instance has no BIT-POSITION, so
    // its bit is 0. Its update-bit signal is named with the empty name plus "_UB".
    EXPECT_EQ(dangling.signal, &db.signals.at("S_GONE"));
    EXPECT_EQ(dangling.bitPosition, 0);
    EXPECT_EQ(dangling.updateBitSignal->name, "_UB");
}

// S_A_UB is both a declared signal and the key S_A's update-bit signal would be stored under. Both
// instances find the key taken, so they link nothing. The real signal keeps its name, its coding
// and bit position 0.
TEST(FibexParsePDUs, UpdateBitSignalNeverReplacesARealSignal)
{
    FibexParts parts;
    // The real signal's ID is what the update-bit signal of S_A would be stored under.
    parts.signals = SignalXml("S_A", "A") + SignalXml("S_A_UB", "Alarm");
    const std::string updateBit =
        "<fx:BIT-POSITION>0</fx:BIT-POSITION>"
        "<fx:SIGNAL-UPDATE-BIT-POSITION>7</fx:SIGNAL-UPDATE-BIT-POSITION>";
    parts.pdus = NamedPduXml("P1", InstanceXml("I1", "S_A", updateBit)) +
                 NamedPduXml("P2", InstanceXml("I2", "S_A", updateBit));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    const auto& real = db.signals.at("S_A_UB");
    EXPECT_EQ(real.name, "Alarm");
    EXPECT_EQ(real.coding, &db.codings.at("C_S_A_UB"));
    EXPECT_EQ(real.bitPosition, 0);
    for (const char* id : {"I1", "I2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(db.signalInstances.at(id).signalUpdateBitPosition, 7);
        EXPECT_EQ(db.signalInstances.at(id).updateBitSignal, nullptr);
    }
    // Because no update-bit signal was made, "A_UB" has no name entry, and "Alarm" still maps to
    // the real signal.
    EXPECT_EQ(db.signalsByName.count("A_UB"), 0u);
    EXPECT_EQ(db.signalsByName.at("Alarm"), &real);
}

// With 1.2.0a and 2.0.1 the PDU section is not read, but the frame and its PDU-REF still are. P1
// then exists only as the empty record the reference creates. There are no signal instances and no
// S_A_UB, and S_A stays unplaced.
TEST(FibexParsePDUs, OnlyFilesOfVersion3ReadPdus)
{
    FibexParts parts;
    parts.signals = SignalXml("S_A", "A");
    parts.pdus = NamedPduXml("P1", InstanceXml("I1", "S_A",
                                               "<fx:BIT-POSITION>8</fx:BIT-POSITION>"
                                               "<fx:SIGNAL-UPDATE-BIT-POSITION>3"
                                               "</fx:SIGNAL-UPDATE-BIT-POSITION>"));
    parts.frames = FrameXml("F1", "Frame1",
                            "<fx:PDU-INSTANCE ID=\"PI1\"><fx:PDU-REF ID-REF=\"P1\"/>"
                            "<fx:BIT-POSITION>0</fx:BIT-POSITION></fx:PDU-INSTANCE>");
    const struct {
        const char* version;
        bool readsPdus;
    } cases[] = {{"1.2.0a", false}, {"2.0.1", false}, {"3.0.0", true}, {"3.1.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The same parts are reused and only the version changes, so each load differs from the
        // last in that one attribute.
        parts.version = c.version;
        const LoadedFibex loaded = LoadFibex(parts);
        ASSERT_EQ(loaded.code, 0u);
        auto& db = loaded.db();
        // The frame's PDU reference finds the PDU, or an empty record in its place.
        const auto& pdu = db.pdus.at("P1");
        EXPECT_EQ(db.frames.at("F1").pduInstances.at(0)->pdu, &pdu);
        EXPECT_EQ(pdu.name, c.readsPdus ? "P1" : "");
        EXPECT_EQ(pdu.signalInstances.size(), c.readsPdus ? 1 : 0);
        EXPECT_EQ(db.signalInstances.size(), c.readsPdus ? 1u : 0u);
        EXPECT_EQ(db.signals.count("S_A_UB"), c.readsPdus ? 1u : 0u);
        EXPECT_EQ(db.signals.at("S_A").bitPosition, c.readsPdus ? 8 : 0);
        EXPECT_EQ(db.signals.at("S_A").pduId, c.readsPdus ? "P1" : "");
    }
}

// Matching ignores case but must cover the whole text. "APPLICATION2", the empty text and
// "CONTAINER" all give 0, the same code a PDU without a PDU-TYPE gets.
TEST(FibexPduType, PduAndFrameTypesAreCodedIgnoringCase)
{
    const struct {
        const char* text;
        uint16_t code;
    } cases[] = {
        {"APPLICATION", 1},
        {"Application", 1},
        {"bap", 2},
        {"DIAG-REQUEST", 3},
        {"diag-response", 4},
        {"diag-state", 5},
        {"nm", 6},
        {"SERVICE", 7},
        {"tpl", 8},
        {"XCP_PRE_CONFIGURED", 9},
        {"xcp_runtime_configured", 10},
        {"CONTAINER", 0},
        {"", 0},
        {"APPLICATION2", 0},
    };
    for (const auto& c : cases) {
        // Streaming c.text names the case that failed.
        EXPECT_EQ(ovra::fibex::PduTypeCode(c.text), c.code) << c.text;
    }
}

}  // namespace
