// Channels with their PDU and frame triggerings, and what they write into frames and PDUs.

#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

namespace {

using namespace ovra::test;

// Builds a PDU-TRIGGERING with `inner`, such as a TIMINGS element, placed ahead of the PDU
// reference, so the reference is still found after other content.
std::string PduTriggeringXml(const std::string& id, const std::string& pduRef,
                             const std::string& inner = std::string())
{
    return "<fx:PDU-TRIGGERING ID=\"" + id + "\">" + inner + "<fx:PDU-REF ID-REF=\"" + pduRef +
           "\"/></fx:PDU-TRIGGERING>";
}

TEST(FibexParseChannels, FlexRayChannelNameGivesTheChannelCodeAndFrameMask)
{
    // The name is matched ignoring case and surrounding spaces, so "b" and " B " give 2 like "B".
    // "AB" is found but gives code 0, and only a missing element leaves channelNameFound at 0. The
    // frame's channelMask checks that the same code is written into every frame the channel
    // triggers.
    const struct {
        const char* name;  // "-": no flexray:FLEXRAY-CHANNEL-NAME
        uint16_t code;
        uint8_t found;
    } cases[] = {{"A", 1, 1}, {"b", 2, 1}, {"AB", 0, 1}, {" B ", 2, 1}, {"-", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FibexParts parts;
        parts.frames = FrameXml("F1", "Frame1");
        parts.channels = ChannelXml("CH", c.name, FrameTriggeringXml("FT1", "F1"));
        const LoadedFibex loaded = LoadFibex(parts);
        // ASSERT_EQ returns from the whole test body, so a failed load ends all remaining cases,
        // not just this one.
        ASSERT_EQ(loaded.code, 0u);
        const auto& channel = loaded.db().channels.at("CH");
        EXPECT_EQ(channel.flexrayChannel, c.code);
        EXPECT_EQ(channel.channelNameFound, c.found);
        EXPECT_EQ(loaded.db().frames.at("F1").channelMask, c.code);
    }
}

TEST(FibexParseChannels, EventControlledTimingGivesKindAndDebounceTime)
{
    const std::string open =
        "<fx:TIMINGS><fx:EVENT-CONTROLLED-TIMING><fx:DEBOUNCE-TIME-RANGE><fx:VALUE>";
    const std::string close =
        "</fx:VALUE></fx:DEBOUNCE-TIME-RANGE></fx:EVENT-CONTROLLED-TIMING></fx:TIMINGS>";
    // Only a debounce value written as PT<seconds>S gives a time. "PT1M" and a number beyond the
    // double range both leave 0 while the kind stays 2. An empty EVENT-CONTROLLED-TIMING gives
    // kind 1, the same as having no timings at all.
    const struct {
        std::string timing;
        uint16_t kind;
        double seconds;
    } cases[] = {
        {open + "PT0.005S" + close, 2, 0.005},
        {open + " PT2S " + close, 2, 2.0},
        {open + "PT1M" + close, 2, 0.0},
        {open + "PT1e999S" + close, 2, 0.0},
        {"<fx:TIMINGS><fx:EVENT-CONTROLLED-TIMING/></fx:TIMINGS>", 1, 0.0},
        {"", 1, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timing);
        FibexParts parts;
        // The channel has no frame triggerings, only one PDU triggering for P1 carrying the case's
        // timing.
        parts.channels = ChannelXml("CH", "A", "", PduTriggeringXml("PT1", "P1", c.timing));
        const LoadedFibex loaded = LoadFibex(parts);
        ASSERT_EQ(loaded.code, 0u);
        // Beyond its own fields, the triggering must point at the pdus entry for P1, and that PDU
        // must carry the same timing kind.
        const auto& triggering = loaded.db().pduTriggerings.at("PT1");
        EXPECT_EQ(triggering.timingKind, c.kind);
        EXPECT_DOUBLE_EQ(triggering.debounceTime, c.seconds);
        EXPECT_EQ(triggering.pduRef, "P1");
        EXPECT_EQ(triggering.pdu, &loaded.db().pdus.at("P1"));
        EXPECT_EQ(triggering.pdu->timingKind, c.kind);
    }
}

// Triggerings without a reference are counted but get no record. A channel without a short name is
// dropped along with everything inside it.
TEST(FibexParseChannels, SkippedTriggeringsAndChannelsStillCount)
{
    FibexParts parts;
    parts.frames = FrameXml("F1", "Frame1") + FrameXml("F2", "Frame2");
    parts.channels =
        ChannelXml("CH_A", "A",
                   FrameTriggeringXml("FT1", "F1") +
                       "<fx:FRAME-TRIGGERING ID=\"FT_NO_REF\"></fx:FRAME-TRIGGERING>" +
                       FrameTriggeringXml("FT1", "F1"),
                   PduTriggeringXml("PT1", "P1") +
                       "<fx:PDU-TRIGGERING ID=\"PT_NO_REF\"></fx:PDU-TRIGGERING>") +
        // Without a name the channel is skipped whole: F2 stays untouched.
        "<fx:CHANNEL ID=\"CH_NO_NAME\"><fx:FRAME-TRIGGERINGS>" +
        FrameTriggeringXml("FT2", "F2", AbsoluteTimingXml("9", "0", "1")) +
        "</fx:FRAME-TRIGGERINGS><flexray:FLEXRAY-CHANNEL-NAME>B</flexray:FLEXRAY-CHANNEL-NAME>"
        "</fx:CHANNEL>";
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    ASSERT_EQ(db.channels.size(), 1u);
    const auto& channel = db.channels.at("CH_A");
    // Three counted: FT1 twice and FT_NO_REF, which is the one left out of the list.
    EXPECT_EQ(channel.frameTriggeringCount, 3);
    ASSERT_EQ(channel.frameTriggerings.size(), 2);
    // One ID twice: one record, both entries point at it.
    EXPECT_EQ(channel.frameTriggerings[0], &db.frameTriggerings.at("FT1"));
    EXPECT_EQ(channel.frameTriggerings[1], &db.frameTriggerings.at("FT1"));
    // The count includes PT_NO_REF, but only PT1 reaches the list and the database.
    EXPECT_EQ(channel.pduTriggeringCount, 2);
    EXPECT_EQ(channel.pduTriggerings.size(), 1);
    EXPECT_EQ(db.frameTriggerings.size(), 1u);
    EXPECT_EQ(db.pduTriggerings.size(), 1u);

    // F2 is triggered only by the dropped channel, so its slot and mask keep their defaults.
    const auto& untouched = db.frames.at("F2");
    EXPECT_EQ(untouched.slotId, 0);
    EXPECT_EQ(untouched.channelMask, 0);
    // The dropped channel's absolute timing, slot 9 and cycle 0, also puts no frame name into the
    // slot/cycle table.
    EXPECT_EQ(db.frameNameBySlotCycle.At(9, 0), "");
}

// Three triggerings of the same frame: one with identifier and J1939 extension, one with an empty
// extension, and one with neither.
TEST(FibexParseChannels, IdentifierAndNiXnetExtensionOfAFrameTriggering)
{
    const std::string value =
        "<fx:IDENTIFIER><fx:IDENTIFIER-VALUE xsi:type=\"fx:IDENTIFIER-VALUE-TYPE\" "
        "EXTENDED-ADDRESSING=\"True\">291</fx:IDENTIFIER-VALUE></fx:IDENTIFIER>";
    const std::string extension = "<fx:MANUFACTURER-EXTENSION><ni:NI-XNET-EXTENSION>";
    const std::string extensionEnd = "</ni:NI-XNET-EXTENSION></fx:MANUFACTURER-EXTENSION>";
    const std::string protocol = "<ni:APPLICATION-PROTOCOL>J1939</ni:APPLICATION-PROTOCOL>";
    FibexParts parts;
    parts.frames = FrameXml("F1", "Frame1");
    parts.channels = ChannelXml(
        "CH", "A",
        FrameTriggeringXml("FT_FULL", "F1", value + extension + protocol + extensionEnd) +
            FrameTriggeringXml("FT_NO_PROTOCOL", "F1", extension + extensionEnd) +
            FrameTriggeringXml("FT_PLAIN", "F1"));
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    const auto& triggerings = loaded.db().frameTriggerings;

    // The xsi:type text is kept as written, EXTENDED-ADDRESSING "True" gives 1, and 291 is read as
    // a decimal.
    const auto& full = triggerings.at("FT_FULL");
    EXPECT_EQ(full.identifierType, "fx:IDENTIFIER-VALUE-TYPE");
    EXPECT_EQ(full.extendedAddressing, 1);
    EXPECT_EQ(full.identifier, 291u);
    EXPECT_EQ(full.niExtension, 1u);
    EXPECT_EQ(full.applicationProtocol, "J1939");
    EXPECT_EQ(full.isJ1939, 1);

    // An empty NI-XNET extension still sets niExtension, but isJ1939 needs the J1939 protocol
    // text.
    const auto& noProtocol = triggerings.at("FT_NO_PROTOCOL");
    EXPECT_EQ(noProtocol.niExtension, 1u);
    EXPECT_EQ(noProtocol.isJ1939, 0);

    // Without identifier or extension, every one of these fields keeps its default of 0 or an
    // empty text.
    const auto& plain = triggerings.at("FT_PLAIN");
    EXPECT_EQ(plain.identifierType, "");
    EXPECT_EQ(plain.extendedAddressing, 0);
    EXPECT_EQ(plain.identifier, 0u);
    EXPECT_EQ(plain.niExtension, 0u);
}

}  // namespace
