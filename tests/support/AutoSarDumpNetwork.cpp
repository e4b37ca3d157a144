// The network half of the AUTOSAR dump: signals, PDUs, frames, ECUs with their controllers and
// connectors, clusters with their triggerings, and the slot-by-cycle table.

#include "support/AutoSarDump.h"
#include "support/FibexDumpFormat.h"

#include <map>
#include <vector>

namespace ovra::test::dump {

using namespace ovra::autosar;

namespace {

// Fields cast to int print as numbers even if their type is a character type. updateBitSignal is
// looked up in the signals map itself.
void DumpSignals(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, s] : db.signals) {
        out << "signal '" << key << "' name='" << s.name << "' desc='" << s.desc
            << "' init=" << Number(s.initValue) << " length=" << s.length
            << " data=" << int(s.isDataSignal)
            << " method=" << KeyOf(db.compuMethods, s.compuMethod)
            << " frame='" << s.frameName << "' pdu='" << s.pduName << "' start=" << s.startPosition
            << " byteOrder=" << int(s.byteOrder) << " updateBit=" << s.updateBitPosition
            << " updateBitSignal=" << KeyOf(db.signals, s.updateBitSignal) << "\n";
    }
}

// One line per PDU. Its signal list is printed by KeysOf from the pointer list together with its
// stored count, as keys of the signals map.
void DumpPdus(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, p] : db.pdus) {
        out << "pdu '" << key << "' name='" << p.name << "' desc='" << p.desc
            << "' type=" << p.pduType << " length=" << p.length << " frame='" << p.frameName
            << "' start=" << p.startPosition << " byteOrder=" << int(p.byteOrder)
            << " mode=" << p.transmissionMode << " minimumDelay=" << Number(p.minimumDelay)
            << " signals=" << KeysOf(db.signals, p.signals, p.signalCount) << "\n";
    }
}

// One line per frame. The PDU list prints as keys of the pdus map; baseCycle and cycleRepetition
// are cast to int so they show as numbers.
void DumpFrames(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, f] : db.frames) {
        out << "frame '" << key << "' name='" << f.name << "' desc='" << f.desc
            << "' length=" << f.frameLength << " pdus=" << KeysOf(db.pdus, f.pdus, f.pduCount)
            << " channel=" << f.channel << " slot=" << f.slotId << " base=" << int(f.baseCycle)
            << " repetition=" << int(f.cycleRepetition) << "\n";
    }
}

// Prints a controller over four lines, the first flush and the other three indented two spaces.
// Paired A and B values print as "a/b", e.g. "delayCompensation=3/4".
void DumpController(std::ostream& out, const std::string& key, const tAutoSarController& c)
{
    out << "controller '" << key << "' name='" << c.name << "' desc='" << c.desc
        << "' channels=" << c.channels << " wakeUpChannel=" << c.wakeUpChannel << "\n"
        << "  keySlot=" << c.keySlotId << " startUp=" << c.keySlotUsedForStartUp
        << " sync=" << c.keySlotUsedForSync << " onlyEnabled=" << int(c.keySlotOnlyEnabled)
        << " twoKeySlotMode=" << c.twoKeySlotMode << " secondKeySlot=" << c.secondKeySlotId
        << " maxDynamicPayloadLength=" << c.maxDynamicPayloadLength
        << " clusterDriftDamping=" << c.clusterDriftDamping
        << " decodingCorrection=" << c.decodingCorrection << " maxDrift=" << c.maxDrift
        << " latestTx=" << c.latestTx << "\n"
        << "  microPerCycle=" << c.microPerCycle << " microPerMacroNom=" << c.microPerMacroNom
        << " offsetCorrectionOut=" << c.offsetCorrectionOut
        << " rateCorrectionOut=" << c.rateCorrectionOut
        << " delayCompensation=" << c.delayCompensationA << "/" << c.delayCompensationB
        << " listenTimeout=" << c.listenTimeout
        << " externCorrection=" << c.externOffsetCorrection << "/" << c.externRateCorrection
        << " wakeUpPattern=" << c.wakeUpPattern << "\n"
        << "  allowHaltDueToClock=" << c.allowHaltDueToClock
        << " allowPassiveToActive=" << c.allowPassiveToActive
        << " acceptedStartupRange=" << c.acceptedStartupRange
        << " macroInitialOffset=" << c.macroInitialOffsetA << "/" << c.macroInitialOffsetB
        << " microInitialOffset=" << c.microInitialOffsetA << "/" << c.microInitialOffsetB
        << " microtick=" << Number(c.microtickDuration) << "\n";
}

// Prints all ECU lines first, then every controller in the map, then every connector. So records
// no ECU lists still appear, and controllers are not grouped under their ECU.
void DumpEcus(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, e] : db.ecus) {
        out << "ecu '" << key << "' name='" << e.name << "' desc='" << e.desc
            << "' controllers=" << KeysOf(db.controllers, e.controllers, e.controllerCount)
            << " connectors=" << KeysOf(db.connectors, e.connectors, e.connectorCount) << "\n";
    }
    for (const auto& [key, controller] : db.controllers) {
        DumpController(out, key, controller);
    }
    for (const auto& [key, c] : db.connectors) {
        out << "connector '" << key << "' name='" << c.name << "' desc='" << c.desc
            << "' controller=" << KeyOf(db.controllers, c.controller)
            << " wakeUp=" << int(c.wakeUpChannel) << " frameTriggerings="
            << KeysOf(db.frameTriggerings, c.frameTriggerings, c.frameTriggeringCount) << "\n";
        // Each connector's ports come from its own name-keyed collection and print indented
        // beneath it.
        for (const auto& [name, port] : c.ports) {
            out << "  port '" << name << "' name='" << port.name << "' desc='" << port.desc
                << "' out=" << int(port.isOut) << "\n";
        }
    }
}

