#pragma once
// Loads a FIBEX file, or a document built from fragments, into a fresh reader for tests.

#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ovra::test {

struct LoadedFibex {
    uint32_t code = 0;  // the result of LoadFile
    std::unique_ptr<ovra::fibex::FibexReader> reader;

    ovra::fibex::tFibexDatabase& db() const { return *reader->database; }
};

LoadedFibex LoadFibexFile(const std::string& path);
/// Writes the document of `parts` to a temporary file and loads it.
LoadedFibex LoadFibex(const FibexParts& parts);
/// Path of a file in tests/fixtures.
std::string FixturePath(const std::string& name);

}  // namespace ovra::test
