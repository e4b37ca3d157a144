#pragma once
// Builds FIBEX files for tests: XML fragments go into the containers of a minimal FIBEX
// skeleton that loads, written into a temporary directory that lives as long as the fixture.

#include <QTemporaryDir>

#include <optional>
#include <string>

namespace ovra::test {

/// Fragments placed inside their container elements. A container set to std::nullopt is left
/// out of the file; an empty fragment gives an empty container.
struct FibexParts {
    std::string version = "3.1.0";
    std::optional<std::string> units = std::string();     // in ho:UNIT-SPEC/ho:UNITS
    std::optional<std::string> codings = std::string();   // in fx:CODINGS
    std::optional<std::string> signals = std::string();   // in fx:ELEMENTS/fx:SIGNALS
    std::optional<std::string> pdus = std::string();      // in fx:ELEMENTS/fx:PDUS
    std::optional<std::string> frames = std::string();    // in fx:ELEMENTS/fx:FRAMES
    std::optional<std::string> channels = std::string();  // in fx:ELEMENTS/fx:CHANNELS
    std::optional<std::string> ecus = std::string();      // in fx:ELEMENTS/fx:ECUS
    std::optional<std::string> clusters = std::string();  // in fx:ELEMENTS/fx:CLUSTERS
};

/// The whole document text of `parts`.
std::string FibexDocument(const FibexParts& parts);

class FibexFixture {
public:
    FibexFixture();

    /// Writes `content` as the file `name` in the fixture's directory; returns its path.
    std::string WriteFile(const std::string& name, const std::string& content);
    /// Writes FibexDocument(parts) as `name`; returns its path.
    std::string WriteFibex(const FibexParts& parts, const std::string& name = "test.xml");
    /// A path in the fixture's directory where no file exists.
    std::string MissingPath() const;

private:
    QTemporaryDir dir_;
};

}  // namespace ovra::test
