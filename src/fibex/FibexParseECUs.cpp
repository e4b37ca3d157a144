// Reading step: ECUs with their controllers, connectors and ports. Through the ports it names
// the sender of the frames, PDUs and signals an ECU sends and gives every carried signal its
// transmit or receive frame; through the connectors it sets the controllers' channel mask and
// wake-up channel.

#include "fibex/FibexElements.h"
#include "fibex/FibexNiXnet.h"
#include "fibex/FibexReader.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kEcusRead = 0;
constexpr uint32_t kNamelessEcu = 3;
constexpr uint32_t kNoEcus = 5;

constexpr uint16_t kNoUpdateBit = 0xFFFF;
constexpr uint32_t kDefaultWakeUpChannel = 1;  // channel A when no connector names one

// Controller parameters read as plain unsigned decimals (0 when absent).
struct ControllerUInt {
    const char* path;
    uint32_t tController::*field;
};

constexpr ControllerUInt kControllerUInts[] = {
    {"flexray:MAX-DYNAMIC-PAYLOAD-LENGTH", &tController::maxDynamicPayloadLength},
    {"flexray:CLUSTER-DRIFT-DAMPING", &tController::clusterDriftDamping},
    {"flexray:DECODING-CORRECTION", &tController::decodingCorrection},
    {"flexray:MAX-DRIFT", &tController::maxDrift},
    {"flexray:LATEST-TX", &tController::latestTx},
    {"flexray:MICRO-PER-CYCLE", &tController::microPerCycle},
    {"flexray:MICRO-PER-MACRO-NOM", &tController::microPerMacroNom},
    {"flexray:OFFSET-CORRECTION-OUT", &tController::offsetCorrectionOut},
    {"flexray:RATE-CORRECTION-OUT", &tController::rateCorrectionOut},
    {"flexray:DELAY-COMPENSATION-A", &tController::delayCompensationA},
    {"flexray:DELAY-COMPENSATION-B", &tController::delayCompensationB},
    {"flexray:LISTEN-TIMEOUT", &tController::listenTimeout},
    {"flexray:EXTERN-OFFSET-CORRECTION", &tController::externOffsetCorrection},
    {"flexray:EXTERN-RATE-CORRECTION", &tController::externRateCorrection},
    {"flexray:WAKE-UP-PATTERN", &tController::wakeUpPattern},
    {"flexray:ALLOW-PASSIVE-TO-ACTIVE", &tController::allowPassiveToActive},
    {"flexray:ACCEPTED-STARTUP-RANGE", &tController::acceptedStartupRange},
    {"flexray:MACRO-INITIAL-OFFSET-A", &tController::macroInitialOffsetA},
    {"flexray:MACRO-INITIAL-OFFSET-B", &tController::macroInitialOffsetB},
    {"flexray:MICRO-INITIAL-OFFSET-A", &tController::microInitialOffsetA},
    {"flexray:MICRO-INITIAL-OFFSET-B", &tController::microInitialOffsetB},
};

void ReadNiXnetNode(const XmlNode& element, tController& controller)
{
    const XmlNode extension = NiXnetExtension(element);
    if (extension.IsNull()) {
        return;
    }
    controller.niExtension = 1;
    const uint32_t address = GetElementUInt(extension, "ni:J1939-NODE-ADDRESS", 0);
    controller.j1939NodeAddress = static_cast<uint16_t>(address & 0xFFFFu);
    controller.j1939NodeName = GetElementHex64(extension, "ni:J1939-NODE-NAME", 0);
}

// A key slot other than STARTUP-SYNC leaves the id 0; the file's unsigned value keeps its bit
// pattern in the signed field.
void ReadKeySlot(const XmlNode& element, tController& controller)
{
    controller.keySlotUsagePresent = HasElement(element, "flexray:KEY-SLOT-USAGE") ? 1 : 0;
    const uint32_t keySlot =
        GetElementUInt(element, "flexray:KEY-SLOT-USAGE/flexray:STARTUP-SYNC", 0);
    controller.keySlotId = static_cast<int32_t>(keySlot);
}

