// The frame that carries a signal, and whether it is reported for the first time since the
// kind's database was opened.

#include "OvraCommLib.h"
#include "support/AutoSarBuilder.h"
#include "support/DatabaseReset.h"
#include "support/FibexFixture.h"
#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ovra::test;

// Filler for the output buffers; an isNew still holding it means the function did not write that
// output.
constexpr unsigned char kUnset = 0xEE;

// One lookup's result code, frame name and new flag, compared as a whole.
struct Report {
    int result;
    std::string frame;  // "<unwritten>" when the name buffer kept its bytes
    int isNew;          // kUnset when not written
};

bool operator==(const Report& a, const Report& b)
{
    return a.result == b.result && a.frame == b.frame && a.isNew == b.isNew;
}

// Gives gtest readable failure output.
void PrintTo(const Report& r, std::ostream* os)
{
    *os << "{" << r.result << ", '" << r.frame << "', " << r.isNew << "}";
}

using Query = unsigned char (*)(const char*, char*, unsigned char*);

// Fills all 64 name bytes and the flag with 0xEE before the call, so outputs the function leaves
// alone can be detected.
Report Ask(Query query, const char* signal)
{
    char frame[64];
    std::memset(frame, kUnset, sizeof frame);
    unsigned char isNew = kUnset;
    const int result = query(signal, frame, &isNew);
    // Only byte 0 is checked, since any write, even an empty name, replaces it with a letter or a
    // terminator. std::string then reads up to the first zero, so a written name must end within
    // the 64 bytes.
    const bool written = static_cast<unsigned char>(frame[0]) != kUnset;
    return {result, written ? std::string(frame) : "<unwritten>", isNew};
}

Report Fibex(const char* signal)
{
    return Ask(&OFr_Fibex_GetFrameName_BySignalName, signal);
}

Report AutoSar(const char* signal)
{
    return Ask(&OFr_AutoSar_GetFrameName_BySignalName, signal);
}

// The codes are 14 for an unknown signal, 16 for a known signal carried by no frame, and 9 when
// that kind's database is not open; in each case neither output is written.
const Report kNotFound{14, "<unwritten>", kUnset};
const Report kNoFrame{16, "<unwritten>", kUnset};
const Report kNoDatabase{9, "<unwritten>", kUnset};

class FrameBySignal : public ::testing::Test {
protected:
    DatabaseReset reset_;
};

TEST_F(FrameBySignal, FibexReportsEachFrameAsNewOnceUntilTheNextOpen)
{
    EXPECT_EQ(Fibex("CoolantTemp"), kNoDatabase);
    const std::string path = FixturePath("flexray_complete.xml");
    ASSERT_EQ(OFr_Fibex_Open(path.c_str()), 0);

    EXPECT_EQ(Fibex("CoolantTemp"), (Report{0, "EngineStatus", 1}));
    // The new flag is kept per frame, not per signal: EngineStatus was already reported through
    // CoolantTemp.
    EXPECT_EQ(Fibex("EngineTorque"), (Report{0, "EngineStatus", 0})) << "same frame";
    EXPECT_EQ(Fibex("CoolantTemp_UB"), (Report{0, "EngineStatus", 0})) << "an update bit names its frame";
    EXPECT_EQ(Fibex("Gear"), (Report{0, "GearboxStatus", 1}));
    // Matching is by short name only and is case-sensitive, as the next line shows.
    EXPECT_EQ(Fibex("SIG_GEAR"), kNotFound) << "an ID is no name";
    EXPECT_EQ(Fibex("gear"), kNotFound);

    ASSERT_EQ(OFr_Fibex_Close(), 0);
    // Once closed, the lookup gives 9 again.
    EXPECT_EQ(Fibex("Gear"), kNoDatabase);
    ASSERT_EQ(OFr_Fibex_Open(path.c_str()), 0);
    EXPECT_EQ(Fibex("Gear"), (Report{0, "GearboxStatus", 1})) << "new again after a reopen";
}

