/*
 * Drives one ARXML load. The constructor or ReadAUTOSARData calls LoadFile, which parses the file
 * into `document` and `index`, checks the schema release and then runs the reading steps in a
 * fixed order. Each step fills the shared database from maps that earlier steps filled. LoadFile's
 * result sets parsedOK.
 */
#include "autosar/AutoSarReader.h"

#include "xml/XmlDocumentLoader.h"

#include <QString>
#include <QStringList>

namespace ovra::autosar {

namespace {

// The release named by the second part of the document element's xsi:schemaLocation, split at
// every single space; the other parts are not looked at.
uint32_t SchemaVersion(const QDomElement& documentElement)
{
    // Example: "ns schema.xsd" gives parts ns and schema.xsd; with two spaces between them, part
    // one is empty and the release counts as other.
    const QStringList parts =
        documentElement.attribute(QStringLiteral("xsi:schemaLocation"))
            .split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QString schema = parts.size() >= 2 ? parts.at(1) : QString();
    // 4-1- is tested first, so a name containing both substrings counts as 4.1.
    if (schema.contains(QLatin1String("4-1-"))) {
        return AutoSarReader::kVersion41;
    }
    if (schema.contains(QLatin1String("4-2-"))) {
        return AutoSarReader::kVersion42;
    }
    return AutoSarReader::kVersionOther;
}

}  // namespace

AutoSarReader::AutoSarReader(const std::string& path) : database(tAutoSarDatabase::Create())
{
    // An empty path leaves parsedOK false and the database empty.
    if (!path.empty()) {
        parsedOK = LoadFile(path) == kLoadOk;
    }
}

AutoSarReader::~AutoSarReader() = default;

bool AutoSarReader::IsParsedOK() const
{
    return parsedOK;
}

const char* AutoSarReader::GetFileName() const
{
    return fileName.c_str();
}

uint32_t AutoSarReader::LoadFile(const std::string& path)
{
    fileName = path;
    index.Clear();  // it holds elements of the document the load replaces
    const uint32_t loaded = xml::LoadResult(xml::LoadXmlDocument(QString::fromStdString(path), document, index));
    if (loaded != kLoadOk) {
        return loaded;
    }
    database->version = SchemaVersion(document.documentElement());
    // The version is stored even here, but no step runs, so the maps keep their previous contents.
    if (database->version == kVersionOther) {
        return kLoadBadSchema;
    }
    return RunSteps();
}

uint32_t AutoSarReader::RunSteps()
{
    using Step = uint32_t (AutoSarReader::*)();
    // Dependency order: methods look up units, ports look up methods, mappings join ports to
    // system signals, signals read the ports of those system signals, and PDUs, frames, ECUs and
    // clusters build on one another.
    static constexpr Step kSteps[] = {
        &AutoSarReader::ParseUnits,         &AutoSarReader::ParseCompuMethods,
        &AutoSarReader::ParsePorts,         &AutoSarReader::ParseSystemSignals,
        &AutoSarReader::ParseSignalMappings, &AutoSarReader::ParseSignals,
        &AutoSarReader::ParsePDUs,          &AutoSarReader::ParseFrames,
        &AutoSarReader::ParseECUs,          &AutoSarReader::ParseClusters,
    };
    for (const Step step : kSteps) {
        const uint32_t result = (this->*step)();
        // Nothing is rolled back; records stored by earlier steps stay.
        if (result != kLoadOk) {
            return result;
        }
    }
    return kLoadOk;
}

void AutoSarReader::ReadAUTOSARData(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    // Clearing first keeps records of the previous file out of the new load; a failed load sets
    // parsedOK to false.
    ClearAll();
    parsedOK = LoadFile(path) == kLoadOk;
}

uint32_t AutoSarReader::ClearAll()
{
    tAutoSarDatabase& db = *database;
    db.units.clear();
    db.compuMethods.clear();
    db.signals.clear();
    db.pdus.clear();
    db.frames.clear();
    db.systemSignals.clear();
    db.ports.clear();
    db.frameTriggerings.clear();
    db.signalTriggerings.clear();
    db.pduTriggerings.clear();
    db.controllers.clear();
    db.connectors.clear();
    db.ecus.clear();
    db.clusters.clear();
    db.frameNameBySlotCycle.Clear();
    return 0;
}

xml::XmlNode AutoSarReader::Root() const
{
    return index.Root("AUTOSAR");
}

}  // namespace ovra::autosar
