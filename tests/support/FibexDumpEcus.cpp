/*
 * Writes the ECU section. ECUs come from the map by ID and from the map by name through DumpEcu,
 * then the list map with key and name only. After them come controllers, connectors and the input
 * and output ports. References between these records print as keys of their target map through
 * KeyOf and KeysOf, with "null" for unset and "?" for a pointer outside the map.
 */
#include "support/FibexDumpEcus.h"

#include "support/FibexDumpFormat.h"

namespace ovra::test {

using namespace ovra::fibex;
using dump::KeyOf;
using dump::KeysOf;
using dump::Number;

namespace {

void DumpEcu(std::ostream& out, const tFibexDatabase& db, const tECUInfo& ecu)
{
    // Continues the line the caller began with "ecu" or "ecuByName" and the key. Controllers and
    // connectors print as key lists with their stored counts.
    out << " name='" << ecu.name << "' desc='" << ecu.desc
        << "' controllers=" << KeysOf(db.controllers, ecu.controllers, ecu.controllerCount)
        << " connectors=" << KeysOf(db.connectors, ecu.connectors, ecu.connectorCount) << "\n";
}

// Takes no database because a controller line holds no references to other records.
void DumpController(std::ostream& out, const std::string& id, const tController& c)
{
    // Split over four lines, each continuation indented two spaces; flags go through int() so they
    // print as digits, and the microtick through Number.
    out << "controller '" << id << "' name='" << c.name << "' desc='" << c.desc << "' type='"
        << c.type << "' ni=" << c.niExtension << " j1939Address=" << c.j1939NodeAddress
        << " j1939Name=" << c.j1939NodeName << " keySlot=" << c.keySlotId
        << " keySlotUsage=" << int(c.keySlotUsagePresent) << " channelMask=" << c.channelMask
        << " wakeUpChannel=" << c.wakeUpChannel << "\n"
        << "  maxDynamicPayloadLength=" << c.maxDynamicPayloadLength
        << " clusterDriftDamping=" << c.clusterDriftDamping
        << " decodingCorrection=" << c.decodingCorrection << " maxDrift=" << c.maxDrift
        << " latestTx=" << c.latestTx << " microPerCycle=" << c.microPerCycle
        << " microPerMacroNom=" << c.microPerMacroNom
        << " offsetCorrectionOut=" << c.offsetCorrectionOut
        << " rateCorrectionOut=" << c.rateCorrectionOut << "\n"
        << "  delayCompensation=" << c.delayCompensationA << "/" << c.delayCompensationB
        << " listenTimeout=" << c.listenTimeout
        << " externCorrection=" << c.externOffsetCorrection << "/" << c.externRateCorrection
        << " wakeUpPattern=" << c.wakeUpPattern << " allowHaltDueToClock=" << c.allowHaltDueToClock
        << " allowPassiveToActive=" << c.allowPassiveToActive
        << " acceptedStartupRange=" << c.acceptedStartupRange << "\n"
        << "  macroInitialOffset=" << c.macroInitialOffsetA << "/" << c.macroInitialOffsetB
        << " microInitialOffset=" << c.microInitialOffsetA << "/" << c.microInitialOffsetB
        << " singleSlot=" << int(c.singleSlotEnabled) << " microtick=" << Number(c.microtick)
        << "\n";
}

void DumpConnector(std::ostream& out, const tFibexDatabase& db, const std::string& id,
                   const tConnector& c)
{
    // The channel and controller pointers resolve in db.channels and db.controllers, and the port
    // lists in db.inputs and db.outputs.
    out << "connector '" << id << "' desc='" << c.desc << "' type='" << c.type
        << "' flexray=" << int(c.isFlexRay) << " channel=" << KeyOf(db.channels, c.channel)
        << " controller=" << KeyOf(db.controllers, c.controller)
        << " wakeUp=" << int(c.wakeUpChannel)
        << " inputs=" << KeysOf(db.inputs, c.inputs, c.inputCount)
        << " outputs=" << KeysOf(db.outputs, c.outputs, c.outputCount) << "\n";
}

// One writer serves both port maps; `kind` supplies the line prefix, so inputs and outputs differ
// only in that word.
void DumpPorts(std::ostream& out, const tFibexDatabase& db, const char* kind,
               const std::map<std::string, tInputOutput>& ports)
{
    for (const auto& [id, port] : ports) {
        // The raw frame-triggering reference prints beside the resolved key, so an unresolved
        // reference shows as text with "null" or "?".
        out << kind << " '" << id << "' ref='" << port.frameTriggeringRef
            << "' triggering=" << KeyOf(db.frameTriggerings, port.frameTriggering)
            << " complete='" << port.completeFrame << "'\n";
    }
}

}  // namespace

void DumpEcus(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, ecu] : db.ecusById) {
        out << "ecu '" << id << "'";
        DumpEcu(out, db, ecu);
    }
    for (const auto& [name, ecu] : db.ecusByName) {
        out << "ecuByName '" << name << "'";
        DumpEcu(out, db, ecu);
    }
    // Only the name is printed here, since the full records already appear under the by-ID and
    // by-name lines.
    for (const auto& [id, ecu] : db.ecuList) {
        out << "ecuList '" << id << "' name='" << ecu.name << "'\n";
    }
    for (const auto& [id, controller] : db.controllers) {
        DumpController(out, id, controller);
    }
    for (const auto& [id, connector] : db.connectors) {
        DumpConnector(out, db, id, connector);
    }
    // Inputs are written before outputs, each in its map's key order.
    DumpPorts(out, db, "input", db.inputs);
    DumpPorts(out, db, "output", db.outputs);
}

}  // namespace ovra::test
