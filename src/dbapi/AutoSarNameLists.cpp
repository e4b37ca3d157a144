// The names of an AUTOSAR database as ";"-separated lists: all clusters, all ECUs, the frames
// of a cluster, the signals of a frame and the frames an ECU sends or receives. Every list
// first empties the host's buffer and counters, whatever the result.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"
#include "dbapi/NameListText.h"

namespace ovra::dbapi {

namespace {

using ovra::autosar::tAutoSarClusterConfig;
using ovra::autosar::tAutoSarConnector;
using ovra::autosar::tAutoSarECUInfo;
using ovra::autosar::tAutoSarFrameInfo;
using ovra::autosar::tAutoSarFrameTriggering;
using ovra::autosar::tAutoSarPDUInfo;
using ovra::autosar::tAutoSarSignalInfo;

// Every key of `map` in key order; 21 at the first name that does not fit.
template <typename Map>
uint8_t ListKeys(const Map& map, NameListText& text)
{
    for (const auto& entry : map) {
        if (!text.Append(entry.first)) {
            return kDbBufferTooSmall;
        }
    }
    return kDbOk;
}

// The name of the frame a triggering sends, or null for a triggering without frame.
const std::string* FrameNameOf(const tAutoSarFrameTriggering* triggering)
{
    return triggering != nullptr && triggering->frame != nullptr ? &triggering->frame->name : nullptr;
}

uint8_t ListClusterFrames(const tAutoSarClusterConfig& cluster, NameListText& text)
{
    for (const tAutoSarFrameTriggering* triggering : cluster.frameTriggerings) {
        const std::string* name = FrameNameOf(triggering);
        if (name != nullptr && !text.Append(*name)) {
            return kDbBufferTooSmall;
        }
    }
    return kDbOk;
}

// A PDU's signals until the first that does not fit; the rest of that PDU is given up.
void ListPduSignals(const tAutoSarPDUInfo& pdu, NameListText& text)
{
    for (const tAutoSarSignalInfo* signal : pdu.signals) {
        if (signal != nullptr && !text.Append(signal->name)) {
            return;
        }
    }
}

void ListFrameSignals(const tAutoSarFrameInfo& frame, NameListText& text, int32_t& total)
{
    for (const tAutoSarPDUInfo* pdu : frame.pdus) {
        if (pdu == nullptr) {
            continue;
        }
        total += pdu->signalCount;
        if (!text.Full()) {
            ListPduSignals(*pdu, text);
        }
    }
}

// A name that does not fit is left out alone; the walk goes on.
void ListEcuFrames(const tAutoSarECUInfo& ecu, uint8_t direction, NameListText& text, int32_t& total)
{
    for (const tAutoSarConnector* connector : ecu.connectors) {
        if (connector == nullptr) {
            continue;
        }
        for (const tAutoSarFrameTriggering* triggering : connector->frameTriggerings) {
            const std::string* name = FrameNameOf(triggering);
            if (name != nullptr && triggering->isTx == direction) {
                ++total;
                text.Append(*name);
            }
        }
    }
}

// The lists that count what they walk end with 14 when a name was left out.
uint8_t Completeness(uint32_t copied, int32_t total)
{
    return static_cast<int32_t>(copied) >= total ? kDbOk : kDbNameNotFound;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;
using ovra::api::Guarded;

extern "C" {

OVRA_API unsigned char OFr_AutoSar_GetAllClusterName(char* buffer, uint32_t size, uint32_t* total,
                                                     uint32_t* copied)
{
    NameListText text(buffer, size, copied);
    const auto* db = OpenAutoSarDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    *total = static_cast<uint32_t>(db->clusters.size());
    return ListKeys(db->clusters, text);
}

OVRA_API unsigned char OFr_AutoSar_GetAllECUName(char* buffer, uint32_t size, uint32_t* total, uint32_t* copied)
{
    NameListText text(buffer, size, copied);
    const auto* db = OpenAutoSarDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    *total = static_cast<uint32_t>(db->ecus.size());
    return ListKeys(db->ecus, text);
}

OVRA_API unsigned char OFr_AutoSar_GetAllFrameName_ByClusterName(const char* clusterName, char* buffer,
                                                                 uint32_t size, uint32_t* total, uint32_t* copied)
{
    return Guarded(kDbCallFailed, [&] {
        NameListText text(buffer, size, copied);
        const auto* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tAutoSarClusterConfig* cluster = FindRecord(db->clusters, clusterName);
        if (cluster == nullptr) {
            return kDbClusterNotFound;
        }
        // One name per triggering: a frame triggered on two channels is listed twice.
        *total = static_cast<uint32_t>(cluster->frameTriggeringCount);
        return ListClusterFrames(*cluster, text);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetAllSignalName_ByFrameName(const char* frameName, char* buffer, uint32_t size,
                                                                int32_t* total, uint32_t* copied)
{
    return Guarded(kDbCallFailed, [&] {
        NameListText text(buffer, size, copied);
        *total = 0;
        const auto* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tAutoSarFrameInfo* frame = FindRecord(db->frames, frameName);
        if (frame == nullptr) {
            return kDbNameNotFound;
        }
        ListFrameSignals(*frame, text, *total);
        return Completeness(*copied, *total);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetAllFrameName_ByECUName(const char* ecuName, char* buffer, uint32_t size,
                                                             int32_t* total, uint32_t* copied,
                                                             unsigned char direction)
{
    return Guarded(kDbCallFailed, [&] {
        NameListText text(buffer, size, copied);
        *total = 0;
        const auto* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tAutoSarECUInfo* ecu = FindRecord(db->ecus, ecuName);
        if (ecu == nullptr) {
            return kDbNameNotFound;
        }
        ListEcuFrames(*ecu, direction, text, *total);
        return Completeness(*copied, *total);
    });
}

}  // extern "C"
