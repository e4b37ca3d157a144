// The slot block of a frame named by the host, from both kinds: timing, length in words,
// channels and transmission mode, on a block prefilled so that unwritten bytes show.

#include "OvraCommLib.h"
#include "support/AutoSarBuilder.h"
#include "support/BlockBytes.h"
#include "support/DatabaseReset.h"
#include "support/FibexFixture.h"
#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ovra::test;

std::string Pdu(const std::string& id)
{
    return "<fx:PDU ID=\"" + id + "\"><ho:SHORT-NAME>" + id +
           "</ho:SHORT-NAME><fx:BYTE-LENGTH>1</fx:BYTE-LENGTH><fx:PDU-TYPE>APPLICATION</fx:PDU-TYPE></fx:PDU>";
}

std::string PduInstance(const std::string& id, const std::string& pdu, int bitPosition)
{
    return "<fx:PDU-INSTANCE ID=\"" + id + "\"><fx:PDU-REF ID-REF=\"" + pdu + "\"/><fx:BIT-POSITION>" +
           std::to_string(bitPosition) + "</fx:BIT-POSITION></fx:PDU-INSTANCE>";
}

std::string Frame(const std::string& name, int byteLength, const std::string& pduInstances)
{
    return "<fx:FRAME ID=\"" + name + "\"><ho:SHORT-NAME>" + name + "</ho:SHORT-NAME><fx:BYTE-LENGTH>" +
           std::to_string(byteLength) + "</fx:BYTE-LENGTH><fx:PDU-INSTANCES>" + pduInstances +
           "</fx:PDU-INSTANCES></fx:FRAME>";
}

std::string PduTriggering(const std::string& id, const std::string& pdu, bool eventControlled)
{
    const std::string timing =
        eventControlled ? "<fx:TIMINGS><fx:EVENT-CONTROLLED-TIMING><fx:DEBOUNCE-TIME-RANGE><fx:VALUE>PT0.005S"
                          "</fx:VALUE></fx:DEBOUNCE-TIME-RANGE></fx:EVENT-CONTROLLED-TIMING></fx:TIMINGS>"
                        : "";
    return "<fx:PDU-TRIGGERING ID=\"" + id + "\">" + timing + "<fx:PDU-REF ID-REF=\"" + pdu +
           "\"/></fx:PDU-TRIGGERING>";
}

// Four frames, one per channel mask: OnA (mask 1, 254 bytes, no PDU), OnB (mask 2, 255 bytes,
// first PDU event-controlled), OnBoth (mask 3, 1 byte, first PDU not triggered), Untriggered
// (mask 0: its channel has no FlexRay name; 8 bytes, first PDU cyclic).
FibexParts SlotNetwork()
{
    FibexParts parts;
    parts.pdus = Pdu("Event") + Pdu("Cyclic") + Pdu("Lonely");
    parts.frames = Frame("OnA", 254, "") + Frame("OnB", 255, PduInstance("I1", "Event", 0)) +
                   Frame("OnBoth", 1, PduInstance("I2", "Lonely", 0) + PduInstance("I3", "Cyclic", 8)) +
                   Frame("Untriggered", 8, PduInstance("I4", "Cyclic", 0));
    parts.channels =
        ChannelXml("CH_A", "A",
                   FrameTriggeringXml("T1", "OnA", AbsoluteTimingXml("11", "1", "2")) +
                       FrameTriggeringXml("T3A", "OnBoth", AbsoluteTimingXml("13", "2", "4")),
                   PduTriggering("P1", "Event", true) + PduTriggering("P2", "Cyclic", false)) +
        ChannelXml("CH_B", "B",
                   FrameTriggeringXml("T2", "OnB", AbsoluteTimingXml("12", "0", "1")) +
                       FrameTriggeringXml("T3B", "OnBoth", AbsoluteTimingXml("13", "2", "4"))) +
        ChannelXml("CH_X", "-", FrameTriggeringXml("T4", "Untriggered", AbsoluteTimingXml("14", "3", "8")));
    return parts;
}

// The same frames as AUTOSAR records; the untriggered PDU is one no element defined (mode 0).
void BuildSlotNetwork(AutoSarBuilder& net)
{
    struct FrameRow {
        const char* name;
        uint16_t length;
        uint16_t channel;
        uint16_t slot;
        uint8_t base;
        uint8_t repetition;
    };
    const FrameRow rows[] = {
        {"OnA", 254, 1, 11, 1, 2},
        {"OnB", 255, 2, 12, 0, 1},
        {"OnBoth", 1, 3, 13, 2, 4},
        {"Untriggered", 8, 0, 14, 3, 8},
    };
    for (const FrameRow& row : rows) {
        auto& frame = net.Frame(row.name);
        frame.frameLength = row.length;
        frame.channel = row.channel;
        frame.slotId = row.slot;
        frame.baseCycle = row.base;
        frame.cycleRepetition = row.repetition;
    }
    net.Pdu("OnB", "Event").transmissionMode = 2;
    net.db().pdus["Lonely"];  // value-initialised, as a reference to an undefined PDU leaves it
    net.db().frames["OnBoth"].pdus.append(&net.db().pdus["Lonely"]);
    net.Pdu("OnBoth", "Cyclic");
    net.Pdu("Untriggered", "Cyclic");
}

