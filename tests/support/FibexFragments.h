#pragma once
// XML fragments of FIBEX elements for FibexParts, kept to the children a test needs.

#include <string>

namespace ovra::test {

/// fx:FRAME with a name, byte length 8 and the given fx:PDU-INSTANCE elements.
std::string FrameXml(const std::string& id, const std::string& name,
                     const std::string& pduInstances = std::string());

/// fx:TIMINGS with an absolutely scheduled timing; each value is written as given.
std::string AbsoluteTimingXml(const std::string& slot, const std::string& base,
                              const std::string& repetition);

/// fx:FRAME-TRIGGERING naming `frameRef`, with `inner` (timings, identifier, extensions).
std::string FrameTriggeringXml(const std::string& id, const std::string& frameRef,
                               const std::string& inner = std::string());

/// fx:CHANNEL named after its ID; `flexrayName` "-" leaves out flexray:FLEXRAY-CHANNEL-NAME.
std::string ChannelXml(const std::string& id, const std::string& flexrayName,
                       const std::string& frameTriggerings,
                       const std::string& pduTriggerings = std::string());

}  // namespace ovra::test
