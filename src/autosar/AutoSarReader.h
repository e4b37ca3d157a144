#pragma once
// Loads one ARXML file (release 4.1 or 4.2) into one tAutoSarDatabase. The database API creates
// a reader per opened file, checks IsParsedOK and then reads `database` directly; the reader is
// used from one thread at a time.

#include "autosar/AutoSarDatabase.h"
#include "xml/XmlDocumentLoader.h"
#include "xml/XmlIndex.h"

#include <QDomDocument>

#include <cstdint>
#include <memory>
#include <string>

namespace ovra::autosar {

class AutoSarReader {
public:
    // LoadFile results; a failing reading step returns its own code instead.
    static constexpr uint32_t kLoadOk = xml::kLoadOk;
    static constexpr uint32_t kLoadCannotOpen = xml::kLoadCannotOpen;
    static constexpr uint32_t kLoadNotXml = xml::kLoadNotXml;
    static constexpr uint32_t kLoadBadSchema = 7;
    // A step's code for an element that lacks its SHORT-NAME (or a method its CATEGORY).
    static constexpr uint32_t kStepMissingName = 2;

    static constexpr uint32_t kVersion41 = 0;
    static constexpr uint32_t kVersion42 = 1;
    static constexpr uint32_t kVersionOther = 255;

    /// A non-empty path is loaded at once; IsParsedOK tells whether that load succeeded.
    explicit AutoSarReader(const std::string& path);
    ~AutoSarReader();
    AutoSarReader(const AutoSarReader&) = delete;
    AutoSarReader& operator=(const AutoSarReader&) = delete;

    bool IsParsedOK() const;
    /// The path last given to LoadFile; valid while the reader lives.
    const char* GetFileName() const;
    /// Opens, parses and schema-checks the file, then runs the ten reading steps in order; the
    /// first failing step ends the load with its code and keeps what was stored before it.
    uint32_t LoadFile(const std::string& path);
    /// Empties the database and loads `path` again; an empty path does nothing.
    void ReadAUTOSARData(const std::string& path);
    /// Empties every map and the slot-by-cycle table; the version stays.
    uint32_t ClearAll();

    // Reading steps, run by LoadFile in this order; each returns 0 or its own code.
    uint32_t ParseUnits();
    uint32_t ParseCompuMethods();
    uint32_t ParsePorts();
    uint32_t ParseSystemSignals();
    uint32_t ParseSignalMappings();
    uint32_t ParseSignals();
    uint32_t ParsePDUs();
    uint32_t ParseFrames();
    uint32_t ParseECUs();
    uint32_t ParseClusters();

    /// Owned; created with the reader, destroyed with it.
    const std::unique_ptr<tAutoSarDatabase> database;

private:
    /// The document's first child element named "AUTOSAR" (null when there is none): where the
    /// package rule starts.
    xml::XmlNode Root() const;
    uint32_t RunSteps();

    std::string fileName;
    QDomDocument document;  // kept until the reader is destroyed
    // The steps read `document` through this index; declared after it, so released before it.
    xml::XmlIndex index;
    bool parsedOK = false;
};

}  // namespace ovra::autosar
