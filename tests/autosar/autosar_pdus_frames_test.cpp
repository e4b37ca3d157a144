// PDUs with their signal placements and update-bit signals, frames with their PDU placements,
// and the removal of what no frame carries, which must leave no pointer to an erased record
// (every load here also passes the pointer audit).

#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"
#include "support/RecordKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra::autosar;
using namespace ovra::test;
using namespace ovra::test::arxml;

namespace {

constexpr uint16_t kNoUpdateBit = 0xFFFF;

LoadedAutoSar LoadNetwork(const std::string& signals, const std::string& pdus,
                          const std::string& frames)
{
    LoadedAutoSar loaded = LoadArxml(ArxmlDocument(kSchema42, {Network(signals, pdus, frames)}));
    EXPECT_EQ(loaded.code, 0u);
    return loaded;
}

std::string ByteOrder(const std::string& text)
{
    return Tag("PACKING-BYTE-ORDER", text);
}

using Names = std::vector<std::string>;

}  // namespace

// Each mapped update bit becomes a one-bit pseudo-signal listed right after its signal.
TEST(AutoSarPdus, UpdateBitSignalsFollowTheirSignals)
{
    const std::string signals = ISignal("Speed", Tag("LENGTH", "16")) +
                                ISignal("Gear", Tag("LENGTH", "4")) + ISignal("Torque") +
                                ISignal("Odd");
    const std::string pdus =
        SignalPdu("P", SignalMapping("Speed", "0") + SignalMapping("Gear", "8", "7") +
                           SignalMapping("Torque", "16")) +
        SignalPdu("Q", SignalMapping("Odd", "3", "x"));
    const LoadedAutoSar loaded =
        LoadNetwork(signals, pdus, Frame("F", PduMapping("P") + PduMapping("Q", "8")));
    const tAutoSarDatabase& db = loaded.db();

    const tAutoSarPDUInfo& p = db.pdus.at("P");
    EXPECT_EQ(ListKeys(db.signals, p.signals), (Names{"Speed", "Gear", "Gear_UB", "Torque"}));
    EXPECT_EQ(p.signalCount, 4);
    EXPECT_EQ(p.pduType, 0);
    EXPECT_EQ(p.length, 8);

    const tAutoSarSignalInfo& gear = db.signals.at("Gear");
    const tAutoSarSignalInfo& pseudo = db.signals.at("Gear_UB");
    EXPECT_EQ(gear.updateBitPosition, 7);
    EXPECT_EQ(gear.updateBitSignal, &pseudo);
    EXPECT_EQ(gear.startPosition, 8);
    EXPECT_EQ(gear.pduName, "P");
    EXPECT_EQ(pseudo.name, "Gear_UB");
    EXPECT_EQ(pseudo.length, 1);
    EXPECT_EQ(pseudo.isDataSignal, 0);
    EXPECT_EQ(pseudo.startPosition, 7);
    EXPECT_EQ(pseudo.updateBitPosition, kNoUpdateBit);
    EXPECT_EQ(pseudo.updateBitSignal, nullptr);
    EXPECT_EQ(pseudo.compuMethod, nullptr);
    EXPECT_EQ(pseudo.pduName, "P");
    EXPECT_EQ(pseudo.frameName, "F");
    EXPECT_EQ(db.signals.at("Speed").updateBitPosition, kNoUpdateBit);
    EXPECT_EQ(db.signals.at("Speed").updateBitSignal, nullptr);

    // An update-bit position that is no number reads as 0.
    EXPECT_EQ(db.signals.at("Odd").updateBitPosition, 0);
    EXPECT_EQ(db.signals.at("Odd_UB").startPosition, 0);
}

