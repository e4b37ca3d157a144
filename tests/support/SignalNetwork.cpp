/*
 * Turns plans of frames, PDUs and signals into FIBEX fragments or a complete ARXML document
 * describing the same FlexRay network on channel A. Plans are plain values whose modifiers return
 * changed copies, so one base plan can yield variants. Both builders walk frames, then PDUs, then
 * signals in order. They declare a signal's coding, signal and method only at the first occurrence
 * of its name, while every occurrence is placed in its PDU.
 */
#include "support/SignalNetwork.h"

#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"
#include "support/FibexFragments.h"

#include <cstdio>
#include <set>

namespace ovra::test {

// Present is false, so no method or reference is written in either format.
ConversionPlan NoConversion()
{
    return ConversionPlan{};
}

// Linear(2, 1, 0) writes the numerator values 1 then 2, offset first, and no denominator element
// because the denominator is zero.
ConversionPlan Linear(float factor, float offset, float denominator)
{
    ConversionPlan conversion = Category("LINEAR", true);
    conversion.factor = factor;
    conversion.offset = offset;
    conversion.denominator = denominator;
    return conversion;
}

// The conversion counts as present even with an empty category, which lets tests write a method
// without one.
ConversionPlan Category(const std::string& category, bool hasScale)
{
    ConversionPlan conversion;
    conversion.present = true;
    conversion.category = category;
    conversion.hasScale = hasScale;
    return conversion;
}

SignalPlan SignalPlan::MsbFirst() const
{
    SignalPlan copy = *this;
    copy.msbFirst = true;
    return copy;
}

SignalPlan SignalPlan::Signed() const
{
    SignalPlan copy = *this;
    copy.isSigned = true;
    return copy;
}

SignalPlan SignalPlan::Converted(const ConversionPlan& by) const
{
    SignalPlan copy = *this;
    copy.conversion = by;
    return copy;
}

SignalPlan SignalPlan::BaseDataType(const std::string& type) const
{
    SignalPlan copy = *this;
    copy.baseDataType = type;
    return copy;
}

// Kept signed because both builders treat a negative value as no update bit.
SignalPlan SignalPlan::UpdateBitAt(uint32_t bit) const
{
    SignalPlan copy = *this;
    copy.updateBit = static_cast<int32_t>(bit);
    return copy;
}

// An undeclared signal is still placed in its PDU, but neither format gets its coding, signal or
// method, so its reference names an element the file lacks.
SignalPlan SignalPlan::Undeclared() const
{
    SignalPlan copy = *this;
    copy.declared = false;
    return copy;
}

SignalPlan Signal(const std::string& name, uint32_t length, uint32_t position)
{
    SignalPlan signal;
    signal.name = name;
    signal.length = length;
    signal.position = position;
    return signal;
}

// In FIBEX the frame leaves the sender's output ports; in ARXML it loses its PDU mappings. The
// frame and its triggering are written either way.
FramePlan FramePlan::NotCarried() const
{
    FramePlan copy = *this;
    copy.carried = false;
    return copy;
}

FramePlan Frame(const std::string& name, uint16_t slot,
                const std::vector<std::vector<SignalPlan>>& pdus)
{
    FramePlan frame;
    frame.name = name;
    frame.slot = slot;
    frame.pdus = pdus;
    return frame;
}

namespace {

std::string Tag(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// Enough digits that the reader's single-precision parse gives the float back.
std::string Number(float value)
{
    // Nine significant digits bring back any float; 0.1f, for instance, prints as 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string PduId(const FramePlan& frame, size_t index)
{
    // Both formats use this id; for example, frame "F1" with index 0 gives "F1_P0".
    return frame.name + "_P" + std::to_string(index);
}

// The one scale of rational coefficients, in both formats: FIBEX names its elements with the
// prefix "ho:", ARXML without.
std::string ScaleXml(const ConversionPlan& conversion, const std::string& prefix)
{
    // Without a scale the method holds at most its short name and category.
    if (!conversion.hasScale) {
        return std::string();
    }
    const auto tag = [&prefix](const std::string& name, const std::string& text) {
        return Tag(prefix + name, text);
    };
    // A zero denominator means none: the element is left out rather than written with 0.
    const std::string denominator =
        conversion.denominator == 0.0f
            ? std::string()
            : tag("COMPU-DENOMINATOR", tag("V", Number(conversion.denominator)));
    // The numerator lists offset then factor, the coefficient order for offset + factor * x, which
    // is divided by the denominator when one is present.
    return tag("COMPU-INTERNAL-TO-PHYS",
               tag("COMPU-SCALES",
                   tag("COMPU-SCALE",
                       tag("COMPU-RATIONAL-COEFFS",
                           tag("COMPU-NUMERATOR", tag("V", Number(conversion.offset)) +
                                                      tag("V", Number(conversion.factor))) +
                               denominator))));
}

std::string CodingXml(const SignalPlan& signal)
{
    // The base data type attribute appears only when the plan names one.
    const std::string baseType = signal.baseDataType.empty()
                                     ? std::string()
                                     : " ho:BASE-DATA-TYPE=\"" + signal.baseDataType + "\"";
    // The id C_name matches the CODING-REF that the signal element writes, and ENCODING follows
    // isSigned.
    std::string xml = "<fx:CODING ID=\"C_" + signal.name + "\">" +
                      Tag("ho:SHORT-NAME", "C_" + signal.name) + "<ho:CODED-TYPE" + baseType +
                      " CATEGORY=\"STANDARD-LENGTH-TYPE\" ENCODING=\"" +
                      (signal.isSigned ? "SIGNED" : "UNSIGNED") + "\">" +
                      Tag("ho:BIT-LENGTH", std::to_string(signal.length)) + "</ho:CODED-TYPE>";
    const ConversionPlan& conversion = signal.conversion;
    // An empty category leaves out the CATEGORY element instead of writing it empty.
    if (conversion.present) {
        const std::string category = conversion.category.empty()
                                         ? std::string()
                                         : Tag("ho:CATEGORY", conversion.category);
        xml += Tag("ho:COMPU-METHODS",
                   Tag("ho:COMPU-METHOD",
                       Tag("ho:SHORT-NAME", "M_" + signal.name) + category +
                           ScaleXml(conversion, "ho:")));
    }
    return xml + "</fx:CODING>";
}

std::string SignalInstanceXml(const std::string& id, const SignalPlan& signal)
{
    // A negative update bit writes no update-bit element.
    const std::string updateBit =
        signal.updateBit < 0
            ? std::string()
            : Tag("fx:SIGNAL-UPDATE-BIT-POSITION", std::to_string(signal.updateBit));
    // The instance points at its signal by S_name even when the signal is undeclared.
    return "<fx:SIGNAL-INSTANCE ID=\"" + id + "\">" +
           Tag("fx:BIT-POSITION", std::to_string(signal.position)) +
           Tag("fx:IS-HIGH-LOW-BYTE-ORDER", signal.msbFirst ? "true" : "false") + updateBit +
           "<fx:SIGNAL-REF ID-REF=\"S_" + signal.name + "\"/></fx:SIGNAL-INSTANCE>";
}

std::string PduXml(const std::string& id, const std::vector<SignalPlan>& signals)
{
    std::string instances;
    for (size_t i = 0; i < signals.size(); ++i) {
        instances += SignalInstanceXml(id + "_SI" + std::to_string(i), signals[i]);
    }
    // Every PDU is declared 64 bytes long and of type APPLICATION, whatever signals it holds.
    return "<fx:PDU ID=\"" + id + "\">" + Tag("ho:SHORT-NAME", id) +
           Tag("fx:BYTE-LENGTH", "64") + Tag("fx:PDU-TYPE", "APPLICATION") +
           Tag("fx:SIGNAL-INSTANCES", instances) + "</fx:PDU>";
}

std::string PduInstanceXml(const std::string& pduId)
{
    // Every PDU instance sits at bit 0 of its frame, so several PDUs in one frame all start there.
    return "<fx:PDU-INSTANCE ID=\"I_" + pduId + "\"><fx:PDU-REF ID-REF=\"" + pduId + "\"/>" +
           Tag("fx:BIT-POSITION", "0") + Tag("fx:IS-HIGH-LOW-BYTE-ORDER", "false") +
           "</fx:PDU-INSTANCE>";
}

// One ECU that sends every carried frame through an output port on channel A.
std::string SenderEcuXml(const std::string& ports)
{
    // All carried frames share this one sender, its controller and a connector on CH_A.
    return "<fx:ECU ID=\"ECU_SENDER\">" + Tag("ho:SHORT-NAME", "Sender") +
           Tag("fx:CONTROLLERS",
               "<fx:CONTROLLER ID=\"CC_SENDER\" xsi:type=\"flexray:CONTROLLER-TYPE\">" +
                   Tag("ho:SHORT-NAME", "CC") + "</fx:CONTROLLER>") +
           Tag("fx:CONNECTORS",
               "<fx:CONNECTOR ID=\"K_SENDER\" xsi:type=\"flexray:CONNECTOR-TYPE\">"
               "<fx:CHANNEL-REF ID-REF=\"CH_A\"/><fx:CONTROLLER-REF ID-REF=\"CC_SENDER\"/>" +
                   Tag("fx:OUTPUTS", ports) + "</fx:CONNECTOR>") +
           "</fx:ECU>";
}

}  // namespace

FibexParts FibexSignalNetwork(const std::vector<FramePlan>& frames)
{
    // The set tracks names already declared across the whole network, not per frame.
    FibexParts parts;
    std::set<std::string> declared;
    std::string triggerings;
    std::string ports;
    for (const FramePlan& frame : frames) {
        std::string pduInstances;
        for (size_t p = 0; p < frame.pdus.size(); ++p) {
            const std::string pduId = PduId(frame, p);
            parts.pdus->append(PduXml(pduId, frame.pdus[p]));
            pduInstances += PduInstanceXml(pduId);
            for (const SignalPlan& signal : frame.pdus[p]) {
                // insert(...).second holds only the first time, so a name in two PDUs gets one
                // coding and one SIGNAL but an instance in each.
                if (signal.declared && declared.insert(signal.name).second) {
                    parts.codings->append(CodingXml(signal));
                    parts.signals->append("<fx:SIGNAL ID=\"S_" + signal.name + "\">" +
                                          Tag("ho:SHORT-NAME", signal.name) +
                                          "<fx:CODING-REF ID-REF=\"C_" + signal.name +
                                          "\"/></fx:SIGNAL>");
                }
            }
        }
        parts.frames->append(FrameXml("F_" + frame.name, frame.name, pduInstances));
        const std::string triggering = "FT_" + frame.name;
        // Every frame gets a triggering with its slot, base cycle and repetition, carried or not,
        // and all triggerings go into channel A.
        triggerings += FrameTriggeringXml(
            triggering, "F_" + frame.name,
            AbsoluteTimingXml(std::to_string(frame.slot), std::to_string(frame.baseCycle),
                              std::to_string(frame.repetition)));
        if (frame.carried) {
            ports += "<fx:OUTPUT-PORT ID=\"OP_" + frame.name + "\"><fx:FRAME-TRIGGERING-REF ID-REF=\"" +
                     triggering + "\"/></fx:OUTPUT-PORT>";
        }
    }
    parts.channels = ChannelXml("CH_A", "A", triggerings);
    parts.ecus = SenderEcuXml(ports);
    return parts;
}

namespace {

std::string ArxmlMethod(const SignalPlan& signal)
{
    // Written only for a present conversion with a category, so CATEGORY is never empty here.
    return Tag("COMPU-METHOD", Tag("SHORT-NAME", "M_" + signal.name) +
                                   Tag("CATEGORY", signal.conversion.category) +
                                   ScaleXml(signal.conversion, "")) +
           "\n";
}

// A method without category does not load; a reference to a method the file lacks gives the
// empty record such a method stands for.
std::string ArxmlSignal(const SignalPlan& signal)
{
    const ConversionPlan& conversion = signal.conversion;
    // For signal "v" with an empty category the reference reads /Methods/Missing_v.
    const std::string method = conversion.category.empty() ? "Missing_" + signal.name
                                                           : "M_" + signal.name;
    const std::string reference =
        !conversion.present
            ? std::string()
            : Tag("NETWORK-REPRESENTATION-PROPS",
                  Tag("SW-DATA-DEF-PROPS-VARIANTS",
                      Tag("SW-DATA-DEF-PROPS-CONDITIONAL",
                          Tag("COMPU-METHOD-REF", "/Methods/" + method))));
    // The length goes in before the optional reference to its method.
    return arxml::ISignal(signal.name, Tag("LENGTH", std::to_string(signal.length)) + reference);
}

std::string ArxmlMapping(const SignalPlan& signal)
{
    // No update bit is passed as an empty string.
    const std::string updateBit =
        signal.updateBit < 0 ? std::string() : std::to_string(signal.updateBit);
    const std::string order = signal.msbFirst ? "MOST-SIGNIFICANT-BYTE-FIRST"
                                              : "MOST-SIGNIFICANT-BYTE-LAST";
    return arxml::SignalMapping(signal.name, std::to_string(signal.position), updateBit,
                                Tag("PACKING-BYTE-ORDER", order));
}

}  // namespace

std::string ArxmlSignalNetwork(const std::vector<FramePlan>& frames)
{
    std::set<std::string> declared;
    std::string methods;
    std::string signals;
    std::string pdus;
    std::string frameElements;
    std::string triggerings;
    for (const FramePlan& frame : frames) {
        std::string pduMappings;
        for (size_t p = 0; p < frame.pdus.size(); ++p) {
            std::string mappings;
            for (const SignalPlan& signal : frame.pdus[p]) {
                mappings += ArxmlMapping(signal);
                // The mapping is added before this check, so every occurrence is placed; only the
                // first declared occurrence of a name adds its signal and method.
                if (!signal.declared || !declared.insert(signal.name).second) {
                    continue;
                }
                signals += ArxmlSignal(signal);
                if (signal.conversion.present && !signal.conversion.category.empty()) {
                    methods += ArxmlMethod(signal);
                }
            }
            pdus += arxml::SignalPdu(PduId(frame, p), mappings);
            pduMappings += arxml::PduMapping(PduId(frame, p));
        }
        // A frame that is not carried keeps its PDUs in the network but lists no mappings to them.
        frameElements += arxml::Frame(frame.name, frame.carried ? pduMappings : std::string());
        triggerings += arxml::FrameTriggering(
            "FT_" + frame.name, frame.name, std::string(),
            arxml::Timing(std::to_string(frame.slot), std::to_string(frame.baseCycle),
                          std::to_string(frame.repetition)));
    }
    const std::string cluster = arxml::Cluster(
        "Cluster", arxml::Channel("ChannelA", "CHANNEL-A", std::string(), triggerings));
    // Three packages: Methods, the network's signals, PDUs and frames, and the cluster with its
    // one channel.
    return ArxmlDocument(kSchema42, {ArxmlPackage("Methods", methods),
                                     arxml::Network(signals, pdus, frameElements),
                                     arxml::ClusterPackage(cluster)});
}

}  // namespace ovra::test
