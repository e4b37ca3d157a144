// Frames by ID and by name, with the PDU instances that place PDUs in them.

#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

namespace {

using namespace ovra::test;

std::string PduInstanceXml(const std::string& id, const std::string& inner)
{
    return "<fx:PDU-INSTANCE ID=\"" + id + "\">" + inner + "</fx:PDU-INSTANCE>";
}

// The frame holds five PDU instances, but only PI1 and PI3 are kept. PI_UNALIGNED starts at bit
// 12, which is not a multiple of 8. PI_NO_POSITION has no BIT-POSITION, and PI_NO_REF has no
// PDU-REF.
TEST(FibexParseFrames, PduInstancesNeedAByteAlignedPositionAndAReference)
{
    FibexParts parts;
    parts.pdus =
        "<fx:PDU ID=\"P1\"><ho:SHORT-NAME>Pdu1</ho:SHORT-NAME>"
        "<fx:BYTE-LENGTH>4</fx:BYTE-LENGTH></fx:PDU>";
    parts.frames = FrameXml(
        "F1", "Frame1",
        PduInstanceXml("PI1",
                       "<ho:DESC>first</ho:DESC><fx:BIT-POSITION>0</fx:BIT-POSITION>"
                       "<fx:PDU-UPDATE-BIT-POSITION>70000</fx:PDU-UPDATE-BIT-POSITION>"
                       "<fx:PDU-REF ID-REF=\"P1\"/>") +
            PduInstanceXml("PI_UNALIGNED",
                           "<fx:BIT-POSITION>12</fx:BIT-POSITION><fx:PDU-REF ID-REF=\"P1\"/>") +
            PduInstanceXml("PI_NO_POSITION", "<fx:PDU-REF ID-REF=\"P1\"/>") +
            PduInstanceXml("PI_NO_REF", "<fx:BIT-POSITION>8</fx:BIT-POSITION>") +
            PduInstanceXml("PI3",
                           "<fx:BIT-POSITION>32</fx:BIT-POSITION>"
                           "<fx:IS-HIGH-LOW-BYTE-ORDER>True</fx:IS-HIGH-LOW-BYTE-ORDER>"
                           "<fx:PDU-REF ID-REF=\" P_GONE \"/>"));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    const auto& frame = db.frames.at("F1");
    // pduInstanceCount counts every PDU-INSTANCE element read, here 5. The vector, like
    // db.pduInstances, holds only the 2 that were accepted, in document order.
    EXPECT_EQ(frame.pduInstanceCount, 5);
    ASSERT_EQ(frame.pduInstances.size(), 2);
    EXPECT_EQ(db.pduInstances.size(), 2u);
    const auto& first = db.pduInstances.at("PI1");
    EXPECT_EQ(frame.pduInstances[0], &first);
    EXPECT_EQ(first.desc, "first");
    // 70000 is 0x11170, so the stored value is 70000 - 65536 = 4464.
    EXPECT_EQ(first.pduUpdateBitPosition, 4464);  // low 16 bits of 70000
    // PI1 has no IS-HIGH-LOW-BYTE-ORDER element, so the field stays 0.
    EXPECT_EQ(first.isHighLowByteOrder, 0);
    EXPECT_EQ(first.pduRef, "P1");
    EXPECT_EQ(first.pdu, &db.pdus.at("P1"));

    const auto& third = db.pduInstances.at("PI3");
    EXPECT_EQ(frame.pduInstances[1], &third);
    EXPECT_EQ(third.bitPosition, 32);
    // PI3 has no PDU-UPDATE-BIT-POSITION, so the field holds 0xFFFF.
    EXPECT_EQ(third.pduUpdateBitPosition, 0xFFFF);
    // The mixed-case text "True" is read as 1.
    EXPECT_EQ(third.isHighLowByteOrder, 1);
    EXPECT_EQ(third.pduRef, "P_GONE");  // reference texts are trimmed
    // P_GONE is declared nowhere, yet the lookup succeeds. Resolving the reference stored an empty
    // PDU record under the trimmed ID, and its name stays empty.
    EXPECT_EQ(third.pdu, &db.pdus.at("P_GONE"));
    EXPECT_EQ(third.pdu->name, "");
}

// F_NO_NAME lacks a SHORT-NAME and F_NO_LENGTH lacks a BYTE-LENGTH, so neither gets a record or a
// name entry.
TEST(FibexParseFrames, FramesAreStoredByIdAndByName)
{
    FibexParts parts;
    parts.frames =
        "<fx:FRAME ID=\"F1\"><ho:SHORT-NAME>Frame1</ho:SHORT-NAME><ho:DESC> d </ho:DESC>"
        "<fx:BYTE-LENGTH>70000</fx:BYTE-LENGTH><fx:FRAME-TYPE>diag-state</fx:FRAME-TYPE>"
        "</fx:FRAME>"
        "<fx:FRAME ID=\"F_NO_NAME\"><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH></fx:FRAME>"
        "<fx:FRAME ID=\"F_NO_LENGTH\"><ho:SHORT-NAME>NoLength</ho:SHORT-NAME></fx:FRAME>" +
        FrameXml("F_TWIN1", "Twin") + FrameXml("F_TWIN2", "Twin") + FrameXml("F_DUP", "First") +
        FrameXml("F_DUP", "Second");
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    EXPECT_EQ(db.frames.size(), 4u);  // F1, F_TWIN1, F_TWIN2, F_DUP
    const auto& f1 = db.frames.at("F1");
    EXPECT_EQ(f1.desc, "d");
    // Unlike PDU-UPDATE-BIT-POSITION, which keeps the low 16 bits, an oversized byte length is
    // stored as 0.
    EXPECT_EQ(f1.byteLength, 0);  // does not fit 16 bits
    EXPECT_EQ(f1.frameTypeName, "diag-state");
    // The frame type goes through the same text-to-code table as PDU types, where "diag-state" is
    // 5. A frame without FRAME-TYPE keeps an empty name and code 0.
    EXPECT_EQ(f1.frameType, 5);
    EXPECT_EQ(db.frames.at("F_TWIN1").frameTypeName, "");
    EXPECT_EQ(db.frames.at("F_TWIN1").frameType, 0);
    EXPECT_EQ(db.framesByName.count("NoLength"), 0u);
    // Both F_TWIN1 and F_TWIN2 are named Twin, so the later frame takes the name entry.
    EXPECT_EQ(db.framesByName.at("Twin"), &db.frames.at("F_TWIN2"));
    // The second F_DUP element replaces the record's content. The name entry "First" stays and
    // points at the same record, so both names resolve to it.
    EXPECT_EQ(db.frames.at("F_DUP").name, "Second");
    EXPECT_EQ(db.framesByName.at("First"), &db.frames.at("F_DUP"));
    EXPECT_EQ(db.framesByName.at("Second"), &db.frames.at("F_DUP"));
}

}  // namespace
