#include "support/FibexDump.h"

#include "support/FibexDumpClusters.h"
#include "support/FibexDumpEcus.h"
#include "support/FibexDumpFormat.h"

#include <sstream>

namespace ovra::test {

using namespace ovra::fibex;

namespace {

using dump::KeyOf;
using dump::Number;

void DumpUnits(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, unit] : db.units) {
        out << "unit '" << id << "' name='" << unit.name << "' desc='" << unit.desc
            << "' display='" << unit.displayName << "'\n";
    }
}

void DumpScale(std::ostream& out, const tCompuScale& scale)
{
    out << "    scale factor=" << Number(scale.factor) << " offset=" << Number(scale.offset)
        << " denominator=" << Number(scale.denominator) << " limits=" << scale.lowerLimit << ".."
        << scale.upperLimit << " float=" << Number(scale.lowerLimitFloat) << ".."
        << Number(scale.upperLimitFloat) << " text='" << scale.text << "'\n";
}

void DumpMethod(std::ostream& out, const tFibexDatabase& db, const tCompuMethod& method)
{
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
        out << "coding '" << id << "' name='" << coding.name << "' desc='" << coding.desc
            << "' base='" << coding.baseDataType << "' category='" << coding.category
            << "' encoding='" << coding.encoding << "' type=" << coding.typeCode
            << " bits=" << coding.bitLength << " signed=" << int(coding.isSigned)
            << " methods=" << coding.compuMethods.size() << "/" << coding.compuMethodCount
            << "\n";
        for (const tCompuMethod& method : coding.compuMethods) {
            DumpMethod(out, db, method);
        }
    }
}

// Records that no dump above spells out yet: their number per map.
void DumpCounts(std::ostream& out, const tFibexDatabase& db)
{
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

std::string DumpFibex(uint32_t loadCode, const tFibexDatabase& database)
{
    std::ostringstream out;
    out << "load " << loadCode << "\n"
        << "version " << database.version << "\n";
    DumpUnits(out, database);
    DumpCodings(out, database);
    DumpEcus(out, database);
    DumpClusters(out, database);
    DumpCounts(out, database);
    return out.str();
}

}  // namespace ovra::test
