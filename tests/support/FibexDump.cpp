/*
 * Produces one text dump of a loaded FIBEX database. DumpFibex writes the load code and the
 * version, then calls the section writers in a fixed order; some are local here and two come from
 * the ECU and cluster files. The writers share only the output stream. Each walks one or more maps
 * of the database and writes one line per record, in the maps' iteration order. Pointers between
 * records are printed as the key of their target through KeyOf and KeysOf, so the text never holds
 * an address and two loads of the same file give the same dump.
 */
#include "support/FibexDump.h"

#include "support/FibexDumpClusters.h"
#include "support/FibexDumpEcus.h"
#include "support/FibexDumpFormat.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace ovra::test {

using namespace ovra::fibex;

namespace {

using dump::KeyOf;
using dump::KeysOf;
using dump::Number;

void DumpUnits(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, unit] : db.units) {
        out << "unit '" << id << "' name='" << unit.name << "' desc='" << unit.desc
            << "' display='" << unit.displayName << "'\n";
    }
}

// Indented four spaces so it sits under its method line, which is itself indented two under its
// coding; integer limits print as stored, the float limits through Number with nine significant
// digits.
void DumpScale(std::ostream& out, const tCompuScale& scale)
{
    out << "    scale factor=" << Number(scale.factor) << " offset=" << Number(scale.offset)
        << " denominator=" << Number(scale.denominator) << " limits=" << scale.lowerLimit << ".."
        << scale.upperLimit << " float=" << Number(scale.lowerLimitFloat) << ".."
        << Number(scale.upperLimitFloat) << " text='" << scale.text << "'\n";
}

void DumpMethod(std::ostream& out, const tFibexDatabase& db, const tCompuMethod& method)
{
    // "scales=" prints the parsed list size, then the stored count, so a file whose declared count
    // differs from the scales actually read shows both numbers.
    out << "  method name='" << method.name << "' category='" << method.category
        << "' unit=" << KeyOf(db.units, method.unit) << " phys=" << Number(method.physLowerLimit)
        << ".." << Number(method.physUpperLimit) << " internal="
        << Number(method.internalLowerLimit) << ".." << Number(method.internalUpperLimit)
        << " scales=" << method.compuScales.size() << "/" << method.compuScaleCount << "\n";
    for (const tCompuScale& scale : method.compuScales) {
        DumpScale(out, scale);
    }
}

void DumpCodings(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, coding] : db.codings) {
        // The flag goes through int() so it prints as a digit even if its type is a character
        // type; "methods=" pairs the parsed list size with the stored count, like "scales=" below
        // it.
        out << "coding '" << id << "' name='" << coding.name << "' desc='" << coding.desc
            << "' base='" << coding.baseDataType << "' category='" << coding.category
            << "' encoding='" << coding.encoding << "' type=" << coding.typeCode
            << " bits=" << coding.bitLength << " signed=" << int(coding.isSigned)
            << " methods=" << coding.compuMethods.size() << "/" << coding.compuMethodCount
            << "\n";
        // Each coding's methods follow its own line, so the indentation alone shows which coding
        // they belong to.
        for (const tCompuMethod& method : coding.compuMethods) {
            DumpMethod(out, db, method);
        }
    }
}

void DumpSignals(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, signal] : db.signals) {
        // The coding, tx and rx pointers print as the quoted key of their record, "null" when
        // unset and "?" when the pointer is not into that map.
        out << "signal '" << id << "' name='" << signal.name << "' desc='" << signal.desc
            << "' default=" << Number(signal.defaultValue)
            << " coding=" << KeyOf(db.codings, signal.coding) << " pdu='" << signal.pduId
            << "' bit=" << signal.bitPosition << " highLow=" << int(signal.isHighLowByteOrder)
            << " sender='" << signal.senderEcu << "' tx=" << KeyOf(db.frames, signal.txFrame)
            << " rx=" << KeyOf(db.frames, signal.rxFrame) << "\n";
    }
    // Each entry holds a pointer, printed as the key of its target in db.signals, so the line
    // shows which signal a name resolves to.
    for (const auto& [name, signal] : db.signalsByName) {
        out << "signalByName '" << name << "' -> " << KeyOf(db.signals, signal) << "\n";
    }
}

