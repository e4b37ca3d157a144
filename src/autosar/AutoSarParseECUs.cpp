// Reading step: the ECU-INSTANCE elements with their FlexRay controllers and connectors, keyed
// "ECU/name", and each connector's ports. The cluster step gives the controllers their channels
// and the connectors their frame triggerings.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarParameters.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

namespace ovra::autosar {

namespace {

using reading::Flag;
using reading::Number;
using Controller = tAutoSarController;

// Used only as the fourth value of the MAX-DRIFT row; no other row of the word table gives one.
constexpr uint32_t kDefaultMaxDrift = 601;

// One block serves all three parameter tables, so every controller parameter is looked up beneath
// it rather than on the controller element itself.
constexpr const char* kControllerBlock =
    "FLEXRAY-COMMUNICATION-CONTROLLER-VARIANTS/FLEXRAY-COMMUNICATION-CONTROLLER-CONDITIONAL";

// The 32-bit parameters; the 8-bit flag and the real one follow in tables of their own.
constexpr Parameter<Controller, uint32_t> kControllerWords[] = {
    {"KEY-SLOT-ID", &Controller::keySlotId, Number},
    {"KEY-SLOT-USED-FOR-START-UP", &Controller::keySlotUsedForStartUp, Flag},
    {"KEY-SLOT-USED-FOR-SYNC", &Controller::keySlotUsedForSync, Flag},
    {"MAXIMUM-DYNAMIC-PAYLOAD-LENGTH", &Controller::maxDynamicPayloadLength, Number},
    {"CLUSTER-DRIFT-DAMPING", &Controller::clusterDriftDamping, Number},
    {"DECODING-CORRECTION", &Controller::decodingCorrection, Number},
    {"MAX-DRIFT", &Controller::maxDrift, Number, kDefaultMaxDrift},
    {"LATEST-TX", &Controller::latestTx, Number},
    {"MICRO-PER-CYCLE", &Controller::microPerCycle, Number},
    {"MICRO-PER-MACRO-NOM", &Controller::microPerMacroNom, Number},
    {"OFFSET-CORRECTION-OUT", &Controller::offsetCorrectionOut, Number},
    {"RATE-CORRECTION-OUT", &Controller::rateCorrectionOut, Number},
    {"DELAY-COMPENSATION-A", &Controller::delayCompensationA, Number},
    {"DELAY-COMPENSATION-B", &Controller::delayCompensationB, Number},
    {"LISTEN-TIMEOUT", &Controller::listenTimeout, Number},
    {"EXTERN-OFFSET-CORRECTION", &Controller::externOffsetCorrection, Number},
    {"EXTERN-RATE-CORRECTION", &Controller::externRateCorrection, Number},
    {"WAKE-UP-PATTERN", &Controller::wakeUpPattern, Number},
    {"ALLOW-HALT-DUE-TO-CLOCK", &Controller::allowHaltDueToClock, Flag},
    {"ALLOW-PASSIVE-TO-ACTIVE", &Controller::allowPassiveToActive, Number},
    {"ACCEPTED-STARTUP-RANGE", &Controller::acceptedStartupRange, Number},
    {"MACRO-INITIAL-OFFSET-A", &Controller::macroInitialOffsetA, Number},
    {"MACRO-INITIAL-OFFSET-B", &Controller::macroInitialOffsetB, Number},
    {"MICRO-INITIAL-OFFSET-A", &Controller::microInitialOffsetA, Number},
    {"MICRO-INITIAL-OFFSET-B", &Controller::microInitialOffsetB, Number},
    {"TWO-KEY-SLOT-MODE", &Controller::twoKeySlotMode, Flag},
    {"SECOND-KEY-SLOT-ID", &Controller::secondKeySlotId, Number},
};

// Each table holds rows of a single member type, so the one 8-bit flag needs a table of its own.
constexpr Parameter<Controller, uint8_t> kControllerBytes[] = {
    {"KEY-SLOT-ONLY-ENABLED", &Controller::keySlotOnlyEnabled, reading::ByteFlag},
};

constexpr Parameter<Controller, float> kControllerReals[] = {
    {"MICROTICK-DURATION", &Controller::microtickDuration, reading::Real},
};

// The three kinds of port a connector holds, read in this order into its one port map.
constexpr const char* kPortKinds[] = {
    "ECU-COMM-PORT-INSTANCES/FRAME-PORT",
    "ECU-COMM-PORT-INSTANCES/I-PDU-PORT",
    "ECU-COMM-PORT-INSTANCES/I-SIGNAL-PORT",
};

// SHORT-NAME and DESC/L-2 of an element the ECU holds, its name composed "ECU/name"; false
// without SHORT-NAME.
bool ReadEcuPartName(const XmlNode& element, const std::string& ecuName, std::string& name,
                     std::string& desc)
{
    if (!ReadNameAndDesc(element, name, desc)) {
        return false;
    }
    // Example: part CC1 of ECU Gw is named Gw/CC1, so equal short names in different ECUs stay
    // apart in the shared maps.
    name = ecuName + "/" + name;
    return true;
}

bool ReadController(tAutoSarDatabase& db, const XmlNode& element, tAutoSarECUInfo& ecu)
{
    auto controller = FreshRecord<Controller>();
    if (!ReadEcuPartName(element, ecu.name, controller.name, controller.desc)) {
        return false;
    }
    const XmlNode block = xml::ElementAtPath(element, kControllerBlock);
    // The three tables write disjoint members, so the order of these three reads does not matter.
    ReadParameters(block, kControllerWords, controller);
    ReadParameters(block, kControllerBytes, controller);
    ReadParameters(block, kControllerReals, controller);
    // The ECU's list holds the address of the record stored in db.controllers, not of the local
    // copy; a second controller with the same composed name replaces that stored record.
    ecu.controllers.append(&(db.controllers[controller.name] = controller));
    return true;
}

bool ReadPort(const XmlNode& element, std::map<std::string, tAutoSarPortInfo>& ports)
{
    tAutoSarPortInfo port{};
    if (!ReadNameAndDesc(element, port.name, port.desc)) {
        return false;
    }
    // Only the exact text OUT gives 1; IN, any other text or a missing direction gives 0.
    port.isOut = TextAt(element, "COMMUNICATION-DIRECTION") == "OUT" ? 1 : 0;
    // Port names are not composed with the ECU name, so a later port of the same name in this
    // connector replaces the earlier one.
    ports[port.name] = port;
    return true;
}

bool ReadConnector(tAutoSarDatabase& db, const XmlNode& element, tAutoSarECUInfo& ecu)
{
    auto connector = FreshRecord<tAutoSarConnector>();
    if (!ReadEcuPartName(element, ecu.name, connector.name, connector.desc)) {
        return false;
    }
    // This ECU's controllers are stored before its connectors are read, so a reference to one of
    // them finds its composed key.
    connector.controller = &Referenced(db.controllers, element, "COMM-CONTROLLER-REF", 2);
    // All three kinds share connector.ports, so when names are equal a later kind replaces an
    // earlier one; for example, an I-SIGNAL-PORT replaces a FRAME-PORT.
    for (const char* kind : kPortKinds) {
        XmlNodeList ports;
        xml::ElementsAtPath(element, kind, ports);
        if (!xml::EveryElement(ports, [&connector](const XmlNode& port) {
                return ReadPort(port, connector.ports);
            })) {
            // The connector is dropped along with every port read so far; the controller lookup
            // above has already run.
            return false;
        }
    }
    connector.wakeUpChannel = xml::GetElementBool(element, "WAKE-UP-CHANNEL", 0);
    // As with controllers, the ECU lists the address of the stored copy.
    ecu.connectors.append(&(db.connectors[connector.name] = connector));
    return true;
}

// Reads one ECU; false at the first element without SHORT-NAME, with the ECU not stored and the
// controllers and connectors read before it kept.
bool ReadEcu(tAutoSarDatabase& db, const XmlNode& element)
{
    auto ecu = FreshRecord<tAutoSarECUInfo>();
    if (!ReadNameAndDesc(element, ecu.name, ecu.desc)) {
        return false;
    }
    XmlNodeList controllers;
    xml::ElementsAtPath(element, "COMM-CONTROLLERS/FLEXRAY-COMMUNICATION-CONTROLLER",
                        controllers);
    // These count the elements found; when every element reads, they match the lengths of the
    // lists filled below.
    ecu.controllerCount = controllers.count();
    XmlNodeList connectors;
    xml::ElementsAtPath(element, "CONNECTORS/FLEXRAY-COMMUNICATION-CONNECTOR", connectors);
    ecu.connectorCount = connectors.count();
    const auto readController = [&](const XmlNode& e) { return ReadController(db, e, ecu); };
    const auto readConnector = [&](const XmlNode& e) { return ReadConnector(db, e, ecu); };
    // If a controller fails, the connectors are not read at all.
    if (!xml::EveryElement(controllers, readController) ||
        !xml::EveryElement(connectors, readConnector)) {
        return false;
    }
    // A later ECU of the same name replaces this record, while the parts of both remain in the
    // shared maps.
    db.ecus[ecu.name] = ecu;
    return true;
}

}  // namespace

uint32_t AutoSarReader::ParseECUs()
{
    // ECUs are read from plain packages as a single list, so lists.front() is the only list.
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/ECU-INSTANCE"});
    const bool allNamed = xml::EveryElement(
        lists.front(), [this](const XmlNode& element) { return ReadEcu(*database, element); });
    // Any ECU that fails to read turns the step into kStepMissingName, which ends the load before
    // the cluster step.
    return allNamed ? kLoadOk : kStepMissingName;
}

}  // namespace ovra::autosar
