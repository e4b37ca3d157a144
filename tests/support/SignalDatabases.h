#pragma once
// Opens a SignalNetwork as the process's FIBEX or AUTOSAR database through the exported open
// functions, and closes both again.

#include "OvraCommLib.h"
#include "support/FibexFixture.h"
#include "support/SignalNetwork.h"

#include <cstdint>
#include <vector>

namespace ovra::test {

/// Writes the network as a FIBEX file into `files` and opens it; the open's result.
uint8_t OpenFibexNetwork(FibexFixture& files, const std::vector<FrameSpec>& frames);

/// Opens an ARXML file without elements and fills the network into the database it opened;
/// the open's result (nothing is filled unless it is 0).
uint8_t OpenAutoSarNetwork(FibexFixture& files, const std::vector<FrameSpec>& frames);

/// One kind of database as the tests drive it: its open of a network and its two coding
/// functions.
struct DatabaseKind {
    const char* name;
    uint8_t (*open)(FibexFixture&, const std::vector<FrameSpec>&);
    unsigned char (*decode)(const tFrRxHeader*, const unsigned char*, const char*, float*);
    unsigned char (*encode)(const char*, float, unsigned char*, unsigned char);
};

extern const DatabaseKind kFibexKind;
extern const DatabaseKind kAutoSarKind;

/// A received frame's header naming slot, cycle and payload length in 16-bit words.
tFrRxHeader ReceivedHeader(uint16_t slot, uint8_t cycle, uint8_t words);

/// Closes the databases of both kinds and empties the four frame-name maps.
void CloseDatabases();

}  // namespace ovra::test