// Only the exact text MOST-SIGNIFICANT-BYTE-FIRST gives byte order 1; nothing carries over from
// the mapping before. MINIMUM-DELAY counts only with the event-controlled timing.
TEST(AutoSarPdus, ByteOrderAndTiming)
{
    const std::string event =
        "<I-PDU-TIMING-SPECIFICATIONS><I-PDU-TIMING>@<TRANSMISSION-MODE-DECLARATION>"
        "<TRANSMISSION-MODE-TRUE-TIMING><EVENT-CONTROLLED-TIMING/></TRANSMISSION-MODE-TRUE-TIMING>"
        "</TRANSMISSION-MODE-DECLARATION></I-PDU-TIMING></I-PDU-TIMING-SPECIFICATIONS>";
    const std::string delay = Tag("MINIMUM-DELAY", "0.005");
    const std::string eventWithDelay = std::string(event).replace(event.find('@'), 1, delay);
    const std::string eventAlone = std::string(event).replace(event.find('@'), 1, "");
    const std::string delayAlone =
        Tag("I-PDU-TIMING-SPECIFICATIONS", Tag("I-PDU-TIMING", delay));
    const std::string signals = ISignal("A") + ISignal("B") + ISignal("C") + ISignal("D");
    const std::string pdus =
        SignalPdu("Event",
                  SignalMapping("A", "7", "", ByteOrder("MOST-SIGNIFICANT-BYTE-FIRST")) +
                      SignalMapping("B", "70001", "", ByteOrder("most-significant-byte-first")),
                  eventWithDelay) +
        SignalPdu("EventNoDelay",
                  SignalMapping("C", "2", "", ByteOrder("MOST-SIGNIFICANT-BYTE-LAST")),
                  eventAlone) +
        SignalPdu("DelayOnly", SignalMapping("D", "3"), delayAlone);
    const LoadedAutoSar loaded =
        LoadNetwork(signals, pdus,
                    Frame("F", PduMapping("Event") + PduMapping("EventNoDelay") +
                                   PduMapping("DelayOnly")));
    const tAutoSarDatabase& db = loaded.db();

    const struct {
        const char* signal;
        uint8_t byteOrder;
        uint16_t start;
    } placements[] = {{"A", 1, 7}, {"B", 0, 4465}, {"C", 0, 2}, {"D", 0, 3}};
    for (const auto& c : placements) {
        SCOPED_TRACE(c.signal);
        EXPECT_EQ(db.signals.at(c.signal).byteOrder, c.byteOrder);
        EXPECT_EQ(db.signals.at(c.signal).startPosition, c.start);
    }
    const struct {
        const char* pdu;
        uint16_t mode;
        double delay;
    } timings[] = {{"Event", 2, 0.004999999888241291}, {"EventNoDelay", 2, 0.0},
                   {"DelayOnly", 1, 0.0}};
    for (const auto& c : timings) {
        SCOPED_TRACE(c.pdu);
        EXPECT_EQ(db.pdus.at(c.pdu).transmissionMode, c.mode);
        EXPECT_EQ(db.pdus.at(c.pdu).minimumDelay, c.delay);
    }
}

// The three kinds are read in the order I-SIGNAL-I-PDU, N-PDU, NM-PDU whatever the document
// order, so an N-PDU replaces an I-SIGNAL-I-PDU of the same name, signals and all.
TEST(AutoSarPdus, KindsAndTheirOrder)
{
    const std::string pdus = "<N-PDU><SHORT-NAME>Shared</SHORT-NAME><LENGTH>4</LENGTH></N-PDU>"
                             "<NM-PDU><SHORT-NAME>Nm</SHORT-NAME><LENGTH>2</LENGTH></NM-PDU>"
                             "<N-PDU><LENGTH>3</LENGTH></N-PDU>\n" +
                             SignalPdu("Shared", SignalMapping("S", "0"));
    const LoadedAutoSar loaded = LoadNetwork(
        ISignal("S"), pdus, Frame("F", PduMapping("Shared") + PduMapping("Nm", "32")));
    const tAutoSarDatabase& db = loaded.db();
    const tAutoSarPDUInfo& shared = db.pdus.at("Shared");
    EXPECT_EQ(shared.pduType, 1);
    EXPECT_EQ(shared.length, 4);
    EXPECT_TRUE(shared.signals.isEmpty());
    EXPECT_EQ(shared.signalCount, 0);
    EXPECT_EQ(shared.transmissionMode, 1);
    EXPECT_EQ(db.pdus.at("Nm").pduType, 2);
    EXPECT_EQ(db.pdus.size(), 2u);
    EXPECT_EQ(db.signals.count("S"), 0u);  // its only PDU lost it: no frame carries it
}

