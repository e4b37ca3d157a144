#pragma once
// A file that holds the current fuzz input, for readers that take a path. One per process and
// kind, in a temporary folder that goes when the process ends.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ovra::fuzz {

/// Writes `data` as the file for `kind` (replacing the last input) and returns its path.
std::string WriteInputFile(const char* kind, const uint8_t* data, size_t size);

}  // namespace ovra::fuzz