void DumpPdus(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, pdu] : db.pdus) {
        // Instances print as keys in list order, then the stored count, for example ['a','b']/2.
        out << "pdu '" << id << "' name='" << pdu.name << "' desc='" << pdu.desc
            << "' bytes=" << pdu.byteLength << " type='" << pdu.pduTypeName << "'/"
            << pdu.pduType << " instances="
            << KeysOf(db.signalInstances, pdu.signalInstances, pdu.signalInstanceCount)
            << " sender='" << pdu.senderEcu << "' timing=" << pdu.timingKind << "\n";
    }
    for (const auto& [id, instance] : db.signalInstances) {
        out << "signalInstance '" << id << "' desc='" << instance.desc
            << "' bit=" << instance.bitPosition << " updateBit=" << instance.signalUpdateBitPosition
            << " highLow=" << int(instance.isHighLowByteOrder)
            << " signal=" << KeyOf(db.signals, instance.signal)
            << " updateBitSignal=" << KeyOf(db.signals, instance.updateBitSignal) << "\n";
    }
}

void DumpFrames(std::ostream& out, const tFibexDatabase& db)
{
    // The one-byte-looking cycle fields go through int() so they print as numbers, not characters.
    for (const auto& [id, frame] : db.frames) {
        out << "frame '" << id << "' name='" << frame.name << "' desc='" << frame.desc
            << "' bytes=" << frame.byteLength << " type='" << frame.frameTypeName << "'/"
            << frame.frameType << " slot=" << frame.slotId << " base=" << int(frame.baseCycle)
            << " repetition=" << int(frame.cycleRepetition) << " channels=" << frame.channelMask
            << " instances="
            << KeysOf(db.pduInstances, frame.pduInstances, frame.pduInstanceCount)
            << " sender='" << frame.senderEcu << "'\n";
    }
    // Name entries are pointers, resolved to their key in db.frames the same way as for signals.
    for (const auto& [name, frame] : db.framesByName) {
        out << "frameByName '" << name << "' -> " << KeyOf(db.frames, frame) << "\n";
    }
    for (const auto& [id, instance] : db.pduInstances) {
        out << "pduInstance '" << id << "' desc='" << instance.desc
            << "' bit=" << instance.bitPosition << " updateBit=" << instance.pduUpdateBitPosition
            << " highLow=" << int(instance.isHighLowByteOrder) << " ref='" << instance.pduRef
            << "' pdu=" << KeyOf(db.pdus, instance.pdu) << "\n";
    }
}

void DumpChannels(std::ostream& out, const tFibexDatabase& db)
{
    // The FlexRay channel name prints beside the parsed value, with the found flag as a digit.
    for (const auto& [id, channel] : db.channels) {
        out << "channel '" << id << "' name='" << channel.name << "' desc='" << channel.desc
            << "' flexray='" << channel.flexrayChannelName << "'/" << channel.flexrayChannel
            << " found=" << int(channel.channelNameFound) << " pduTriggerings="
            << KeysOf(db.pduTriggerings, channel.pduTriggerings, channel.pduTriggeringCount)
            << " frameTriggerings="
            << KeysOf(db.frameTriggerings, channel.frameTriggerings, channel.frameTriggeringCount)
            << "\n";
    }
    for (const auto& [id, triggering] : db.pduTriggerings) {
        out << "pduTriggering '" << id << "' desc='" << triggering.desc
            << "' timing=" << triggering.timingKind
            << " debounce=" << Number(triggering.debounceTime) << " ref='" << triggering.pduRef
            << "' pdu=" << KeyOf(db.pdus, triggering.pdu) << "\n";
    }
    // Triggerings print after the channels that list them, so the keys in a channel's lists can be
    // looked up further down.
    for (const auto& [id, triggering] : db.frameTriggerings) {
        out << "frameTriggering '" << id << "' desc='" << triggering.desc
            << "' frame=" << KeyOf(db.frames, triggering.frame) << " identifier='"
            << triggering.identifierType << "'/" << int(triggering.extendedAddressing) << "/"
            << triggering.identifier << " ni=" << triggering.niExtension << " protocol='"
            << triggering.applicationProtocol << "' j1939=" << triggering.isJ1939
            << " slot=" << triggering.slotId << " base=" << triggering.baseCycle
            << " repetition=" << triggering.cycleRepetition << "\n";
    }
}

