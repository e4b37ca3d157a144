#pragma once
// A loaded ARXML file: string-keyed maps of records (AutoSarRecords.h) and the slot-by-cycle
// frame-name table. Pointers between records point into the map nodes, which never move: a
// record is replaced only by assignment in its node. Records are erased at one point only, when
// the frame step drops the signals and PDUs that no frame carries, and it clears every pointer
// to them first.
//
// The records point into the database's own maps, so it exists only on the heap (Create) and is
// never copied.

#include "autosar/AutoSarRecords.h"
#include "fibex/SlotCycleTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ovra::autosar {

struct tAutoSarDatabase {
    static std::unique_ptr<tAutoSarDatabase> Create();

    tAutoSarDatabase(const tAutoSarDatabase&) = delete;
    tAutoSarDatabase& operator=(const tAutoSarDatabase&) = delete;
    ~tAutoSarDatabase() = default;

    std::map<std::string, tAutoSarUnitInfo> units;               // SHORT-NAME
    std::map<std::string, tAutoSarCompuMethodInfo> compuMethods;  // SHORT-NAME
    std::map<std::string, tAutoSarSignalInfo> signals;  // SHORT-NAME; pseudo-signals: + "_UB"
    std::map<std::string, tAutoSarPDUInfo> pdus;                  // SHORT-NAME
    std::map<std::string, tAutoSarFrameInfo> frames;              // SHORT-NAME
    std::map<std::string, tAutoSarSystemSignal> systemSignals;    // SHORT-NAME
    std::map<std::string, tAutoSarRPort> ports;                   // SHORT-NAME
    std::map<std::string, tAutoSarFrameTriggering> frameTriggerings;    // "cluster/channel/name"
    std::map<std::string, tAutoSarSignalTriggering> signalTriggerings;  // "cluster/channel/name"
    std::map<std::string, tAutoSarPDUTriggering> pduTriggerings;        // "cluster/channel/name"
    std::map<std::string, tAutoSarController> controllers;  // "ECU/controller"
    std::map<std::string, tAutoSarConnector> connectors;    // "ECU/connector"
    std::map<std::string, tAutoSarECUInfo> ecus;            // SHORT-NAME
    std::map<std::string, tAutoSarClusterConfig> clusters;  // SHORT-NAME
    ovra::SlotCycleTable frameNameBySlotCycle;
    uint32_t version{};  // 0 release 4.1, 1 release 4.2, 255 other

private:
    tAutoSarDatabase() = default;
};

}  // namespace ovra::autosar
