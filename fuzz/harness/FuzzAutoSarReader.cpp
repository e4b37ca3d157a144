// An ARXML file through the safe XML loader and AutoSarReader. Afterwards every reference between
// the records is followed (FollowReferences.h).
//
// One reader re-reads every input (ReadAUTOSARData: emptied, then loaded), so what one file
// leaves behind meets the next one, as when a host reloads.
#include "FuzzHarnesses.h"

#include "autosar/AutoSarReader.h"
#include "harness/FollowReferences.h"
#include "harness/FuzzInputFile.h"

namespace {

using namespace ovra::autosar;
using ovra::fuzz::Follow;
using ovra::fuzz::FollowAll;

size_t FollowReferences(const tAutoSarDatabase& db)
{
    size_t sink = 0;
    for (const auto& [key, method] : db.compuMethods)
        Follow(method.unit, sink);
    for (const auto& [key, port] : db.ports)
        Follow(port.compuMethod, sink);
    for (const auto& [key, systemSignal] : db.systemSignals)
        Follow(systemSignal.port, sink);
    for (const auto& [key, signal] : db.signals) {
        Follow(signal.compuMethod, sink);
        Follow(signal.updateBitSignal, sink);
    }
    for (const auto& [key, pdu] : db.pdus)
        FollowAll(pdu.signals, sink);
    for (const auto& [key, frame] : db.frames)
        FollowAll(frame.pdus, sink);
    for (const auto& [key, ecu] : db.ecus) {
        FollowAll(ecu.controllers, sink);
        FollowAll(ecu.connectors, sink);
    }
    for (const auto& [key, connector] : db.connectors) {
        Follow(connector.controller, sink);
        FollowAll(connector.frameTriggerings, sink);
    }
    for (const auto& [key, triggering] : db.frameTriggerings)
        Follow(triggering.frame, sink);
    for (const auto& [key, triggering] : db.signalTriggerings)
        Follow(triggering.signal, sink);
    for (const auto& [key, triggering] : db.pduTriggerings)
        Follow(triggering.pdu, sink);
    for (const auto& [key, cluster] : db.clusters) {
        FollowAll(cluster.frameTriggerings, sink);
        FollowAll(cluster.signalTriggerings, sink);
        FollowAll(cluster.pduTriggerings, sink);
    }
    return sink;
}

}  // namespace

int FuzzAutoSarReader(const uint8_t* data, size_t size)
{
    static AutoSarReader reader{std::string()};
    reader.ReadAUTOSARData(ovra::fuzz::WriteInputFile("arxml", data, size));
    volatile size_t sink = FollowReferences(*reader.database);
    (void)sink;
    return 0;
}
