#pragma once
// Loads one FIBEX file into one tFibexDatabase. The database API creates a reader per opened
// file, checks IsParsedOK and then reads `database` directly; the reader is used from one thread
// at a time.

#include "fibex/FibexDatabase.h"
#include "xml/XmlDocumentLoader.h"
#include "xml/XmlIndex.h"

#include <QDomDocument>

#include <cstdint>
#include <memory>
#include <string>

namespace ovra::fibex {

class FibexReader {
public:
    // LoadFile results; a failing reading step returns its own code instead.
    static constexpr uint32_t kLoadOk = xml::kLoadOk;
    static constexpr uint32_t kLoadCannotOpen = xml::kLoadCannotOpen;
    static constexpr uint32_t kLoadNotXml = xml::kLoadNotXml;
    static constexpr uint32_t kLoadBadVersion = 7;

    /// A non-empty path is loaded at once; IsParsedOK tells whether that load succeeded.
    explicit FibexReader(const std::string& path);
    ~FibexReader();
    FibexReader(const FibexReader&) = delete;
    FibexReader& operator=(const FibexReader&) = delete;

    uint8_t IsParsedOK() const;
    /// The path last given to LoadFile; valid while the reader lives.
    const char* GetFileName() const;
    /// Opens, parses and version-checks the file, then runs the reading steps in order; the
    /// first failing step ends the load with its code and keeps what was stored before it.
    uint32_t LoadFile(const std::string& path);
    /// Empties the database and loads `path` again; an empty path does nothing.
    void ReadFIBEXData(const std::string& path);
    /// Empties every map, the ECU list and the slot-by-cycle table; the version stays.
    uint32_t ClearAll();
    /// Points `name` at the stored name of the ECU with that ID ("" when no ECU has it);
    /// 5 for a null `name`.
    uint32_t GetECUNameByID(std::string id, const char** name) const;

    // Reading steps, run by LoadFile in this order; each returns 0 or its own code.
    uint32_t ParseUnits();
    uint32_t ParseCodings();
    uint32_t ParseSignals();
    uint32_t ParsePDUs();  // only for files of version index 2 or more
    uint32_t ParseFrames();
    uint32_t ParseChannels();
    uint32_t ParseECUs();
    uint32_t ParseClusters();

    /// Owned; created with the reader, destroyed with it.
    const std::unique_ptr<tFibexDatabase> database;

private:
    /// The document's first child element named "fx:FIBEX" (null when there is none): where
    /// every reading step starts.
    xml::XmlNode FibexRoot() const;
    uint32_t RunSteps();

    std::string fileName;
    QDomDocument document;  // kept until the reader is destroyed
    // The steps read `document` through this index; declared after it, so released before it.
    xml::XmlIndex index;
    uint8_t parsedOK = 0;
};

}  // namespace ovra::fibex