struct SlotCase {
    const char* frame;
    const char* fibex;    // the block after OFr_Fibex_GetSlotParameter(frame, 4, 5, ...)
    const char* autosar;  // the same from AUTOSAR
};

void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.frame;
}

// bufferIndex, reserved1, slotId, option4, payloadLength, option6, channelA, channelB, base,
// repetition, transmissionMode.
const SlotCase kSlots[] = {
    {"OnA", "FF A5 0B 00 05 7F 04 01 00 01 02 01", "FF A5 0B 00 05 7F 04 01 00 01 02 01"},
    {"OnB", "FF A5 0C 00 05 7F 04 00 01 00 01 00", "FF A5 0C 00 05 7F 04 00 01 00 01 00"},
    {"OnBoth", "FF A5 0D 00 05 00 04 01 01 02 04 00", "FF A5 0D 00 05 00 04 01 01 02 04 00"},
    // FIBEX takes a frame on no named channel for both; AUTOSAR channel 0 enables neither.
    {"Untriggered", "FF A5 0E 00 05 04 04 01 01 03 08 01", "FF A5 0E 00 05 04 04 00 00 03 08 01"},
};

class SlotParameters : public ::testing::TestWithParam<SlotCase> {
protected:
    DatabaseReset reset_;
};

TEST_P(SlotParameters, FollowTheFrame)
{
    FibexFixture files;
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(SlotNetwork()).c_str()), 0);
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    BuildSlotNetwork(net);

    tFrSlotParam slot = Prefilled<tFrSlotParam>();
    ASSERT_EQ(OFr_Fibex_GetSlotParameter(GetParam().frame, 4, 5, &slot), 0);
    EXPECT_EQ(Hex(slot), GetParam().fibex);
    slot = Prefilled<tFrSlotParam>();
    ASSERT_EQ(OFr_AutoSar_GetSlotParameter(GetParam().frame, 4, 5, &slot), 0);
    EXPECT_EQ(Hex(slot), GetParam().autosar);
}

INSTANTIATE_TEST_SUITE_P(, SlotParameters, ::testing::ValuesIn(kSlots));

TEST(SlotParameterCodes, UnknownFrameOrNoDatabaseLeavesTheBlock)
{
    DatabaseReset reset;
    tFrSlotParam slot = Prefilled<tFrSlotParam>();
    EXPECT_EQ(OFr_Fibex_GetSlotParameter("EngineStatus", 0, 0, &slot), 9);
    EXPECT_EQ(OFr_AutoSar_GetSlotParameter("EngineStatus", 0, 0, &slot), 9);

    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    net.Frame("EngineStatus");
    EXPECT_EQ(OFr_Fibex_GetSlotParameter("FR_ENGINE", 0, 0, &slot), 17) << "an ID is no name";
    EXPECT_EQ(OFr_Fibex_GetSlotParameter("enginestatus", 0, 0, &slot), 17);
    EXPECT_EQ(OFr_AutoSar_GetSlotParameter("Engine", 0, 0, &slot), 17);
    EXPECT_TRUE(Untouched(slot));
    EXPECT_EQ(net.db().frames.count("Engine"), 0u) << "a lookup adds no record";

    // The complete file's frame on channels A and B, through whichever triggering came last.
    ASSERT_EQ(OFr_Fibex_GetSlotParameter("EngineStatus", 6, 7, &slot), 0);
    EXPECT_EQ(Hex(slot), "FF A5 05 00 07 08 06 01 01 02 04 01");
}

TEST(SlotParameterCodes, CompleteAutoSarSystem)
{
    DatabaseReset reset;
    ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    tFrSlotParam slot = Prefilled<tFrSlotParam>();
    // Slot 10 on channel A from cycle 1 every 4th, 16 bytes; its first PDU is sent cyclically.
    ASSERT_EQ(OFr_AutoSar_GetSlotParameter("Frame_10_1_4", 6, 7, &slot), 0);
    EXPECT_EQ(Hex(slot), "FF A5 0A 00 07 08 06 01 00 01 04 01");
}

TEST(SlotParameterCodes, AutoSarBlockReusedForAnotherFrameKeepsNoChannelOfTheFirst)
{
    DatabaseReset reset;
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    BuildSlotNetwork(net);
    tFrSlotParam slot = Prefilled<tFrSlotParam>();
    ASSERT_EQ(OFr_AutoSar_GetSlotParameter("OnBoth", 0, 0, &slot), 0);
    ASSERT_EQ(OFr_AutoSar_GetSlotParameter("OnB", 0, 0, &slot), 0);
    EXPECT_EQ(slot.channelA, 0);
    EXPECT_EQ(slot.channelB, 1);
}

}  // namespace
