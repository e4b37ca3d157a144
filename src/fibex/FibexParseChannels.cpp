#include "fibex/FibexElements.h"
#include "fibex/FibexNiXnet.h"
#include "fibex/FibexReader.h"
#include "fibex/FibexSlotSchedule.h"

#include <QString>

namespace ovra::fibex {

namespace {

constexpr uint32_t kNoChannels = 2;
constexpr uint16_t kTimingEventControlled = 2;
constexpr uint16_t kTimingOther = 1;

uint16_t Low16(uint32_t value)
{
    return static_cast<uint16_t>(value & 0xFFFFu);
}

uint8_t Low8(uint16_t value)
{
    return static_cast<uint8_t>(value & 0xFFu);
}

// A duration such as "PT0.005S" in seconds; 0.0 for a text that is no plain number of seconds.
double DebounceSeconds(QString text)
{
    text.remove(QStringLiteral("PT")).remove(QStringLiteral("S"));
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok ? seconds : 0.0;
}

uint16_t ChannelCode(const std::string& channelName)
{
    if (text::EqualsIgnoringCase(channelName, "A")) {
        return 1;
    }
    return text::EqualsIgnoringCase(channelName, "B") ? 2 : 0;
}

void ReadPduTriggering(tFibexDatabase& db, const QDomElement& element, tChannelInfo& channel)
{
    tPDUTriggering triggering;
    FibexReader::GetElementText(element, "ho:DESC", triggering.desc, true);
    QDomElement debounce;
    if (FibexReader::FindElementByPath(
            element,
            QStringLiteral("fx:TIMINGS/fx:EVENT-CONTROLLED-TIMING/fx:DEBOUNCE-TIME-RANGE/fx:VALUE"),
            debounce) == xml::kPathFound) {
        triggering.timingKind = kTimingEventControlled;
        triggering.debounceTime = DebounceSeconds(debounce.text());
    } else {
        triggering.timingKind = kTimingOther;
    }
    if (!FibexReader::GetAttributeText(element, "fx:PDU-REF", "ID-REF", triggering.pduRef, true)) {
        return;
    }
    triggering.pdu = &db.pdus[triggering.pduRef];
    triggering.pdu->timingKind = triggering.timingKind;
    channel.pduTriggerings.append(&(db.pduTriggerings[ElementId(element)] = triggering));
}

void ReadIdentifier(const QDomElement& element, tFrameTriggering& triggering)
{
    const char* const kValue = "fx:IDENTIFIER/fx:IDENTIFIER-VALUE";
    FibexReader::GetAttributeText(element, kValue, "xsi:type", triggering.identifierType, true);
    FibexReader::GetAttributeBool(element, kValue, "EXTENDED-ADDRESSING",
                                  triggering.extendedAddressing);
    triggering.identifier = FibexReader::GetElementUInt(element, kValue, 0);
}

// The slot and cycles of the absolutely scheduled timing; all 0 without one.
void ReadSchedule(const QDomElement& element, tFrameTriggering& triggering)
{
    QDomElement timing;
    if (FibexReader::FindElementByPath(element,
                                       QStringLiteral("fx:TIMINGS/fx:ABSOLUTELY-SCHEDULED-TIMING"),
                                       timing) != xml::kPathFound) {
        return;
    }
    triggering.slotId = Low16(FibexReader::GetElementUInt(timing, "fx:SLOT-ID", 0));
    triggering.baseCycle = Low16(FibexReader::GetElementUInt(timing, "fx:BASE-CYCLE", 0));
    triggering.cycleRepetition =
        Low16(FibexReader::GetElementUInt(timing, "fx:CYCLE-REPETITION", 0));
}

void ReadFrameTriggering(tFibexDatabase& db, const QDomElement& element, tChannelInfo& channel)
{
    tFrameTriggering triggering;
    FibexReader::GetElementText(element, "ho:DESC", triggering.desc, true);
    std::string frameRef;
    if (!FibexReader::GetAttributeText(element, "fx:FRAME-REF", "ID-REF", frameRef, true)) {
        return;
    }
    tFrameInfo& frame = db.frames[frameRef];
    triggering.frame = &frame;
    frame.channelMask = static_cast<uint16_t>(frame.channelMask | channel.flexrayChannel);
    ReadIdentifier(element, triggering);
    ReadNiXnetProtocol(element, triggering.niExtension, triggering.applicationProtocol,
                       triggering.isJ1939);
    ReadSchedule(element, triggering);
    // The frame keeps the timing of its last triggering; a slot id beyond the table stays here
    // too, it only enters no name.
    frame.slotId = triggering.slotId;
    frame.baseCycle = Low8(triggering.baseCycle);
    frame.cycleRepetition = Low8(triggering.cycleRepetition);
    channel.frameTriggerings.append(&(db.frameTriggerings[ElementId(element)] = triggering));
    EnterFrameSchedule(db.frameNameBySlotCycle, frame);
}

void ReadChannelName(const QDomElement& element, tChannelInfo& channel)
{
    if (FibexReader::GetElementText(element, "flexray:FLEXRAY-CHANNEL-NAME",
                                    channel.flexrayChannelName, true)) {
        channel.flexrayChannel = ChannelCode(channel.flexrayChannelName);
        channel.channelNameFound = 1;
    }
}

// Builds the channel of `element` with its triggerings; false (nothing read, nothing touched)
// when it lacks a name.
bool ReadChannel(tFibexDatabase& db, const QDomElement& element, tChannelInfo& channel)
{
    if (!FibexReader::GetElementText(element, "ho:SHORT-NAME", channel.name, true)) {
        return false;
    }
    FibexReader::GetElementText(element, "ho:DESC", channel.desc, true);

    QDomNodeList pduTriggerings;
    FibexReader::ElementsByPath(element, QStringLiteral("fx:PDU-TRIGGERINGS/fx:PDU-TRIGGERING"),
                                pduTriggerings);
    channel.pduTriggeringCount = static_cast<int32_t>(pduTriggerings.count());
    ForEachElement(pduTriggerings, [&](const QDomElement& triggering) {
        ReadPduTriggering(db, triggering, channel);
    });

    ReadChannelName(element, channel);

    QDomNodeList frameTriggerings;
    FibexReader::ElementsByPath(element, QStringLiteral("fx:FRAME-TRIGGERINGS/fx:FRAME-TRIGGERING"),
                                frameTriggerings);
    channel.frameTriggeringCount = static_cast<int32_t>(frameTriggerings.count());
    ForEachElement(frameTriggerings, [&](const QDomElement& triggering) {
        ReadFrameTriggering(db, triggering, channel);
    });
    return true;
}

}  // namespace

uint32_t FibexReader::ParseChannels()
{
    tFibexDatabase& db = *database;
    QDomNodeList elements;
    if (ElementsByPath(FibexRoot(), QStringLiteral("fx:ELEMENTS/fx:CHANNELS/fx:CHANNEL"),
                       elements) != xml::kPathFound) {
        return kNoChannels;
    }
    ForEachElement(elements, [&db](const QDomElement& element) {
        tChannelInfo channel;
        if (ReadChannel(db, element, channel)) {
            db.channels[ElementId(element)] = channel;
        }
    });
    return 0;
}

}  // namespace ovra::fibex