// The controller of `element`; false when it has no name (skipped).
bool ReadController(const XmlNode& element, tController& controller)
{
    if (!GetElementText(element, "ho:SHORT-NAME", controller.name, true)) {
        return false;
    }
    GetElementText(element, "ho:DESC", controller.desc, true);
    controller.type = RawAttribute(element, "xsi:type");
    ReadNiXnetNode(element, controller);
    ReadKeySlot(element, controller);
    for (const ControllerUInt& parameter : kControllerUInts) {
        controller.*parameter.field = GetElementUInt(element, parameter.path, 0);
    }
    controller.allowHaltDueToClock = GetElementBool(element, "flexray:ALLOW-HALT-DUE-TO-CLOCK", 0);
    controller.singleSlotEnabled =
        GetElementUInt(element, "flexray:SINGLE-SLOT-ENABLED", 0) != 0 ? 1 : 0;
    controller.microtick = GetElementFloat(element, "flexray:MICROTICK", 0.0f);
    return true;
}

void ReadControllers(tFibexDatabase& db, const XmlNode& ecuElement, tECUInfo& ecu)
{
    XmlNodeList elements;
    ElementsAtPath(ecuElement, "fx:CONTROLLERS/fx:CONTROLLER", elements);
    ecu.controllerCount = elements.count();
    ForEachElement(elements, [&](const XmlNode& element) {
        tController controller;
        if (ReadController(element, controller)) {
            ecu.controllers.append(&(db.controllers[ElementId(element)] = controller));
        }
    });
}

// Calls `onPdu` for every PDU placed in `frame` and `onSignal` for every signal and update-bit
// signal placed in those PDUs, in list order. Null pointers are passed over: an instance whose
// update-bit key a real signal holds has no update-bit signal, and no other pointer is followed
// unchecked. The lists bound the walk, not the counts stored beside them.
template <typename PduVisitor, typename SignalVisitor>
void ForEachPlacement(const tFrameInfo& frame, PduVisitor onPdu, SignalVisitor onSignal)
{
    for (const tPDUInstance* pduInstance : frame.pduInstances) {
        if (pduInstance == nullptr || pduInstance->pdu == nullptr) {
            continue;
        }
        tPDUInfo& pdu = *pduInstance->pdu;
        onPdu(pdu);
        for (const tSignalInstance* signalInstance : qAsConst(pdu.signalInstances)) {
            if (signalInstance == nullptr) {
                continue;
            }
            if (signalInstance->signal != nullptr) {
                onSignal(*signalInstance->signal);
            }
            if (signalInstance->signalUpdateBitPosition < kNoUpdateBit &&
                signalInstance->updateBitSignal != nullptr) {
                onSignal(*signalInstance->updateBitSignal);
            }
        }
    }
}

void LinkReceivedFrame(tFrameInfo& frame)
{
    ForEachPlacement(
        frame, [](tPDUInfo&) {}, [&frame](tSignalInfo& signal) { signal.rxFrame = &frame; });
}

void LinkSentFrame(tFrameInfo& frame, const std::string& ecuName)
{
    frame.senderEcu = ecuName;
    ForEachPlacement(
        frame, [&ecuName](tPDUInfo& pdu) { pdu.senderEcu = ecuName; },
        [&frame, &ecuName](tSignalInfo& signal) {
            signal.senderEcu = ecuName;
            signal.txFrame = &frame;
        });
}

enum class PortDirection { Input, Output };

// Reads the connector's input or output ports and links what each port's frame carries.
void ReadPorts(tFibexDatabase& db, const XmlNode& connectorElement, PortDirection direction,
               const std::string& ecuName, tConnector& connector)
{
    const bool input = direction == PortDirection::Input;
    XmlNodeList elements;
    const char* path = input ? "fx:INPUTS/fx:INPUT-PORT" : "fx:OUTPUTS/fx:OUTPUT-PORT";
    ElementsAtPath(connectorElement, path, elements);
    (input ? connector.inputCount : connector.outputCount) = elements.count();
    std::map<std::string, tInputOutput>& ports = input ? db.inputs : db.outputs;
    QList<tInputOutput*>& list = input ? connector.inputs : connector.outputs;
    ForEachElement(elements, [&](const XmlNode& element) {
        tInputOutput port;
        if (!GetAttributeText(element, "fx:FRAME-TRIGGERING-REF", "ID-REF", port.frameTriggeringRef,
                              true)) {
            return;
        }
        port.frameTriggering = &db.frameTriggerings[port.frameTriggeringRef];
        // A triggering that no element defined has no frame: there is nothing to link.
        if (tFrameInfo* frame = port.frameTriggering->frame) {
            if (input) {
                LinkReceivedFrame(*frame);
            } else {
                LinkSentFrame(*frame, ecuName);
            }
        }
        GetElementText(element, "fx:COMPLETE-FRAME", port.completeFrame, true);
        list.append(&(ports[ElementId(element)] = port));
    });
}

