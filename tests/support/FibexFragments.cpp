/*
 * Builds FIBEX element fragments by plain string concatenation. Every argument is inserted
 * verbatim with no escaping, so a value containing markup characters changes the XML produced.
 */
#include "support/FibexFragments.h"

namespace ovra::test {

std::string FrameXml(const std::string& id, const std::string& name,
                     const std::string& pduInstances)
{
    // The byte length is always 8; the PDU instances element is written even when the list is
    // empty.
    return "<fx:FRAME ID=\"" + id + "\"><ho:SHORT-NAME>" + name +
           "</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH><fx:PDU-INSTANCES>" + pduInstances +
           "</fx:PDU-INSTANCES></fx:FRAME>";
}

std::string AbsoluteTimingXml(const std::string& slot, const std::string& base,
                              const std::string& repetition)
{
    return "<fx:TIMINGS><fx:ABSOLUTELY-SCHEDULED-TIMING><fx:SLOT-ID>" + slot +
           "</fx:SLOT-ID><fx:BASE-CYCLE>" + base + "</fx:BASE-CYCLE><fx:CYCLE-REPETITION>" +
           repetition + "</fx:CYCLE-REPETITION></fx:ABSOLUTELY-SCHEDULED-TIMING></fx:TIMINGS>";
}

std::string FrameTriggeringXml(const std::string& id, const std::string& frameRef,
                               const std::string& inner)
{
    // `inner` goes before the frame reference.
    return "<fx:FRAME-TRIGGERING ID=\"" + id + "\">" + inner + "<fx:FRAME-REF ID-REF=\"" +
           frameRef + "\"/></fx:FRAME-TRIGGERING>";
}

std::string ChannelXml(const std::string& id, const std::string& flexrayName,
                       const std::string& frameTriggerings, const std::string& pduTriggerings)
{
    // Only the literal "-" drops the element; an empty string still writes an empty channel-name
    // element.
    const std::string name = flexrayName == "-" ? std::string()
                                                : "<flexray:FLEXRAY-CHANNEL-NAME>" + flexrayName +
                                                      "</flexray:FLEXRAY-CHANNEL-NAME>";
    // The channel's short name is its ID. PDU triggerings come before frame triggerings, and the
    // FlexRay name comes last.
    return "<fx:CHANNEL ID=\"" + id + "\"><ho:SHORT-NAME>" + id +
           "</ho:SHORT-NAME><fx:PDU-TRIGGERINGS>" + pduTriggerings +
           "</fx:PDU-TRIGGERINGS><fx:FRAME-TRIGGERINGS>" + frameTriggerings +
           "</fx:FRAME-TRIGGERINGS>" + name + "</fx:CHANNEL>";
}

}  // namespace ovra::test
