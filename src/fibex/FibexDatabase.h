#pragma once
// A loaded FIBEX file: string-keyed maps of records (FibexRecords.h) and the slot-by-cycle
// frame-name table. Pointers between records point into the map nodes, which never move; a
// reference to a key not yet stored inserts an empty record (std::map::operator[]), which the
// element with that key fills later. No record is erased while the database lives.
//
// The records point into the database's own maps, so it exists only on the heap (Create) and is
// never copied.

#include "fibex/FibexRecords.h"
#include "fibex/SlotCycleTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ovra::fibex {

struct tFibexDatabase {
    static std::unique_ptr<tFibexDatabase> Create();

    tFibexDatabase(const tFibexDatabase&) = delete;
    tFibexDatabase& operator=(const tFibexDatabase&) = delete;
    ~tFibexDatabase() = default;

    std::map<std::string, tClusterConfig> clustersByName;  // SHORT-NAME
    std::map<std::string, tECUInfo> ecusByName;            // SHORT-NAME
    std::map<std::string, tUnitInfo> units;                // ID
    std::map<std::string, tCodingInfo> codings;            // ID
    std::map<std::string, tSignalInfo> signals;            // ID; pseudo-signals: signal ref + "_UB"
    std::map<std::string, tSignalInfo*> signalsByName;     // SHORT-NAME, into `signals`
    std::map<std::string, tSignalInstance> signalInstances;  // ID
    std::map<std::string, tPDUInfo> pdus;                    // ID
    std::map<std::string, tPDUInstance> pduInstances;        // ID
    std::map<std::string, tFrameInfo> frames;                // ID
    std::map<std::string, tFrameInfo*> framesByName;         // SHORT-NAME, into `frames`
    std::map<std::string, tPDUTriggering> pduTriggerings;    // ID
    std::map<std::string, tFrameTriggering> frameTriggerings;  // ID
    std::map<std::string, tChannelInfo> channels;              // ID
    std::map<std::string, tController> controllers;            // ID
    std::map<std::string, tInputOutput> inputs;                // ID
    std::map<std::string, tInputOutput> outputs;               // ID
    std::map<std::string, tConnector> connectors;              // ID
    std::map<std::string, tECUInfo> ecusById;                  // ID
    std::vector<std::pair<std::string, tECUInfo>> ecuList;     // (ID, copy), file order
    std::map<std::string, tClusterConfig> clustersById;        // ID
    ovra::SlotCycleTable frameNameBySlotCycle;
    uint32_t version{};  // 0 "1.2.0a", 1 "2.0.", 2 "3.0.", 3 "3.1."

private:
    tFibexDatabase() = default;
};

}  // namespace ovra::fibex
