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
uint8_t OpenFibexNetwork(FibexFixture& files, const std::vector<FramePlan>& frames);

/// Writes the network as an ARXML file into `files` and opens it; the open's result.
uint8_t OpenAutoSarNetwork(FibexFixture& files, const std::vector<FramePlan>& frames);

/// Indexes the open AUTOSAR database's signals again, as its open indexes what it loaded: for
/// tests that change its records.
void ReindexAutoSarDatabase();

/// One kind of database as the tests drive it: its open of a network and its two coding
/// functions.
struct DatabaseKind {
    const char* name;
    uint8_t (*open)(FibexFixture&, const std::vector<FramePlan>&);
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