// Reads one connector into the database and the ECU; without its channel or controller
// reference it is skipped whole: nothing of it is stored or applied, though a channel reference
// read before a missing controller reference has already been resolved. A wake-up connector
// sets `wakeUpChannel` to its channel's code.
void ReadConnector(tFibexDatabase& db, const XmlNode& element, tECUInfo& ecu,
                   uint32_t& wakeUpChannel)
{
    tConnector connector;
    std::string channelRef;
    if (!GetAttributeText(element, "fx:CHANNEL-REF", "ID-REF", channelRef, true)) {
        return;
    }
    connector.channel = &db.channels[channelRef];
    std::string controllerRef;
    if (!GetAttributeText(element, "fx:CONTROLLER-REF", "ID-REF", controllerRef, true)) {
        return;
    }
    GetElementText(element, "ho:DESC", connector.desc, true);
    connector.type = RawAttribute(element, "xsi:type");
    connector.isFlexRay = connector.type == "flexray:CONNECTOR-TYPE" ? 1 : 0;
    connector.controller = &db.controllers[controllerRef];
    connector.controller->channelMask |= connector.channel->flexrayChannel;
    ReadPorts(db, element, PortDirection::Input, ecu.name, connector);
    ReadPorts(db, element, PortDirection::Output, ecu.name, connector);
    connector.wakeUpChannel = GetElementBool(element, "flexray:WAKE-UP-CHANNEL", 0);
    if (connector.wakeUpChannel == 1) {
        wakeUpChannel = connector.channel->flexrayChannel;
    }
    ecu.connectors.append(&(db.connectors[ElementId(element)] = connector));
}

// Reads the connectors; returns the ECU's wake-up channel, which all its controllers share.
uint32_t ReadConnectors(tFibexDatabase& db, const XmlNode& ecuElement, tECUInfo& ecu)
{
    uint32_t wakeUpChannel = kDefaultWakeUpChannel;
    XmlNodeList elements;
    ElementsAtPath(ecuElement, "fx:CONNECTORS/fx:CONNECTOR", elements);
    ecu.connectorCount = elements.count();
    ForEachElement(elements,
                   [&](const XmlNode& element) { ReadConnector(db, element, ecu, wakeUpChannel); });
    return wakeUpChannel;
}

// Reads and stores one ECU; false when it has no name.
bool ReadEcu(tFibexDatabase& db, const XmlNode& element)
{
    tECUInfo ecu;
    if (!GetElementText(element, "ho:SHORT-NAME", ecu.name, true)) {
        return false;
    }
    GetElementText(element, "ho:DESC", ecu.desc, true);
    ReadControllers(db, element, ecu);
    const uint32_t wakeUpChannel = ReadConnectors(db, element, ecu);
    for (tController* controller : qAsConst(ecu.controllers)) {
        controller->wakeUpChannel = wakeUpChannel;
    }
    const std::string id = ElementId(element);
    db.ecusByName[ecu.name] = ecu;
    db.ecusById[id] = ecu;
    db.ecuList.emplace_back(id, ecu);
    return true;
}

}  // namespace

uint32_t FibexReader::ParseECUs()
{
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:ECUS/fx:ECU", elements)) {
        return kNoEcus;
    }
    for (const XmlNode element : elements) {
        if (!ReadEcu(*database, element)) {
            return kNamelessEcu;
        }
    }
    return kEcusRead;
}

}  // namespace ovra::fibex
