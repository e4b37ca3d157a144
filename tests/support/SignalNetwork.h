#pragma once
// A small FlexRay network of frames, PDUs and signals with their codings, described once and
// given either as a FIBEX file (FibexSignalNetwork) or as records filled into an AUTOSAR
// database (FillAutoSarSignalNetwork). Every frame is sent on channel A in its slot; the
// signals of a frame that is not carried belong to no frame.

#include "autosar/AutoSarDatabase.h"
#include "support/FibexFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra::test {

/// The conversion of a signal: FIBEX the coding's only compu method, AUTOSAR the signal's
/// conversion method.
struct ConversionSpec {
    bool present = false;   // false: no conversion method at all
    std::string category;   // written as it stands, "" included
    bool hasScale = false;  // linear categories: one scale with the coefficients below
    float factor = 1.0f;
    float offset = 0.0f;
    float denominator = 0.0f;  // 0: no denominator
};

ConversionSpec NoConversion();
ConversionSpec Linear(float factor, float offset, float denominator = 0.0f);
ConversionSpec Category(const std::string& category, bool hasScale = false);

struct SignalSpec {
    std::string name;
    uint32_t length = 8;
    uint32_t position = 0;
    bool msbFirst = false;
    ConversionSpec conversion;
    bool isSigned = false;     // FIBEX only: ENCODING SIGNED, else UNSIGNED
    std::string baseDataType;  // FIBEX only: ho:BASE-DATA-TYPE of the coded type, if any
    int32_t updateBit = -1;    // position of its update bit; -1 for none
    bool declared = true;  // false: the placement names a signal the file lacks (FIBEX: an
                           // empty nameless signal without coding; AUTOSAR: an empty record)

    SignalSpec MsbFirst() const;
    SignalSpec Signed() const;
    SignalSpec Converted(const ConversionSpec& by) const;
    SignalSpec BaseDataType(const std::string& type) const;
    SignalSpec UpdateBitAt(uint32_t bit) const;
    SignalSpec Undeclared() const;
};

/// An unsigned Intel signal without conversion.
SignalSpec Signal(const std::string& name, uint32_t length, uint32_t position);

struct FrameSpec {
    std::string name;
    uint16_t slot = 1;
    uint8_t baseCycle = 0;
    uint8_t repetition = 1;
    std::vector<std::vector<SignalSpec>> pdus;  // each PDU's signals in order
    bool carried = true;  // false: no ECU sends or receives it (FIBEX), no frame named (AUTOSAR)

    FrameSpec NotCarried() const;
};

/// A carried frame sent in every cycle of `slot`.
FrameSpec Frame(const std::string& name, uint16_t slot,
                const std::vector<std::vector<SignalSpec>>& pdus);

/// The FIBEX file's parts. A signal named in several places is one signal element (its first
/// description's coding), placed by one instance per place.
FibexParts FibexSignalNetwork(const std::vector<FrameSpec>& frames);

/// Fills the network's records into `db`: conversion methods, signals with their update-bit
/// signals, PDUs, frames and the slot-by-cycle table, as the reading steps leave them.
void FillAutoSarSignalNetwork(ovra::autosar::tAutoSarDatabase& db,
                              const std::vector<FrameSpec>& frames);

}  // namespace ovra::test
