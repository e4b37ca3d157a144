#include "support/SignalNetwork.h"

#include "fibex/FibexSlotSchedule.h"
#include "support/FibexFragments.h"

#include <cstdio>
#include <set>

namespace ovra::test {

using namespace ovra::autosar;

ConversionSpec NoConversion()
{
    return ConversionSpec{};
}

ConversionSpec Linear(float factor, float offset, float denominator)
{
    ConversionSpec conversion = Category("LINEAR", true);
    conversion.factor = factor;
    conversion.offset = offset;
    conversion.denominator = denominator;
    return conversion;
}

ConversionSpec Category(const std::string& category, bool hasScale)
{
    ConversionSpec conversion;
    conversion.present = true;
    conversion.category = category;
    conversion.hasScale = hasScale;
    return conversion;
}

SignalSpec SignalSpec::MsbFirst() const
{
    SignalSpec copy = *this;
    copy.msbFirst = true;
    return copy;
}

SignalSpec SignalSpec::Signed() const
{
    SignalSpec copy = *this;
    copy.isSigned = true;
    return copy;
}

SignalSpec SignalSpec::Converted(const ConversionSpec& by) const
{
    SignalSpec copy = *this;
    copy.conversion = by;
    return copy;
}

SignalSpec SignalSpec::BaseDataType(const std::string& type) const
{
    SignalSpec copy = *this;
    copy.baseDataType = type;
    return copy;
}

SignalSpec SignalSpec::UpdateBitAt(uint32_t bit) const
{
    SignalSpec copy = *this;
    copy.updateBit = static_cast<int32_t>(bit);
    return copy;
}

SignalSpec SignalSpec::Undeclared() const
{
    SignalSpec copy = *this;
    copy.declared = false;
    return copy;
}

SignalSpec Signal(const std::string& name, uint32_t length, uint32_t position)
{
    SignalSpec signal;
    signal.name = name;
    signal.length = length;
    signal.position = position;
    return signal;
}

FrameSpec FrameSpec::NotCarried() const
{
    FrameSpec copy = *this;
    copy.carried = false;
    return copy;
}

FrameSpec Frame(const std::string& name, uint16_t slot,
                const std::vector<std::vector<SignalSpec>>& pdus)
{
    FrameSpec frame;
    frame.name = name;
    frame.slot = slot;
    frame.pdus = pdus;
    return frame;
}

namespace {

constexpr uint16_t kNoUpdateBit = 0xFFFF;

std::string Tag(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// Enough digits that the reader's single-precision parse gives the float back.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string PduId(const FrameSpec& frame, size_t index)
{
    return frame.name + "_P" + std::to_string(index);
}

std::string ScaleXml(const ConversionSpec& conversion)
{
    if (!conversion.hasScale) {
        return std::string();
    }
    const std::string denominator =
        conversion.denominator == 0.0f
            ? std::string()
            : Tag("ho:COMPU-DENOMINATOR", Tag("ho:V", Number(conversion.denominator)));
    return Tag("ho:COMPU-INTERNAL-TO-PHYS",
               Tag("ho:COMPU-SCALES",
                   Tag("ho:COMPU-SCALE",
                       Tag("ho:COMPU-RATIONAL-COEFFS",
                           Tag("ho:COMPU-NUMERATOR", Tag("ho:V", Number(conversion.offset)) +
                                                         Tag("ho:V", Number(conversion.factor))) +
                               denominator))));
}

std::string CodingXml(const SignalSpec& signal)
{
    const std::string baseType = signal.baseDataType.empty()
                                     ? std::string()
                                     : " ho:BASE-DATA-TYPE=\"" + signal.baseDataType + "\"";
    std::string xml = "<fx:CODING ID=\"C_" + signal.name + "\">" +
                      Tag("ho:SHORT-NAME", "C_" + signal.name) + "<ho:CODED-TYPE" + baseType +
                      " CATEGORY=\"STANDARD-LENGTH-TYPE\" ENCODING=\"" +
                      (signal.isSigned ? "SIGNED" : "UNSIGNED") + "\">" +
                      Tag("ho:BIT-LENGTH", std::to_string(signal.length)) + "</ho:CODED-TYPE>";
    const ConversionSpec& conversion = signal.conversion;
    if (conversion.present) {
        const std::string category = conversion.category.empty()
                                         ? std::string()
                                         : Tag("ho:CATEGORY", conversion.category);
        xml += Tag("ho:COMPU-METHODS",
                   Tag("ho:COMPU-METHOD",
                       Tag("ho:SHORT-NAME", "M_" + signal.name) + category + ScaleXml(conversion)));
    }
    return xml + "</fx:CODING>";
}

std::string SignalInstanceXml(const std::string& id, const SignalSpec& signal)
{
    const std::string updateBit =
        signal.updateBit < 0
            ? std::string()
            : Tag("fx:SIGNAL-UPDATE-BIT-POSITION", std::to_string(signal.updateBit));
    return "<fx:SIGNAL-INSTANCE ID=\"" + id + "\">" +
           Tag("fx:BIT-POSITION", std::to_string(signal.position)) +
           Tag("fx:IS-HIGH-LOW-BYTE-ORDER", signal.msbFirst ? "true" : "false") + updateBit +
           "<fx:SIGNAL-REF ID-REF=\"S_" + signal.name + "\"/></fx:SIGNAL-INSTANCE>";
}

std::string PduXml(const std::string& id, const std::vector<SignalSpec>& signals)
{
    std::string instances;
    for (size_t i = 0; i < signals.size(); ++i) {
        instances += SignalInstanceXml(id + "_SI" + std::to_string(i), signals[i]);
    }
    return "<fx:PDU ID=\"" + id + "\">" + Tag("ho:SHORT-NAME", id) +
           Tag("fx:BYTE-LENGTH", "64") + Tag("fx:PDU-TYPE", "APPLICATION") +
           Tag("fx:SIGNAL-INSTANCES", instances) + "</fx:PDU>";
}

std::string PduInstanceXml(const std::string& pduId)
{
    return "<fx:PDU-INSTANCE ID=\"I_" + pduId + "\"><fx:PDU-REF ID-REF=\"" + pduId + "\"/>" +
           Tag("fx:BIT-POSITION", "0") + Tag("fx:IS-HIGH-LOW-BYTE-ORDER", "false") +
           "</fx:PDU-INSTANCE>";
}

// One ECU that sends every carried frame through an output port on channel A.
std::string SenderEcuXml(const std::string& ports)
{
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

FibexParts FibexSignalNetwork(const std::vector<FrameSpec>& frames)
{
    FibexParts parts;
    std::set<std::string> declared;
    std::string triggerings;
    std::string ports;
    for (const FrameSpec& frame : frames) {
        std::string pduInstances;
        for (size_t p = 0; p < frame.pdus.size(); ++p) {
            const std::string pduId = PduId(frame, p);
            parts.pdus = *parts.pdus + PduXml(pduId, frame.pdus[p]);
            pduInstances += PduInstanceXml(pduId);
            for (const SignalSpec& signal : frame.pdus[p]) {
                if (signal.declared && declared.insert(signal.name).second) {
                    parts.codings = *parts.codings + CodingXml(signal);
                    parts.signals = *parts.signals + "<fx:SIGNAL ID=\"S_" + signal.name + "\">" +
                                    Tag("ho:SHORT-NAME", signal.name) +
                                    "<fx:CODING-REF ID-REF=\"C_" + signal.name +
                                    "\"/></fx:SIGNAL>";
                }
            }
        }
        parts.frames = *parts.frames + FrameXml("F_" + frame.name, frame.name, pduInstances);
        const std::string triggering = "FT_" + frame.name;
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

tAutoSarCompuMethodInfo* FillMethod(tAutoSarDatabase& db, const SignalSpec& signal)
{
    const ConversionSpec& conversion = signal.conversion;
    if (!conversion.present) {
        return nullptr;
    }
    tAutoSarCompuMethodInfo method = FreshRecord<tAutoSarCompuMethodInfo>();
    method.name = "M_" + signal.name;
    method.category = conversion.category;
    if (conversion.hasScale) {
        tAutoSarCompuScale scale;
        scale.factor = conversion.factor;
        scale.offset = conversion.offset;
        scale.denominator = conversion.denominator;
        method.compuScales.append(scale);
    }
    method.compuScaleCount = static_cast<int32_t>(method.compuScales.size());
    return &(db.compuMethods[method.name] = method);
}

// The signal's record, created the first time it is placed; each placement then moves it.
tAutoSarSignalInfo& PlaceSignal(tAutoSarDatabase& db, const SignalSpec& spec,
                                const std::string& pduName, const std::string& frameName)
{
    const bool known = db.signals.count(spec.name) != 0;
    tAutoSarSignalInfo& signal = db.signals[spec.name];
    if (!known && spec.declared) {
        signal = FreshRecord<tAutoSarSignalInfo>();
        signal.name = spec.name;
        signal.length = static_cast<uint16_t>(spec.length);
        signal.compuMethod = FillMethod(db, spec);
    }
    signal.pduName = pduName;
    signal.startPosition = static_cast<uint16_t>(spec.position);
    signal.byteOrder = spec.msbFirst ? 1 : 0;
    signal.updateBitPosition = kNoUpdateBit;
    if (!frameName.empty()) {
        signal.frameName = frameName;
    }
    return signal;
}

tAutoSarSignalInfo& UpdateBitSignal(tAutoSarDatabase& db, const tAutoSarSignalInfo& signal,
                                    uint16_t position)
{
    tAutoSarSignalInfo updateBit = FreshRecord<tAutoSarSignalInfo>();
    updateBit.name = signal.name + "_UB";
    updateBit.length = 1;
    updateBit.isDataSignal = 0;
    updateBit.startPosition = position;
    updateBit.updateBitPosition = kNoUpdateBit;
    updateBit.pduName = signal.pduName;
    updateBit.frameName = signal.frameName;
    return db.signals[updateBit.name] = updateBit;
}

}  // namespace

void FillAutoSarSignalNetwork(tAutoSarDatabase& db, const std::vector<FrameSpec>& frames)
{
    for (const FrameSpec& spec : frames) {
        tAutoSarFrameInfo& frame = db.frames[spec.name] = FreshRecord<tAutoSarFrameInfo>();
        frame.name = spec.name;
        frame.frameLength = 64;
        frame.channel = 1;
        frame.slotId = spec.slot;
        frame.baseCycle = spec.baseCycle;
        frame.cycleRepetition = spec.repetition;
        const std::string carriedBy = spec.carried ? spec.name : std::string();
        for (size_t p = 0; p < spec.pdus.size(); ++p) {
            tAutoSarPDUInfo& pdu = db.pdus[PduId(spec, p)] = FreshRecord<tAutoSarPDUInfo>();
            pdu.name = PduId(spec, p);
            pdu.length = 64;
            pdu.frameName = carriedBy;
            for (const SignalSpec& signalSpec : spec.pdus[p]) {
                tAutoSarSignalInfo& signal = PlaceSignal(db, signalSpec, pdu.name, carriedBy);
                pdu.signals.append(&signal);
                if (signalSpec.updateBit >= 0) {
                    const uint16_t position = static_cast<uint16_t>(signalSpec.updateBit);
                    signal.updateBitPosition = position;
                    signal.updateBitSignal = &UpdateBitSignal(db, signal, position);
                    pdu.signals.append(signal.updateBitSignal);
                }
            }
            pdu.signalCount = static_cast<int32_t>(pdu.signals.size());
            frame.pdus.append(&pdu);
        }
        frame.pduCount = static_cast<int32_t>(frame.pdus.size());
        for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle) {
            if (ovra::fibex::IsScheduledInCycle(cycle, spec.baseCycle, spec.repetition)) {
                db.frameNameBySlotCycle.Set(spec.slot, cycle, spec.name);
            }
        }
    }
}

}  // namespace ovra::test
