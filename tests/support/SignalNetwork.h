#pragma once
// A small FlexRay network of frames, PDUs and signals with their codings, described once and
// written as a FIBEX file or as an ARXML document. Every frame is sent on channel A in its slot;
// the signals of a frame that is not carried belong to no frame.

#include "support/FibexFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra::test {

/// The conversion of a signal: FIBEX the coding's only compu method, AUTOSAR the signal's
/// conversion method. An AUTOSAR method without category is a reference to a method the file
/// lacks.
struct ConversionPlan {
    bool present = false;   // false: no conversion method at all
    std::string category;   // written as it stands, "" included
    bool hasScale = false;  // linear categories: one scale with the coefficients below
    float factor = 1.0f;
    float offset = 0.0f;
    float denominator = 0.0f;  // 0: no denominator
};

ConversionPlan NoConversion();
ConversionPlan Linear(float factor, float offset, float denominator = 0.0f);
ConversionPlan Category(const std::string& category, bool hasScale = false);

struct SignalPlan {
    std::string name;
    uint32_t length = 8;
    uint32_t position = 0;
    bool msbFirst = false;
    ConversionPlan conversion;
    bool isSigned = false;     // FIBEX only: ENCODING SIGNED, else UNSIGNED
    std::string baseDataType;  // FIBEX only: ho:BASE-DATA-TYPE of the coded type, if any
    int32_t updateBit = -1;    // position of its update bit; -1 for none
    bool declared = true;  // false: the placement names a signal the file lacks, which leaves
                           // an empty nameless record (FIBEX: without coding)

    SignalPlan MsbFirst() const;
    SignalPlan Signed() const;
    SignalPlan Converted(const ConversionPlan& by) const;
    SignalPlan BaseDataType(const std::string& type) const;
    SignalPlan UpdateBitAt(uint32_t bit) const;
    SignalPlan Undeclared() const;
};

/// An unsigned Intel signal without conversion.
SignalPlan Signal(const std::string& name, uint32_t length, uint32_t position);

struct FramePlan {
    std::string name;
    uint16_t slot = 1;
    uint8_t baseCycle = 0;
    uint8_t repetition = 1;
    std::vector<std::vector<SignalPlan>> pdus;  // each PDU's signals in order
    bool carried = true;  // false: no ECU sends or receives it (FIBEX), it maps no PDU (AUTOSAR)

    FramePlan NotCarried() const;
};

/// A carried frame sent in every cycle of `slot`.
FramePlan Frame(const std::string& name, uint16_t slot,
                const std::vector<std::vector<SignalPlan>>& pdus);

/// The FIBEX file's parts. A signal named in several places is one signal element (its first
/// description's coding), placed by one instance per place.
FibexParts FibexSignalNetwork(const std::vector<FramePlan>& frames);

/// The ARXML document of the network. The signals of a frame that is not carried are in no
/// frame, so the reader drops them.
std::string ArxmlSignalNetwork(const std::vector<FramePlan>& frames);

}  // namespace ovra::test
