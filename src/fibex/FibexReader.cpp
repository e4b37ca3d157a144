/*
 * Drives the load of one FIBEX file into the reader's database. LoadFile parses the XML into
 * `document` and `index` and turns the root's VERSION attribute into a version index. It then
 * calls RunSteps, which runs the reading steps in a fixed order because later steps resolve
 * references into maps filled by earlier ones. ReadFIBEXData empties the database with ClearAll
 * before loading again. parsedOK records whether the last load, from the constructor or from
 * ReadFIBEXData, returned kLoadOk.
 */
#include "fibex/FibexReader.h"

#include "xml/XmlDocumentLoader.h"

#include <QString>

namespace ovra::fibex {

namespace {

constexpr uint32_t kBadPointer = 5;

// Version index of the root element's VERSION attribute, in the order of the checks.
bool VersionIndex(const QString& version, uint32_t& index)
{
    // "1.2.0a" must match exactly and the rest match by prefix, so "3.1.2" gives 3 and "4.0.0"
    // fails with kLoadBadVersion.
    if (version == QLatin1String("1.2.0a")) {
        index = 0;
    } else if (version.startsWith(QLatin1String("2.0."))) {
        index = 1;
    } else if (version.startsWith(QLatin1String("3.0."))) {
        index = 2;
    } else if (version.startsWith(QLatin1String("3.1."))) {
        index = 3;
    } else {
        return false;
    }
    return true;
}

}  // namespace

FibexReader::FibexReader(const std::string& path) : database(tFibexDatabase::Create())
{
    if (!path.empty()) {
        // An empty path leaves parsedOK at 0 and the database empty.
        parsedOK = LoadFile(path) == kLoadOk ? 1 : 0;
    }
}

FibexReader::~FibexReader() = default;

uint8_t FibexReader::IsParsedOK() const
{
    return parsedOK;
}

const char* FibexReader::GetFileName() const
{
    return fileName.c_str();
}

uint32_t FibexReader::LoadFile(const std::string& path)
{
    fileName = path;
    index.Clear();  // it holds elements of the document the load replaces
    const uint32_t loaded = xml::LoadResult(xml::LoadXmlDocument(QString::fromStdString(path), document, index));
    if (loaded != kLoadOk) {
        return loaded;
    }
    uint32_t version = 0;
    // On a bad version the stored version index keeps its earlier value.
    if (!VersionIndex(document.documentElement().attribute(QStringLiteral("VERSION")), version)) {
        return kLoadBadVersion;
    }
    database->version = version;
    return RunSteps();
}

uint32_t FibexReader::RunSteps()
{
    // Only indexes 2 and 3 (3.0.x and 3.1.x) read PDUs; for 1.2.0a and 2.0.x the null entry skips
    // ParsePDUs.
    const bool hasPdus = database->version >= 2;
    using Step = uint32_t (FibexReader::*)();
    const Step steps[] = {
        &FibexReader::ParseUnits,
        &FibexReader::ParseCodings,
        &FibexReader::ParseSignals,
        hasPdus ? &FibexReader::ParsePDUs : nullptr,
        &FibexReader::ParseFrames,
        &FibexReader::ParseChannels,
        &FibexReader::ParseECUs,
        &FibexReader::ParseClusters,
    };
    for (const Step step : steps) {
        if (step == nullptr) {
            continue;
        }
        const uint32_t result = (this->*step)();
        // The first nonzero code ends the load, and the records stored by earlier steps stay in
        // the database.
        if (result != kLoadOk) {
            return result;
        }
    }
    return kLoadOk;
}

void FibexReader::ReadFIBEXData(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    // Without this, the previous file's records would stay beside the new ones.
    ClearAll();
    parsedOK = LoadFile(path) == kLoadOk ? 1 : 0;
}

uint32_t FibexReader::ClearAll()
{
    tFibexDatabase& db = *database;
    db.clustersByName.clear();
    db.ecusByName.clear();
    db.units.clear();
    db.codings.clear();
    db.signals.clear();
    db.signalsByName.clear();
    db.signalInstances.clear();
    db.pdus.clear();
    db.pduInstances.clear();
    db.frames.clear();
    db.framesByName.clear();
    db.pduTriggerings.clear();
    db.frameTriggerings.clear();
    db.channels.clear();
    db.controllers.clear();
    db.inputs.clear();
    db.outputs.clear();
    db.connectors.clear();
    db.ecusById.clear();
    db.ecuList.clear();
    db.clustersById.clear();
    db.frameNameBySlotCycle.Clear();
    return 0;
}

uint32_t FibexReader::GetECUNameByID(std::string id, const char** name) const
{
    if (name == nullptr) {
        return kBadPointer;
    }
    // Only reads: an unknown ID must not leave an empty ECU behind.
    static const std::string kUnknown;
    // The pointer handed back comes either from kUnknown, a static string, or from the stored
    // ECU's name.
    const auto found = database->ecusById.find(id);
    *name = (found == database->ecusById.end() ? kUnknown : found->second.name).c_str();
    return 0;
}

xml::XmlNode FibexReader::FibexRoot() const
{
    return index.Root("fx:FIBEX");
}

}  // namespace ovra::fibex
