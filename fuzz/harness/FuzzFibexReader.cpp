// A FIBEX file through the safe XML loader and FibexReader. Afterwards every reference between
// the records is followed (FollowReferences.h).
//
// One reader re-reads every input (ReadFIBEXData: emptied, then loaded), so what one file leaves
// behind meets the next one, as when a host reloads.
#include "FuzzHarnesses.h"

#include "fibex/FibexReader.h"
#include "harness/FollowReferences.h"
#include "harness/FuzzInputFile.h"

namespace {

using namespace ovra::fibex;
using ovra::fuzz::Follow;
using ovra::fuzz::FollowAll;

// Visits every pointer field of each record kind in the FIBEX database; the returned sum of record
// sizes and first bytes exists only so that every pointed-to record is actually read.
size_t FollowReferences(const tFibexDatabase& db)
{
    size_t sink = 0;
    // A coding holds a list of methods, each carrying its own unit pointer.
    for (const auto& [id, coding] : db.codings)
        for (const tCompuMethod& method : coding.compuMethods)
            Follow(method.unit, sink);
    for (const auto& [id, signal] : db.signals) {
        Follow(signal.coding, sink);
        Follow(signal.txFrame, sink);
        Follow(signal.rxFrame, sink);
    }
    // The by-name indexes map names straight to record pointers, so each entry is followed as it
    // stands.
    for (const auto& [name, signal] : db.signalsByName)
        Follow(signal, sink);
    for (const auto& [id, instance] : db.signalInstances) {
        Follow(instance.signal, sink);
        Follow(instance.updateBitSignal, sink);
    }
    for (const auto& [id, pdu] : db.pdus)
        FollowAll(pdu.signalInstances, sink);
    for (const auto& [id, instance] : db.pduInstances)
        Follow(instance.pdu, sink);
    for (const auto& [id, frame] : db.frames)
        FollowAll(frame.pduInstances, sink);
    for (const auto& [name, frame] : db.framesByName)
        Follow(frame, sink);
    for (const auto& [id, triggering] : db.pduTriggerings)
        Follow(triggering.pdu, sink);
    for (const auto& [id, triggering] : db.frameTriggerings)
        Follow(triggering.frame, sink);
    for (const auto& [id, channel] : db.channels) {
        FollowAll(channel.pduTriggerings, sink);
        FollowAll(channel.frameTriggerings, sink);
    }
    // Inputs and outputs are walked by one loop, which needs both containers to share one type for
    // the initializer list to deduce.
    for (const auto* ports : {&db.inputs, &db.outputs})
        for (const auto& [id, port] : *ports)
            Follow(port.frameTriggering, sink);
    for (const auto& [id, connector] : db.connectors) {
        Follow(connector.channel, sink);
        Follow(connector.controller, sink);
        FollowAll(connector.inputs, sink);
        FollowAll(connector.outputs, sink);
    }
    // The same holds for the two ECU indexes; ecuList is walked separately.
    for (const auto* ecus : {&db.ecusByName, &db.ecusById}) {
        for (const auto& [key, ecu] : *ecus) {
            FollowAll(ecu.controllers, sink);
            FollowAll(ecu.connectors, sink);
        }
    }
    for (const auto& [id, ecu] : db.ecuList) {
        FollowAll(ecu.controllers, sink);
        FollowAll(ecu.connectors, sink);
    }
    for (const auto* clusters : {&db.clustersByName, &db.clustersById})
        for (const auto& [key, cluster] : *clusters)
            FollowAll(cluster.channels, sink);
    return sink;
}

}  // namespace

int FuzzFibexReader(const uint8_t* data, size_t size)
{
    // Static, so one reader and its database persist across every input; the dereference of
    // reader.database below requires it to be set once ReadFIBEXData returns.
    static FibexReader reader{std::string()};
    reader.ReadFIBEXData(ovra::fuzz::WriteInputFile("fibex", data, size));
    // Storing into a volatile keeps the sum, and with it every read made by Follow, from being
    // optimized away.
    volatile size_t sink = FollowReferences(*reader.database);
    (void)sink;
    return 0;
}
