#pragma once
// Builds ARXML files for tests: packages of element fragments inside an AUTOSAR document with a
// chosen schema location, written into a FibexFixture's temporary directory and loaded.

#include "autosar/AutoSarReader.h"
#include "support/FibexFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ovra::test {

constexpr const char* kSchema42 =
    "http://autosar.org/schema/r4.0 AUTOSAR_4-2-2.xsd";
constexpr const char* kSchema41 =
    "http://autosar.org/schema/r4.0 AUTOSAR_4-1-3.xsd";

/// An AR-PACKAGE named `name`: `elements` inside ELEMENTS (left out when empty) and the
/// packages of `subPackages` inside AR-PACKAGES (left out when empty).
std::string ArxmlPackage(const std::string& name, const std::string& elements,
                         const std::vector<std::string>& subPackages = {});

/// A whole document: the AUTOSAR root with xsi:schemaLocation `schemaLocation` and `packages`
/// inside its AR-PACKAGES.
std::string ArxmlDocument(const std::string& schemaLocation,
                          const std::vector<std::string>& packages);

struct LoadedAutoSar {
    uint32_t code = 0;  // the result of LoadFile
    std::unique_ptr<ovra::autosar::AutoSarReader> reader;

    ovra::autosar::tAutoSarDatabase& db() const { return *reader->database; }
};

/// Loads `path`; expects the pointer audit (AutoSarPointerAudit.h) to pass, whatever the code.
LoadedAutoSar LoadArxmlFile(const std::string& path);
/// Writes `document` to a temporary file and loads it.
LoadedAutoSar LoadArxml(const std::string& document);

}  // namespace ovra::test