// A pseudo-signal replaces only what this step stored: a real I-SIGNAL named like one keeps its
// record, and that mapping lists its signal alone. Pseudo-signals are keyed by their signal's
// key, so mappings of two missing signals (both named "") get one each; a later mapping of the
// same signal replaces its own pseudo-signal in place.
TEST(AutoSarPdus, UpdateBitSignalsNeverReplaceOtherRecords)
{
    const std::string signals = ISignal("Gear") + ISignal("Gear_UB", Tag("LENGTH", "5")) +
                                ISignal("Twice");
    const std::string pdus =
        SignalPdu("P", SignalMapping("Gear", "0", "7") + SignalMapping("GhostA", "8", "1") +
                           SignalMapping("GhostB", "16", "2") + SignalMapping("Twice", "24", "3")) +
        SignalPdu("Q", SignalMapping("Gear_UB", "20") + SignalMapping("Twice", "32", "9"));
    const LoadedAutoSar loaded =
        LoadNetwork(signals, pdus, Frame("F", PduMapping("P") + PduMapping("Q")));
    const tAutoSarDatabase& db = loaded.db();

    const tAutoSarPDUInfo& p = db.pdus.at("P");
    EXPECT_EQ(ListKeys(db.signals, p.signals),
              (Names{"Gear", "GhostA", "GhostA_UB", "GhostB", "GhostB_UB", "Twice", "Twice_UB"}));
    EXPECT_EQ(p.signalCount, 7);

    const tAutoSarSignalInfo& gear = db.signals.at("Gear");
    EXPECT_EQ(gear.updateBitPosition, 7);
    EXPECT_EQ(gear.updateBitSignal, nullptr);
    const tAutoSarSignalInfo& real = db.signals.at("Gear_UB");
    EXPECT_EQ(real.isDataSignal, 1);
    EXPECT_EQ(real.length, 5);
    EXPECT_EQ(real.startPosition, 20);
    EXPECT_EQ(real.pduName, "Q");

    EXPECT_EQ(db.signals.at("GhostA").name, "");
    EXPECT_EQ(db.signals.at("GhostA_UB").name, "_UB");
    EXPECT_EQ(db.signals.at("GhostA_UB").startPosition, 1);
    EXPECT_EQ(db.signals.at("GhostB_UB").startPosition, 2);

    const tAutoSarSignalInfo& twicePseudo = db.signals.at("Twice_UB");
    EXPECT_EQ(twicePseudo.startPosition, 9);
    EXPECT_EQ(twicePseudo.pduName, "Q");
    EXPECT_EQ(db.signals.at("Twice").updateBitSignal, &twicePseudo);
}

