/*
 * Reads every fx:CHANNEL below fx:ELEMENTS into db.channels, keyed by ID. Each named channel reads
 * its PDU triggerings, then its FlexRay channel name, then its frame triggerings. The name must
 * come before the frame triggerings, because each one ORs the channel's code into its frame's
 * channelMask. Triggerings are stored in the database's maps and the channel keeps pointers to
 * those entries. Frame triggerings also copy their slot timing onto the frame and enter it in the
 * slot-by-cycle table.
 */
#include "fibex/FibexElements.h"
#include "fibex/FibexNiXnet.h"
#include "fibex/FibexReader.h"
#include "fibex/FibexSlotSchedule.h"
#include "xml/StringHelpers.h"

#include <QString>

namespace ovra::fibex {

namespace {

// Returned when the CHANNELS path is missing; 0 means the step read its channels.
constexpr uint32_t kNoChannels = 2;
// A triggering gets kind 2 when it has a debounce range and kind 1 otherwise.
constexpr uint16_t kTimingEventControlled = 2;
constexpr uint16_t kTimingOther = 1;

uint16_t Low16(uint32_t value)
{
    // Keeps the low 16 bits only, e.g. 70000 becomes 4464.
    return static_cast<uint16_t>(value & 0xFFFFu);
}

uint8_t Low8(uint16_t value)
{
    return static_cast<uint8_t>(value & 0xFFu);
}

// A duration such as "PT0.005S" in seconds; 0.0 for a text that is no plain number of seconds.
double DebounceSeconds(QString text)
{
    // Every "PT" and "S" is removed, case-sensitively: "PT0.005S" becomes "0.005", which reads
    // 0.005, while "pt0.005s" reads 0.0.
    text.remove(QStringLiteral("PT")).remove(QStringLiteral("S"));
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok ? seconds : 0.0;
}

uint16_t ChannelCode(const std::string& channelName)
{
    // A gives 1 and B gives 2, in any case; these are bit codes, so a frame on both channels gets
    // mask 3. Any other name gives 0.
    if (text::EqualsIgnoringCase(channelName, "A")) {
        return 1;
    }
    return text::EqualsIgnoringCase(channelName, "B") ? 2 : 0;
}

void ReadPduTriggering(tFibexDatabase& db, const XmlNode& element, tChannelInfo& channel)
{
    tPDUTriggering triggering;
    GetElementText(element, "ho:DESC", triggering.desc, true);
    const XmlNode debounce = ElementAtPath(
        element, "fx:TIMINGS/fx:EVENT-CONTROLLED-TIMING/fx:DEBOUNCE-TIME-RANGE/fx:VALUE");
    if (!debounce.IsNull()) {
        triggering.timingKind = kTimingEventControlled;
        triggering.debounceTime = DebounceSeconds(debounce.Element().text());
    } else {
        triggering.timingKind = kTimingOther;
    }
    // A triggering without a PDU reference is dropped after its timing was read, and nothing is
    // stored.
    if (!GetAttributeText(element, "fx:PDU-REF", "ID-REF", triggering.pduRef, true)) {
        return;
    }
    // An unknown PDU is inserted empty, and it keeps the timing kind of its last triggering.
    triggering.pdu = &db.pdus[triggering.pduRef];
    triggering.pdu->timingKind = triggering.timingKind;
    // The copy is stored by ID and the channel points at that entry. A duplicate ID overwrites the
    // entry, which earlier pointers then also see.
    channel.pduTriggerings.append(&(db.pduTriggerings[ElementId(element)] = triggering));
}

void ReadIdentifier(const XmlNode& element, tFrameTriggering& triggering)
{
    const char* const kValue = "fx:IDENTIFIER/fx:IDENTIFIER-VALUE";
    GetAttributeText(element, kValue, "xsi:type", triggering.identifierType, true);
    GetAttributeBool(element, kValue, "EXTENDED-ADDRESSING", triggering.extendedAddressing);
    // The identifier reads 0 when the element is absent.
    triggering.identifier = GetElementUInt(element, kValue, 0);
}

// The slot and cycles of the absolutely scheduled timing; all 0 without one.
void ReadSchedule(const XmlNode& element, tFrameTriggering& triggering)
{
    const XmlNode timing = ElementAtPath(element, "fx:TIMINGS/fx:ABSOLUTELY-SCHEDULED-TIMING");
    if (timing.IsNull()) {
        return;
    }
    // Each schedule value is cut to 16 bits.
    triggering.slotId = Low16(GetElementUInt(timing, "fx:SLOT-ID", 0));
    triggering.baseCycle = Low16(GetElementUInt(timing, "fx:BASE-CYCLE", 0));
    triggering.cycleRepetition = Low16(GetElementUInt(timing, "fx:CYCLE-REPETITION", 0));
}

void ReadFrameTriggering(tFibexDatabase& db, const XmlNode& element, tChannelInfo& channel)
{
    tFrameTriggering triggering;
    GetElementText(element, "ho:DESC", triggering.desc, true);
    std::string frameRef;
    if (!GetAttributeText(element, "fx:FRAME-REF", "ID-REF", frameRef, true)) {
        return;
    }
    // An unknown frame is inserted empty, to be filled when its element is read.
    tFrameInfo& frame = db.frames[frameRef];
    triggering.frame = &frame;
    // This uses the code ReadChannelName set; a channel without a name adds nothing to the mask.
    frame.channelMask = static_cast<uint16_t>(frame.channelMask | channel.flexrayChannel);
    ReadIdentifier(element, triggering);
    ReadNiXnetProtocol(element, triggering.niExtension, triggering.applicationProtocol,
                       triggering.isJ1939);
    ReadSchedule(element, triggering);
    // The frame keeps the timing of its last triggering; a slot id beyond the table stays here
    // too, it only enters no name.
    frame.slotId = triggering.slotId;
    // Base cycle and repetition are stored in 8 bits, e.g. 300 becomes 44.
    frame.baseCycle = Low8(triggering.baseCycle);
    frame.cycleRepetition = Low8(triggering.cycleRepetition);
    channel.frameTriggerings.append(&(db.frameTriggerings[ElementId(element)] = triggering));
    // The frame is entered only after its slot and cycles have been updated.
    EnterFrameSchedule(db.frameNameBySlotCycle, frame);
}

void ReadChannelName(const XmlNode& element, tChannelInfo& channel)
{
    // The code and the found flag are set only when the name element exists.
    if (GetElementText(element, "flexray:FLEXRAY-CHANNEL-NAME", channel.flexrayChannelName, true)) {
        channel.flexrayChannel = ChannelCode(channel.flexrayChannelName);
        channel.channelNameFound = 1;
    }
}

// Builds the channel of `element` with its triggerings; false (nothing read, nothing touched)
// when it lacks a name.
bool ReadChannel(tFibexDatabase& db, const XmlNode& element, tChannelInfo& channel)
{
    if (!GetElementText(element, "ho:SHORT-NAME", channel.name, true)) {
        return false;
    }
    GetElementText(element, "ho:DESC", channel.desc, true);

    XmlNodeList pduTriggerings;
    ElementsAtPath(element, "fx:PDU-TRIGGERINGS/fx:PDU-TRIGGERING", pduTriggerings);
    // This counts all elements, including triggerings dropped for lacking a PDU reference.
    channel.pduTriggeringCount = static_cast<int32_t>(pduTriggerings.count());
    ForEachElement(pduTriggerings,
                   [&](const XmlNode& triggering) { ReadPduTriggering(db, triggering, channel); });

    ReadChannelName(element, channel);

    XmlNodeList frameTriggerings;
    ElementsAtPath(element, "fx:FRAME-TRIGGERINGS/fx:FRAME-TRIGGERING", frameTriggerings);
    channel.frameTriggeringCount = static_cast<int32_t>(frameTriggerings.count());
    ForEachElement(frameTriggerings, [&](const XmlNode& triggering) {
        ReadFrameTriggering(db, triggering, channel);
    });
    return true;
}

}  // namespace

uint32_t FibexReader::ParseChannels()
{
    tFibexDatabase& db = *database;
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:CHANNELS/fx:CHANNEL", elements)) {
        return kNoChannels;
    }
    ForEachElement(elements, [&db](const XmlNode& element) {
        tChannelInfo channel;
        if (ReadChannel(db, element, channel)) {
            // A duplicate ID replaces the channel stored before it.
            db.channels[ElementId(element)] = channel;
        }
    });
    return 0;
}

}  // namespace ovra::fibex
