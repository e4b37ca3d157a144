/*
 * Prints the definition half of the AUTOSAR dump, one line per record in map key order: units,
 * conversion methods followed by their scale lines, ports and system signals. Each pointer field
 * prints through KeyOf against the map it should point into. So a reference reads as the target's
 * key rather than an address.
 */
#include "support/AutoSarDump.h"
#include "support/FibexDumpFormat.h"

namespace ovra::test::dump {

using namespace ovra::autosar;

namespace {

void DumpUnits(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, unit] : db.units) {
        out << "unit '" << key << "' name='" << unit.name << "' desc='" << unit.desc
            << "' display='" << unit.displayName << "'\n";
    }
}

// One indented line per scale, printed under the method line that owns it.
void DumpScale(std::ostream& out, const tAutoSarCompuScale& scale)
{
    out << "  scale factor=" << Number(scale.factor) << " offset=" << Number(scale.offset)
        << " denominator=" << Number(scale.denominator) << " limits=" << scale.lowerLimit << ".."
        << scale.upperLimit << " text='" << scale.text << "'\n";
}

void DumpCompuMethods(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, method] : db.compuMethods) {
        out << "method '" << key << "' name='" << method.name << "' desc='" << method.desc
            << "' category='" << method.category << "' unit=" << KeyOf(db.units, method.unit)
            << " scales=" << method.compuScales.size() << "/" << method.compuScaleCount << "\n";
        for (const tAutoSarCompuScale& scale : method.compuScales) {
            DumpScale(out, scale);
        }
    }
}

void DumpPorts(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, port] : db.ports) {
        out << "port '" << key << "' name='" << port.name << "' desc='" << port.desc
            << "' method=" << KeyOf(db.compuMethods, port.compuMethod) << "\n";
    }
}

void DumpSystemSignals(std::ostream& out, const tAutoSarDatabase& db)
{
    for (const auto& [key, signal] : db.systemSignals) {
        out << "systemSignal '" << key << "' name='" << signal.name << "' desc='" << signal.desc
            << "' port=" << KeyOf(db.ports, signal.port) << "\n";
    }
}

}  // namespace

void DumpAutoSarDefinitions(std::ostream& out, const tAutoSarDatabase& db)
{
    DumpUnits(out, db);
    DumpCompuMethods(out, db);
    DumpPorts(out, db);
    DumpSystemSignals(out, db);
}

}  // namespace ovra::test::dump