// One line per slot and frame name: the cycles in which that frame is scheduled.
void DumpSlotTable(std::ostream& out, const tFibexDatabase& db)
{
    // Two passes per slot: first gather the distinct non-empty names in order of first appearance
    // over all cycles, then print one line per name with every cycle holding it. For example, slot
    // 5 with "A" in cycles 0 and 2 and "B" in cycle 1 gives "slot 5 'A' cycles 0 2" and then "slot
    // 5 'B' cycles 1". A slot with no names prints nothing.
    const ovra::SlotCycleTable& table = db.frameNameBySlotCycle;
    for (uint32_t slot = 0; slot < ovra::SlotCycleTable::kSlots; ++slot) {
        std::vector<std::string> names;
        for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
            const std::string& name = table.At(slot, cycle);
            // The linear search keeps each name once, so a frame repeated over many cycles gets
            // one line, not one per cycle.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        for (const std::string& name : names) {
            out << "slot " << slot << " '" << name << "' cycles";
            for (uint32_t cycle = 0; cycle < ovra::SlotCycleTable::kCycles; ++cycle) {
                if (table.At(slot, cycle) == name) {
                    out << " " << cycle;
                }
            }
            out << "\n";
        }
    }
}

// Records that no dump above spells out yet: their number per map.
void DumpCounts(std::ostream& out, const tFibexDatabase& db)
{
    // Printed last, so the size of every map, including those whose records appear above, can be
    // checked in one line.
    out << "count signals=" << db.signals.size() << " signalsByName=" << db.signalsByName.size()
        << " signalInstances=" << db.signalInstances.size() << " pdus=" << db.pdus.size()
        << " pduInstances=" << db.pduInstances.size() << " frames=" << db.frames.size()
        << " framesByName=" << db.framesByName.size()
        << " pduTriggerings=" << db.pduTriggerings.size()
        << " frameTriggerings=" << db.frameTriggerings.size()
        << " channels=" << db.channels.size() << " controllers=" << db.controllers.size()
        << " inputs=" << db.inputs.size() << " outputs=" << db.outputs.size()
        << " connectors=" << db.connectors.size() << " ecusById=" << db.ecusById.size()
        << " ecusByName=" << db.ecusByName.size() << " ecuList=" << db.ecuList.size()
        << " clustersById=" << db.clustersById.size()
        << " clustersByName=" << db.clustersByName.size() << "\n";
}

}  // namespace

// The section order here fixes the whole text; moving a call or changing any format changes every
// expected dump compared against it.
std::string DumpFibex(uint32_t loadCode, const tFibexDatabase& database)
{
    std::ostringstream out;
    // The load code comes first and the dump is written whatever its value, so a failed load still
    // shows what was read.
    out << "load " << loadCode << "\n"
        << "version " << database.version << "\n";
    DumpUnits(out, database);
    DumpCodings(out, database);
    DumpSignals(out, database);
    DumpPdus(out, database);
    DumpFrames(out, database);
    DumpChannels(out, database);
    DumpSlotTable(out, database);
    DumpEcus(out, database);
    DumpClusters(out, database);
    DumpCounts(out, database);
    return out.str();
}

}  // namespace ovra::test