// A frame lists its PDUs in mapping order; each PDU takes the frame's name, byte order and
// start position of the mapping read last, and its signals, pseudo-signals included, the name.
TEST(AutoSarFrames, FramesPlacePdusAndNameTheirSignals)
{
    const std::string signals = ISignal("A") + ISignal("B") + ISignal("C");
    const std::string pdus = SignalPdu("P1", SignalMapping("A", "0", "5")) +
                             SignalPdu("P2", SignalMapping("B", "0")) +
                             SignalPdu("Twice", SignalMapping("C", "0"));
    const std::string msbFirst = ByteOrder("MOST-SIGNIFICANT-BYTE-FIRST");
    const std::string f1Mappings = PduMapping("P1", "0", msbFirst) + PduMapping("P2", "32") +
                                   PduMapping("Twice", "8", msbFirst);
    const std::string frames =
        Tag("FLEXRAY-FRAME", Tag("SHORT-NAME", " F1 ") + Tag("FRAME-LENGTH", "70000") +
                                 Tag("PDU-TO-FRAME-MAPPINGS", f1Mappings)) +
        Frame("F2", PduMapping("Twice", "16") + PduMapping("Ghost", "40"));
    const LoadedAutoSar loaded = LoadNetwork(signals, pdus, frames);
    const tAutoSarDatabase& db = loaded.db();

    const tAutoSarFrameInfo& f1 = db.frames.at("F1");
    EXPECT_EQ(f1.name, "F1");
    EXPECT_EQ(f1.frameLength, 4464);
    EXPECT_EQ(ListKeys(db.pdus, f1.pdus), (Names{"P1", "P2", "Twice"}));
    EXPECT_EQ(f1.pduCount, 3);
    EXPECT_EQ(f1.channel, 0);  // no triggering names it
    EXPECT_EQ(ListKeys(db.pdus, db.frames.at("F2").pdus), (Names{"Twice", "Ghost"}));

    const struct {
        const char* pdu;
        const char* frame;
        uint8_t byteOrder;
        uint16_t start;
    } placements[] = {{"P1", "F1", 1, 0}, {"P2", "F1", 0, 32}, {"Twice", "F2", 0, 16}};
    for (const auto& c : placements) {
        SCOPED_TRACE(c.pdu);
        const tAutoSarPDUInfo& pdu = db.pdus.at(c.pdu);
        EXPECT_EQ(pdu.frameName, c.frame);
        EXPECT_EQ(pdu.byteOrder, c.byteOrder);
        EXPECT_EQ(pdu.startPosition, c.start);
    }
    for (const char* signal : {"A", "A_UB", "B"}) {
        EXPECT_EQ(db.signals.at(signal).frameName, "F1") << signal;
    }
    EXPECT_EQ(db.signals.at("C").frameName, "F2");

    // A PDU-REF that names no PDU gives an empty PDU that the frame carries.
    const tAutoSarPDUInfo& ghost = db.pdus.at("Ghost");
    EXPECT_EQ(ghost.frameName, "F2");
    EXPECT_EQ(ghost.transmissionMode, 0);
    EXPECT_TRUE(ghost.signals.isEmpty());
}

// What no frame carries is erased: a PDU no mapping names with its signals and pseudo-signals;
// a signal that a framed PDU also maps survives. Two frames of one name: the record lists the
// later one's PDUs, while the earlier one's keep the name and survive.
TEST(AutoSarFrames, RemovalKeepsOnlyWhatFramesCarry)
{
    const std::string signals = ISignal("Kept") + ISignal("Both") + ISignal("Lost") +
                                ISignal("Early");
    const std::string pdus =
        SignalPdu("Framed", SignalMapping("Kept", "0") + SignalMapping("Both", "8")) +
        SignalPdu("Unframed", SignalMapping("Lost", "0", "1") + SignalMapping("Both", "8")) +
        SignalPdu("EarlyPdu", SignalMapping("Early", "0")) + SignalPdu("LatePdu", "");
    const std::string frames = Frame("Dup", PduMapping("EarlyPdu")) +
                               Frame("Dup", PduMapping("Framed") + PduMapping("LatePdu"));
    const LoadedAutoSar loaded = LoadNetwork(signals, pdus, frames);
    const tAutoSarDatabase& db = loaded.db();

    EXPECT_EQ(ListKeys(db.pdus, db.frames.at("Dup").pdus), (Names{"Framed", "LatePdu"}));
    for (const char* gone : {"Lost", "Lost_UB"}) {
        EXPECT_EQ(db.signals.count(gone), 0u) << gone;
    }
    EXPECT_EQ(db.pdus.count("Unframed"), 0u);
    EXPECT_EQ(db.signals.at("Both").frameName, "Dup");
    EXPECT_EQ(db.signals.at("Early").frameName, "Dup");
    EXPECT_EQ(db.pdus.at("EarlyPdu").frameName, "Dup");
    EXPECT_EQ(db.signals.size(), 3u);
    EXPECT_EQ(db.pdus.size(), 3u);

    // Without any frame the removal still runs and leaves nothing.
    const LoadedAutoSar frameless = LoadNetwork(signals, pdus, "");
    EXPECT_TRUE(frameless.db().signals.empty());
    EXPECT_TRUE(frameless.db().pdus.empty());
}

