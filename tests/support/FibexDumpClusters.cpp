/*
 * Writes each cluster twice, once from the map by ID and once from the map by name, through one
 * shared field writer. The two views can then be compared line by line. The caller writes the
 * prefix and key, and DumpCluster goes on with the same line.
 */
#include "support/FibexDumpClusters.h"

#include "support/FibexDumpFormat.h"

namespace ovra::test {

using namespace ovra::fibex;
using dump::KeysOf;

namespace {

void DumpCluster(std::ostream& out, const tFibexDatabase& db, const tClusterConfig& c)
{
    // Starts with a space because the caller has already written the prefix and quoted key. The
    // FlexRay timing parameters go on three indented continuation lines. Channels print as keys in
    // db.channels with the stored count.
    out << " name='" << c.name << "' desc='" << c.desc << "' protocol='" << c.protocol
        << "' speed=" << c.speed << " highLowBitOrder=" << int(c.isHighLowBitOrder)
        << " policy='" << c.bitCountingPolicy << "' bitCounting=" << c.bitCounting
        << " medium='" << c.medium
        << "' channels=" << KeysOf(db.channels, c.channels, c.channelCount)
        << " ni=" << c.niExtension << " applicationProtocol='" << c.applicationProtocol
        << "' j1939=" << c.isJ1939 << "\n"
        << "  maxFrameLength=" << c.maxFrameLength << " coldStartAttempts=" << c.coldStartAttempts
        << " actionPointOffset=" << c.actionPointOffset
        << " dynamicSlotIdlePhase=" << c.dynamicSlotIdlePhase << " minislot=" << c.minislot
        << " minislotActionPointOffset=" << c.minislotActionPointOffset << " nIT=" << c.nIT
        << " staticSlot=" << c.staticSlot << " symbolWindow=" << c.symbolWindow
        << " tSSTransmitter=" << c.tSSTransmitter << "\n"
        << "  wakeUpSymbolRx=" << c.wakeUpSymbolRxIdle << "/" << c.wakeUpSymbolRxLow << "/"
        << c.wakeUpSymbolRxWindow << " wakeUpSymbolTx=" << c.wakeUpSymbolTxIdle << "/"
        << c.wakeUpSymbolTxLow << " listenNoise=" << c.listenNoise
        << " macroPerCycle=" << c.macroPerCycle << " macrotick=" << c.macrotick
        << " maxInitializationError=" << c.maxInitializationError
        << " maxWithoutClockCorrection=" << c.maxWithoutClockCorrectionFatal << "/"
        << c.maxWithoutClockCorrectionPassive << "\n"
        << "  networkManagementVectorLength=" << c.networkManagementVectorLength
        << " numberOfMinislots=" << c.numberOfMinislots
        << " numberOfStaticSlots=" << c.numberOfStaticSlots
        << " offsetCorrectionStart=" << c.offsetCorrectionStart
        << " payloadLengthStatic=" << c.payloadLengthStatic << " syncNodeMax=" << c.syncNodeMax
        << " casRxLowMax=" << c.casRxLowMax << " cycle=" << c.cycle
        << " clusterDriftDamping=" << c.clusterDriftDamping << "\n";
}

}  // namespace

void DumpClusters(std::ostream& out, const tFibexDatabase& db)
{
    for (const auto& [id, cluster] : db.clustersById) {
        out << "cluster '" << id << "'";
        DumpCluster(out, db, cluster);
    }
    // By-name entries print the full record again rather than a key, because DumpCluster receives
    // the record itself.
    for (const auto& [name, cluster] : db.clustersByName) {
        out << "clusterByName '" << name << "'";
        DumpCluster(out, db, cluster);
    }
}

}  // namespace ovra::test
