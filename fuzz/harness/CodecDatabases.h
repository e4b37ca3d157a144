#pragma once
// One open FIBEX and one open AUTOSAR database, each with a single frame that carries a single
// signal "S" and its update bit "S_UB", for driving the exported decode and encode functions.
// Both are opened once per process from empty files; each input then places and codes the
// signal anew. An encode reads the records themselves; a decode reads the index an open builds
// from them, which is built again only for inputs that decode: it costs a walk over the whole
// slot-by-cycle table, far more than the rest of an input.

#include <cstdint>

namespace ovra::fuzz {

/// The conversion method of the signal: FIBEX the coding's only method, AUTOSAR the signal's.
enum class Method : uint8_t {
    None,
    Linear,            // with one scale
    LinearNoScale,
    Identical,         // with one scale
    IdenticalNoScale,
    TextTable,
    Other,             // a category neither reads as linear nor as a text table
    EmptyCategory,     // AUTOSAR: the placeholder a dangling reference leaves
};
constexpr uint8_t kMethodCount = 8;

struct SignalPlacement {
    uint16_t position = 0;
    uint16_t length = 0;
    bool msbFirst = false;
    bool isSigned = false;  // FIBEX only: AUTOSAR fields are unsigned
    uint16_t fibexTypeCode = 0;  // FIBEX only: 10 and 11 are float types
    Method method = Method::None;
    float factor = 1.0f;
    float offset = 0.0f;
    float denominator = 0.0f;
    uint16_t updateBitPosition = 0;
};

constexpr const char* kSignalName = "S";
constexpr const char* kUpdateBitName = "S_UB";
/// The slot the frame is sent in, in every cycle.
constexpr uint16_t kFrameSlot = 5;

/// Opens the database of the kind when it is not open, and gives its signal this placement;
/// with `forDecode`, indexes the database for decoding (unless it is indexed with this placement
/// already). False when the database does not open.
bool PlaceFibexSignal(const SignalPlacement& placement, bool forDecode);
bool PlaceAutoSarSignal(const SignalPlacement& placement, bool forDecode);

}  // namespace ovra::fuzz