// One ECU receives RxFrame and sends TxFrame; the signal Shared travels in both, Lost in none.
FibexParts SharedSignalNetwork()
{
    FibexParts parts;
    // One coding serves both signals.
    parts.codings = "<fx:CODING ID=\"COD\"><ho:SHORT-NAME>Raw</ho:SHORT-NAME></fx:CODING>";
    // Lost is declared, but no PDU holds an instance of it, so it is found yet carried by no
    // frame, giving 16.
    parts.signals = "<fx:SIGNAL ID=\"S\"><ho:SHORT-NAME>Shared</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"COD\"/>"
                    "</fx:SIGNAL><fx:SIGNAL ID=\"L\"><ho:SHORT-NAME>Lost</ho:SHORT-NAME>"
                    "<fx:CODING-REF ID-REF=\"COD\"/></fx:SIGNAL>";
    // Builds an 8-byte PDU holding Shared at bit 0; both PDUs use it, so Shared travels in each
    // frame.
    const auto pdu = [](const char* id) {
        return std::string("<fx:PDU ID=\"") + id + "\"><ho:SHORT-NAME>" + id +
               "</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH><fx:SIGNAL-INSTANCES><fx:SIGNAL-INSTANCE ID=\"SI_" +
               id + "\"><fx:BIT-POSITION>0</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF=\"S\"/></fx:SIGNAL-INSTANCE>"
               "</fx:SIGNAL-INSTANCES></fx:PDU>";
    };
    const auto instance = [](const char* pduId) {
        return std::string("<fx:PDU-INSTANCE ID=\"I_") + pduId + "\"><fx:PDU-REF ID-REF=\"" + pduId +
               "\"/><fx:BIT-POSITION>0</fx:BIT-POSITION></fx:PDU-INSTANCE>";
    };
    parts.pdus = pdu("P_RX") + pdu("P_TX");
    parts.frames = FrameXml("F_RX", "RxFrame", instance("P_RX")) + FrameXml("F_TX", "TxFrame", instance("P_TX"));
    parts.channels = ChannelXml("CH_A", "A",
                                FrameTriggeringXml("T_RX", "F_RX", AbsoluteTimingXml("1", "0", "1")) +
                                    FrameTriggeringXml("T_TX", "F_TX", AbsoluteTimingXml("2", "0", "1")));
    // The single ECU's output port references the TxFrame triggering and its input port references
    // the RxFrame triggering.
    parts.ecus = "<fx:ECU ID=\"E\"><ho:SHORT-NAME>Node</ho:SHORT-NAME><fx:CONTROLLERS><fx:CONTROLLER ID=\"C\">"
                 "<ho:SHORT-NAME>Cc</ho:SHORT-NAME></fx:CONTROLLER></fx:CONTROLLERS><fx:CONNECTORS>"
                 "<fx:CONNECTOR ID=\"K\"><fx:CHANNEL-REF ID-REF=\"CH_A\"/><fx:CONTROLLER-REF ID-REF=\"C\"/>"
                 "<fx:OUTPUTS><fx:OUTPUT-PORT ID=\"O\"><fx:FRAME-TRIGGERING-REF ID-REF=\"T_TX\"/></fx:OUTPUT-PORT>"
                 "</fx:OUTPUTS><fx:INPUTS><fx:INPUT-PORT ID=\"IN\"><fx:FRAME-TRIGGERING-REF ID-REF=\"T_RX\"/>"
                 "</fx:INPUT-PORT></fx:INPUTS></fx:CONNECTOR></fx:CONNECTORS></fx:ECU>";
    return parts;
}

TEST_F(FrameBySignal, FibexPrefersTheFrameSentOverTheFrameReceived)
{
    FibexFixture files;
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(SharedSignalNetwork()).c_str()), 0);
    // Only one frame is reported, so the sent frame is chosen even though the received one also
    // carries Shared.
    EXPECT_EQ(Fibex("Shared"), (Report{0, "TxFrame", 1}));
    EXPECT_EQ(Fibex("Lost"), kNoFrame);
}

TEST_F(FrameBySignal, AutoSarTakesTheSignalsFrameName)
{
    EXPECT_EQ(AutoSar("Speed"), kNoDatabase);
    // The builder edits the database it opened in place, so the signals added below are visible
    // without reopening.
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    net.Pdu("Chassis", "ChassisPdu");
    net.Signal("ChassisPdu", "Speed");
    // Even a non-data signal names its frame, and it is not new, because Speed already reported
    // Chassis.
    net.Signal("ChassisPdu", "Speed_UB").isDataSignal = 0;
    net.Signal("ChassisPdu", "Yaw");
    // A signal record with an empty frame name gives 16.
    net.db().signals["Orphan"].name = "Orphan";  // no frame name

    EXPECT_EQ(AutoSar("Speed"), (Report{0, "Chassis", 1}));
    EXPECT_EQ(AutoSar("Speed_UB"), (Report{0, "Chassis", 0}));
    EXPECT_EQ(AutoSar("Yaw"), (Report{0, "Chassis", 0}));
    EXPECT_EQ(AutoSar("Orphan"), kNoFrame);
    EXPECT_EQ(AutoSar("Pitch"), kNotFound);
    EXPECT_EQ(net.db().signals.count("Pitch"), 0u) << "a lookup adds no record";

    // The reload empties the database, so the frame and signal are added again.
    ASSERT_EQ(OFr_AutoSar_Open(net.Path().c_str()), 0);
    net.Pdu("Chassis", "ChassisPdu");
    net.Signal("ChassisPdu", "Speed");
    EXPECT_EQ(AutoSar("Speed"), (Report{0, "Chassis", 1})) << "new again after a reopen";
}

TEST_F(FrameBySignal, CompleteAutoSarSystem)
{
    ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    // The first signal asked for in a frame gets the new flag, here the update bit; the next
    // signal in that frame gets 0.
    EXPECT_EQ(AutoSar("VehicleSpeed_UB"), (Report{0, "Frame_10_1_4", 1}));
    EXPECT_EQ(AutoSar("GearPosition"), (Report{0, "Frame_10_1_4", 0}));
    EXPECT_EQ(AutoSar("CryptoBlob"), (Report{0, "Frame_20_0_1", 1}));
    // SysSpeed is held as a system signal, not as a signal, so the lookup gives 14.
    EXPECT_EQ(AutoSar("SysSpeed"), kNotFound) << "a system signal is no signal";
}

// Both kinds hold EngineStatus/CoolantTemp, yet each keeps its own record of frames already
// reported.
TEST_F(FrameBySignal, EachKindKeepsItsOwnReports)
{
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    net.Pdu("EngineStatus", "EnginePdu");
    net.Signal("EnginePdu", "CoolantTemp");

    EXPECT_EQ(Fibex("CoolantTemp"), (Report{0, "EngineStatus", 1}));
    EXPECT_EQ(AutoSar("CoolantTemp"), (Report{0, "EngineStatus", 1}));
    ASSERT_EQ(OFr_AutoSar_Open(net.Path().c_str()), 0);  // forgets the AUTOSAR reports only
    // FIBEX had already reported the frame, and the AUTOSAR reload did not reset that.
    EXPECT_EQ(Fibex("CoolantTemp"), (Report{0, "EngineStatus", 0}));
}

}  // namespace