// A frame whose SHORT-NAME is blank is passed over like a nameless one: under the empty name it
// would unframe what it maps, and the removal would erase a PDU another frame still lists.
TEST(AutoSarFrames, BlankFrameNameIsPassedOver)
{
    const std::string pdus = SignalPdu("Shared", SignalMapping("S", "0")) +
                             SignalPdu("OnlyBlank", SignalMapping("T", "0"));
    const std::string blank =
        Tag("FLEXRAY-FRAME", Tag("SHORT-NAME", "  ") +
                                 Tag("PDU-TO-FRAME-MAPPINGS",
                                     PduMapping("Shared") + PduMapping("OnlyBlank")));
    const LoadedAutoSar loaded =
        LoadNetwork(ISignal("S") + ISignal("T"), pdus, Frame("Real", PduMapping("Shared")) + blank);
    const tAutoSarDatabase& db = loaded.db();
    EXPECT_EQ(db.frames.count(""), 0u);
    EXPECT_EQ(db.frames.size(), 1u);
    EXPECT_EQ(ListKeys(db.pdus, db.frames.at("Real").pdus), (Names{"Shared"}));
    EXPECT_EQ(db.pdus.at("Shared").frameName, "Real");
    EXPECT_EQ(db.signals.at("S").frameName, "Real");
    EXPECT_EQ(db.pdus.count("OnlyBlank"), 0u);
    EXPECT_EQ(db.signals.count("T"), 0u);
}

// A signal placed by a framed and by an unframed PDU, with the update bit in either, in both
// file orders: its pseudo-signal survives only when the framed PDU lists it, and a surviving
// signal never keeps a pointer to an erased one.
TEST(AutoSarFrames, UpdateBitOfAnUnframedPlacementIsCleared)
{
    const struct {
        const char* label;
        bool framedFirst;
        bool updateBitInFramed;
    } cases[] = {
        {"framed first, bit in unframed", true, false},
        {"unframed first, bit in unframed", false, false},
        {"framed first, bit in framed", true, true},
        {"unframed first, bit in framed", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string framed =
            SignalPdu("Framed", SignalMapping("S", "0", c.updateBitInFramed ? "5" : ""));
        const std::string unframed =
            SignalPdu("Unframed", SignalMapping("S", "0", c.updateBitInFramed ? "" : "5"));
        const LoadedAutoSar loaded =
            LoadNetwork(ISignal("S"), c.framedFirst ? framed + unframed : unframed + framed,
                        Frame("F", PduMapping("Framed")));
        const tAutoSarDatabase& db = loaded.db();
        const tAutoSarSignalInfo& signal = db.signals.at("S");
        const auto pseudo = db.signals.find("S_UB");
        if (c.updateBitInFramed) {
            ASSERT_NE(pseudo, db.signals.end());
            EXPECT_EQ(signal.updateBitSignal, &pseudo->second);
            EXPECT_EQ(ListKeys(db.signals, db.pdus.at("Framed").signals), (Names{"S", "S_UB"}));
        } else {
            EXPECT_EQ(pseudo, db.signals.end());
            EXPECT_EQ(signal.updateBitSignal, nullptr);
            EXPECT_EQ(ListKeys(db.signals, db.pdus.at("Framed").signals), (Names{"S"}));
        }
        EXPECT_EQ(db.pdus.count("Unframed"), 0u);
    }
}