// Prints a cluster over six lines. Its three triggering lists print as keys of the database's
// triggering maps, followed by the FlexRay parameters.
void DumpCluster(std::ostream& out, const tAutoSarDatabase& db, const std::string& key,
                 const tAutoSarClusterConfig& c)
{
    out << "cluster '" << key << "' name='" << c.name << "' desc='" << c.desc
        << "' baudrate=" << c.baudrate << "\n"
        << "  frameTriggerings="
        << KeysOf(db.frameTriggerings, c.frameTriggerings, c.frameTriggeringCount) << "\n"
        << "  signalTriggerings="
        << KeysOf(db.signalTriggerings, c.signalTriggerings, c.signalTriggeringCount) << "\n"
        << "  pduTriggerings=" << KeysOf(db.pduTriggerings, c.pduTriggerings, c.pduTriggeringCount)
        << "\n"
        << "  coldStartAttempts=" << c.coldStartAttempts
        << " actionPointOffset=" << c.actionPointOffset
        << " dynamicSlotIdlePhase=" << c.dynamicSlotIdlePhase
        << " minislotDuration=" << c.minislotDuration
        << " minislotActionPointOffset=" << c.minislotActionPointOffset
        << " networkIdleTime=" << c.networkIdleTime
        << " staticSlotDuration=" << c.staticSlotDuration << " symbolWindow=" << c.symbolWindow
        << " tssDuration=" << c.transmissionStartSequenceDuration << "\n"
        << "  wakeupRx=" << c.wakeupRxIdle << "/" << c.wakeupRxLow << "/" << c.wakeupRxWindow
        << " wakeupTx=" << c.wakeupTxIdle << "/" << c.wakeupTxActive
        << " listenNoise=" << c.listenNoise << " macroPerCycle=" << c.macroPerCycle
        << " macrotick=" << Number(c.macrotickDuration)
        << " maxWithoutClockCorrection=" << c.maxWithoutClockCorrectionFatal << "/"
        << c.maxWithoutClockCorrectionPassive << "\n"
        << "  networkManagementVectorLength=" << c.networkManagementVectorLength
        << " numberOfMinislots=" << c.numberOfMinislots
        << " numberOfStaticSlots=" << c.numberOfStaticSlots
        << " offsetCorrectionStart=" << c.offsetCorrectionStart
        << " payloadLengthStatic=" << c.payloadLengthStatic
        << " syncFrameIdCountMax=" << c.syncFrameIdCountMax << " casRxLowMax=" << c.casRxLowMax
        << " cycle=" << Number(c.cycle) << "\n";
}

// One line per triggering; `target` is the member that points at the triggered record.
template <typename Triggering, typename TargetMap>
void DumpTriggerings(std::ostream& out, const char* kind,
                     const std::map<std::string, Triggering>& triggerings, const TargetMap& targets,
                     typename TargetMap::mapped_type* Triggering::*target)
{
    // `target` is a pointer to a member whose type is a pointer to the target map's value type.
    // One template thus serves frame, signal and PDU triggerings, and t.*target reads that member
    // from each triggering.
    for (const auto& [key, t] : triggerings) {
        out << kind << " '" << key << "' name='" << t.name << "' desc='" << t.desc
            << "' target=" << KeyOf(targets, t.*target) << " channel=" << t.channel
            << " tx=" << int(t.isTx) << "\n";
    }
}

// One line per slot and frame name: the cycles in which the frame is sent in that slot.
void DumpTable(std::ostream& out, const ovra::SlotCycleTable& table)
{
    // Scans every slot and, within it, every cycle; an empty name marks a cell with no frame.
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        // Grouping a slot's cells by name gives one line per frame, with names in sorted order and
        // cycles ascending in scan order. E.g. frame 'F' in slot 5 at cycles 0, 4 and 8 prints
        // "slot 5 'F' cycles 0,4,8".
        std::map<std::string, std::vector<uint32_t>> cyclesByName;
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            const std::string& name = table.At(slot, cycle);
            if (!name.empty()) {
                cyclesByName[name].push_back(cycle);
            }
        }
        for (const auto& [name, cycles] : cyclesByName) {
            out << "slot " << slot << " '" << name << "' cycles";
            for (size_t i = 0; i < cycles.size(); ++i) {
                out << (i == 0 ? " " : ",") << cycles[i];
            }
            out << "\n";
        }
    }
}

}  // namespace

// The order here fixes the order of the dump: records first, then clusters, then each triggering
// kind, and the slot table last.
void DumpAutoSarNetwork(std::ostream& out, const tAutoSarDatabase& db)
{
    DumpSignals(out, db);
    DumpPdus(out, db);
    DumpFrames(out, db);
    DumpEcus(out, db);
    for (const auto& [key, cluster] : db.clusters) {
        DumpCluster(out, db, key, cluster);
    }
    // Each triggering kind is checked against its own target map, so a frame triggering whose
    // pointer leaves the frames map prints "?" through KeyOf.
    DumpTriggerings(out, "frameTriggering", db.frameTriggerings, db.frames,
                    &tAutoSarFrameTriggering::frame);
    DumpTriggerings(out, "signalTriggering", db.signalTriggerings, db.signals,
                    &tAutoSarSignalTriggering::signal);
    DumpTriggerings(out, "pduTriggering", db.pduTriggerings, db.pdus,
                    &tAutoSarPDUTriggering::pdu);
    DumpTable(out, db.frameNameBySlotCycle);
}

}  // namespace ovra::test::dump
