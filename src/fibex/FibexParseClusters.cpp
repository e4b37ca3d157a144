// Reading step: clusters with their general data, channels, the 30 FlexRay parameters and the
// NI-XNET extension; each complete cluster is stored by ID and by name.

#include "fibex/FibexElements.h"
#include "fibex/FibexNiXnet.h"
#include "fibex/FibexReader.h"
#include "xml/StringHelpers.h"

#include <cmath>
#include <limits>

namespace ovra::fibex {

namespace {

constexpr uint32_t kClustersRead = 0;
// No CLUSTERS element, or a cluster without name, protocol or channel references.
constexpr uint32_t kClusterIncomplete = 2;
constexpr uint32_t kFlexRayWithoutWakeUp = 5;

// FlexRay cluster parameters read as plain unsigned decimals (0 when absent).
struct ClusterUInt {
    const char* path;
    uint32_t tClusterConfig::*field;
};

// Directly under the cluster, before the wake-up values.
constexpr ClusterUInt kTimingParameters[] = {
    {"fx:MAX-FRAME-LENGTH", &tClusterConfig::maxFrameLength},
    {"flexray:COLD-START-ATTEMPTS", &tClusterConfig::coldStartAttempts},
    {"flexray:ACTION-POINT-OFFSET", &tClusterConfig::actionPointOffset},
    {"flexray:DYNAMIC-SLOT-IDLE-PHASE", &tClusterConfig::dynamicSlotIdlePhase},
    {"flexray:MINISLOT", &tClusterConfig::minislot},
    {"flexray:MINISLOT-ACTION-POINT-OFFSET", &tClusterConfig::minislotActionPointOffset},
    {"flexray:N-I-T", &tClusterConfig::nIT},
    {"flexray:STATIC-SLOT", &tClusterConfig::staticSlot},
    {"flexray:SYMBOL-WINDOW", &tClusterConfig::symbolWindow},
    {"flexray:T-S-S-TRANSMITTER", &tClusterConfig::tSSTransmitter},
};

// Under the cluster's flexray:WAKE-UP element.
constexpr ClusterUInt kWakeUpParameters[] = {
    {"flexray:WAKE-UP-SYMBOL-RX-IDLE", &tClusterConfig::wakeUpSymbolRxIdle},
    {"flexray:WAKE-UP-SYMBOL-RX-LOW", &tClusterConfig::wakeUpSymbolRxLow},
    {"flexray:WAKE-UP-SYMBOL-RX-WINDOW", &tClusterConfig::wakeUpSymbolRxWindow},
    {"flexray:WAKE-UP-SYMBOL-TX-IDLE", &tClusterConfig::wakeUpSymbolTxIdle},
    {"flexray:WAKE-UP-SYMBOL-TX-LOW", &tClusterConfig::wakeUpSymbolTxLow},
};

// Directly under the cluster, after the wake-up values.
constexpr ClusterUInt kCycleParameters[] = {
    {"flexray:LISTEN-NOISE", &tClusterConfig::listenNoise},
    {"flexray:MACRO-PER-CYCLE", &tClusterConfig::macroPerCycle},
    {"flexray:MACROTICK", &tClusterConfig::macrotick},
    {"flexray:MAX-INITIALIZATION-ERROR", &tClusterConfig::maxInitializationError},
    {"flexray:MAX-WITHOUT-CLOCK-CORRECTION-FATAL", &tClusterConfig::maxWithoutClockCorrectionFatal},
    {"flexray:MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE",
     &tClusterConfig::maxWithoutClockCorrectionPassive},
    {"flexray:NETWORK-MANAGEMENT-VECTOR-LENGTH", &tClusterConfig::networkManagementVectorLength},
    {"flexray:NUMBER-OF-MINISLOTS", &tClusterConfig::numberOfMinislots},
    {"flexray:NUMBER-OF-STATIC-SLOTS", &tClusterConfig::numberOfStaticSlots},
    {"flexray:OFFSET-CORRECTION-START", &tClusterConfig::offsetCorrectionStart},
    {"flexray:PAYLOAD-LENGTH-STATIC", &tClusterConfig::payloadLengthStatic},
    {"flexray:SYNC-NODE-MAX", &tClusterConfig::syncNodeMax},
    {"flexray:CAS-RX-LOW-MAX", &tClusterConfig::casRxLowMax},
    {"flexray:CYCLE", &tClusterConfig::cycle},
};

template <size_t N>
void ReadParameters(const XmlNode& from, const ClusterUInt (&parameters)[N],
                    tClusterConfig& cluster)
{
    for (const ClusterUInt& parameter : parameters) {
        cluster.*parameter.field = GetElementUInt(from, parameter.path, 0);
    }
}

// Truncates toward zero. Converting NaN or a value beyond the signed 32-bit range would be
// undefined, so NaN reads as 0 and such values take the nearest end of the range.
int32_t TruncateToInt32(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// The FlexRay parameters; false when the cluster has no flexray:WAKE-UP element.
bool ReadFlexRayParameters(const XmlNode& element, tClusterConfig& cluster)
{
    ReadParameters(element, kTimingParameters, cluster);
    const XmlNode wakeUp = ElementAtPath(element, "flexray:WAKE-UP");
    if (wakeUp.IsNull()) {
        return false;
    }
    ReadParameters(wakeUp, kWakeUpParameters, cluster);
    ReadParameters(element, kCycleParameters, cluster);
    const float driftDamping = GetElementFloat(element, "flexray:CLUSTER-DRIFT-DAMPING", 0.0f);
    // The field keeps the bit pattern of the signed value (-1 reads as 0xFFFFFFFF).
    cluster.clusterDriftDamping = static_cast<uint32_t>(TruncateToInt32(driftDamping));
    return true;
}

// The cluster's channels, each reference resolved in `channels`; false without CHANNEL-REFS.
bool ReadChannelRefs(tFibexDatabase& db, const XmlNode& element, tClusterConfig& cluster)
{
    XmlNodeList references;
    if (!ElementsAtPath(element, "fx:CHANNEL-REFS/fx:CHANNEL-REF", references)) {
        return false;
    }
    cluster.channelCount = references.count();
    ForEachElement(references, [&](const XmlNode& reference) {
        cluster.channels.append(&db.channels[RawAttribute(reference, "ID-REF")]);
    });
    return true;
}

// Reads one cluster; kClustersRead when it is complete, else the step's failure code.
uint32_t ReadCluster(tFibexDatabase& db, const XmlNode& element, tClusterConfig& cluster)
{
    if (!GetElementText(element, "ho:SHORT-NAME", cluster.name, true)) {
        return kClusterIncomplete;
    }
    GetElementText(element, "ho:DESC", cluster.desc, true);
    cluster.speed = GetElementUInt(element, "fx:SPEED", 0);
    cluster.isHighLowBitOrder = GetElementBool(element, "fx:IS-HIGH-LOW-BIT-ORDER", 1);
    GetElementText(element, "fx:BIT-COUNTING-POLICY", cluster.bitCountingPolicy, true);
    cluster.bitCounting = cluster.bitCountingPolicy == "MONOTONE" ? 1 : 0;
    if (!GetElementText(element, "fx:PROTOCOL", cluster.protocol, true) ||
        !ReadChannelRefs(db, element, cluster)) {
        return kClusterIncomplete;
    }
    GetElementText(element, "fx:MEDIUM", cluster.medium, true);
    if (text::EqualsIgnoringCase(cluster.protocol, "FlexRay") &&
        !ReadFlexRayParameters(element, cluster)) {
        return kFlexRayWithoutWakeUp;
    }
    ReadNiXnetProtocol(element, cluster.niExtension, cluster.applicationProtocol, cluster.isJ1939);
    return kClustersRead;
}

}  // namespace

uint32_t FibexReader::ParseClusters()
{
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:CLUSTERS/fx:CLUSTER", elements)) {
        return kClusterIncomplete;
    }
    for (const XmlNode element : elements) {
        tClusterConfig cluster;
        const uint32_t result = ReadCluster(*database, element, cluster);
        if (result != kClustersRead) {
            return result;
        }
        database->clustersById[ElementId(element)] = cluster;
        database->clustersByName[cluster.name] = cluster;
    }
    return kClustersRead;
}

}  // namespace ovra::fibex
