// Reading step: the FLEXRAY-CLUSTER elements with their parameters and physical channels. Each
// channel gives its code to the controller behind its first connector and to its triggerings,
// which take their direction from that connector's ports; each frame triggering schedules its
// frame in the slot-by-cycle table.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarFrameTiming.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarParameters.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

namespace ovra::autosar {

namespace {

using reading::Number;
using Cluster = tAutoSarClusterConfig;

constexpr const char* kClusterBlock = "FLEXRAY-CLUSTER-VARIANTS/FLEXRAY-CLUSTER-CONDITIONAL";
constexpr const char* kConnectorRef =
    "COMM-CONNECTORS/COMMUNICATION-CONNECTOR-REF-CONDITIONAL/COMMUNICATION-CONNECTOR-REF";

constexpr Parameter<Cluster, uint32_t> kClusterWords[] = {
    {"BAUDRATE", &Cluster::baudrate, Number},
    {"COLD-START-ATTEMPTS", &Cluster::coldStartAttempts, Number},
    {"ACTION-POINT-OFFSET", &Cluster::actionPointOffset, Number},
    {"DYNAMIC-SLOT-IDLE-PHASE", &Cluster::dynamicSlotIdlePhase, Number},
    {"MINISLOT-DURATION", &Cluster::minislotDuration, Number},
    {"MINISLOT-ACTION-POINT-OFFSET", &Cluster::minislotActionPointOffset, Number},
    {"NETWORK-IDLE-TIME", &Cluster::networkIdleTime, Number},
    {"STATIC-SLOT-DURATION", &Cluster::staticSlotDuration, Number},
    {"SYMBOL-WINDOW", &Cluster::symbolWindow, Number},
    {"TRANSMISSION-START-SEQUENCE-DURATION", &Cluster::transmissionStartSequenceDuration, Number},
    {"WAKEUP-RX-IDLE", &Cluster::wakeupRxIdle, Number},
    {"WAKEUP-RX-LOW", &Cluster::wakeupRxLow, Number},
    {"WAKEUP-RX-WINDOW", &Cluster::wakeupRxWindow, Number},
    {"WAKEUP-TX-IDLE", &Cluster::wakeupTxIdle, Number},
    {"WAKEUP-TX-ACTIVE", &Cluster::wakeupTxActive, Number},
    {"LISTEN-NOISE", &Cluster::listenNoise, Number},
    {"MACRO-PER-CYCLE", &Cluster::macroPerCycle, Number},
    {"MAX-WITHOUT-CLOCK-CORRECTION-FATAL", &Cluster::maxWithoutClockCorrectionFatal, Number},
    {"MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE", &Cluster::maxWithoutClockCorrectionPassive, Number},
    {"NETWORK-MANAGEMENT-VECTOR-LENGTH", &Cluster::networkManagementVectorLength, Number},
    {"NUMBER-OF-MINISLOTS", &Cluster::numberOfMinislots, Number},
    {"NUMBER-OF-STATIC-SLOTS", &Cluster::numberOfStaticSlots, Number},
    {"OFFSET-CORRECTION-START", &Cluster::offsetCorrectionStart, Number},
    {"PAYLOAD-LENGTH-STATIC", &Cluster::payloadLengthStatic, Number},
    {"SYNC-FRAME-ID-COUNT-MAX", &Cluster::syncFrameIdCountMax, Number},
    {"CAS-RX-LOW-MAX", &Cluster::casRxLowMax, Number},
};

constexpr Parameter<Cluster, float> kClusterReals[] = {
    {"MACROTICK-DURATION", &Cluster::macrotickDuration, reading::Real},
    {"CYCLE", &Cluster::cycle, reading::Real},
};

struct ChannelName {
    const char* text;  // CHANNEL-NAME, compared exactly
    uint16_t code;
};

constexpr ChannelName kChannelNames[] = {
    {"CHANNEL-A", 1},
    {"CHANNEL-B", 2},
    {"CHANNEL-AB", 3},
};

// The code a CHANNEL-NAME names; any other text keeps the code of the channel before.
uint16_t ChannelCode(const std::string& channelName, uint16_t previous)
{
    for (const ChannelName& row : kChannelNames) {
        if (channelName == row.text) {
            return row.code;
        }
    }
    return previous;
}

// What the triggerings of one physical channel share.
struct ChannelContext {
    tAutoSarDatabase& db;
    Cluster& cluster;
    tAutoSarConnector& connector;  // the channel's first connector: the triggerings' direction
    std::string keyPrefix;         // "cluster/channel/"
    uint16_t code;
};

// One kind of triggering: where its elements, port and target references are, and the maps and
// the cluster list it goes into.
template <typename Triggering, typename Target>
struct TriggeringKind {
    const char* elements;
    const char* portRef;
    const char* targetRef;
    std::map<std::string, Target> tAutoSarDatabase::*targets;
    Target* Triggering::*target;
    std::map<std::string, Triggering> tAutoSarDatabase::*triggerings;
    QList<Triggering*> Cluster::*list;
};

constexpr TriggeringKind<tAutoSarFrameTriggering, tAutoSarFrameInfo> kFrameTriggerings{
    "FRAME-TRIGGERINGS/FLEXRAY-FRAME-TRIGGERING", "FRAME-PORT-REFS/FRAME-PORT-REF", "FRAME-REF",
    &tAutoSarDatabase::frames, &tAutoSarFrameTriggering::frame,
    &tAutoSarDatabase::frameTriggerings, &Cluster::frameTriggerings};

constexpr TriggeringKind<tAutoSarSignalTriggering, tAutoSarSignalInfo> kSignalTriggerings{
    "I-SIGNAL-TRIGGERINGS/I-SIGNAL-TRIGGERING", "I-SIGNAL-PORT-REFS/I-SIGNAL-PORT-REF",
    "I-SIGNAL-REF", &tAutoSarDatabase::signals, &tAutoSarSignalTriggering::signal,
    &tAutoSarDatabase::signalTriggerings, &Cluster::signalTriggerings};

constexpr TriggeringKind<tAutoSarPDUTriggering, tAutoSarPDUInfo> kPduTriggerings{
    "PDU-TRIGGERINGS/PDU-TRIGGERING", "I-PDU-PORT-REFS/I-PDU-PORT-REF", "I-PDU-REF",
    &tAutoSarDatabase::pdus, &tAutoSarPDUTriggering::pdu, &tAutoSarDatabase::pduTriggerings,
    &Cluster::pduTriggerings};

// Only a frame triggering carries a timing. Its frame collects the codes of every channel that
// triggers it (A and B give 3); slot and cycles are those of the triggering read last.
void Schedule(ChannelContext& channel, const XmlNode& element, tAutoSarFrameInfo& frame)
{
    frame.channel = static_cast<uint16_t>(frame.channel | channel.code);
    ScheduleFrame(element, frame, channel.db.frameNameBySlotCycle);
}
void Schedule(ChannelContext&, const XmlNode&, tAutoSarSignalInfo&) {}
void Schedule(ChannelContext&, const XmlNode&, tAutoSarPDUInfo&) {}

// Reads the channel's triggerings of one kind; false at the first without SHORT-NAME.
template <typename Triggering, typename Target>
bool ReadTriggerings(ChannelContext& channel, const XmlNode& channelElement,
                     const TriggeringKind<Triggering, Target>& kind)
{
    XmlNodeList elements;
    xml::ElementsAtPath(channelElement, kind.elements, elements);
    return xml::EveryElement(elements, [&](const XmlNode& element) {
        auto triggering = FreshRecord<Triggering>();
        if (!ReadNameAndDesc(element, triggering.name, triggering.desc)) {
            return false;
        }
        triggering.isTx = Referenced(channel.connector.ports, element, kind.portRef).isOut;
        triggering.channel = channel.code;
        Target& target = Referenced(channel.db.*kind.targets, element, kind.targetRef);
        triggering.*kind.target = &target;
        Schedule(channel, element, target);
        Triggering& stored =
            (channel.db.*kind.triggerings)[channel.keyPrefix + triggering.name] = triggering;
        (channel.cluster.*kind.list).append(&stored);
        return true;
    });
}

// The controller behind the channel's connector collects the codes of every channel that
// reaches it (A and B give 3); a wake-up connector gives it the wake-up channel read last.
// A connector that only a channel created has no controller.
void ConnectController(const tAutoSarConnector& connector, uint16_t code)
{
    tAutoSarController* controller = connector.controller;
    if (controller == nullptr) {
        return;
    }
    if (connector.wakeUpChannel != 0) {
        controller->wakeUpChannel = code;
    }
    controller->channels |= code;
}

// Reads one physical channel; false at the first element without SHORT-NAME.
bool ReadChannel(tAutoSarDatabase& db, const XmlNode& element, Cluster& cluster,
                 uint16_t& code)
{
    std::string name;
    if (!xml::GetElementText(element, "SHORT-NAME", name, true)) {
        return false;
    }
    code = ChannelCode(TextAt(element, "CHANNEL-NAME"), code);
    tAutoSarConnector& connector = Referenced(db.connectors, element, kConnectorRef, 2);
    ConnectController(connector, code);
    ChannelContext channel{db, cluster, connector, cluster.name + "/" + name + "/", code};
    if (!ReadTriggerings(channel, element, kFrameTriggerings)) {
        return false;
    }
    // The cluster's frame triggerings so far, those of the channels read before included.
    connector.frameTriggerings = cluster.frameTriggerings;
    connector.frameTriggeringCount = static_cast<int32_t>(connector.frameTriggerings.size());
    return ReadTriggerings(channel, element, kSignalTriggerings) &&
           ReadTriggerings(channel, element, kPduTriggerings);
}

// Reads and stores one cluster; false at the first element without SHORT-NAME, with the
// cluster not stored and what its channels wrote before kept.
bool ReadCluster(tAutoSarDatabase& db, const XmlNode& element)
{
    auto cluster = FreshRecord<Cluster>();
    if (!ReadNameAndDesc(element, cluster.name, cluster.desc)) {
        return false;
    }
    const XmlNode block = xml::ElementAtPath(element, kClusterBlock);
    ReadParameters(block, kClusterWords, cluster);
    ReadParameters(block, kClusterReals, cluster);
    uint16_t code = 0;
    XmlNodeList channels;
    xml::ElementsAtPath(block, "PHYSICAL-CHANNELS/FLEXRAY-PHYSICAL-CHANNEL", channels);
    if (!xml::EveryElement(channels, [&](const XmlNode& channel) {
            return ReadChannel(db, channel, cluster, code);
        })) {
        return false;
    }
    cluster.frameTriggeringCount = static_cast<int32_t>(cluster.frameTriggerings.size());
    cluster.signalTriggeringCount = static_cast<int32_t>(cluster.signalTriggerings.size());
    cluster.pduTriggeringCount = static_cast<int32_t>(cluster.pduTriggerings.size());
    db.clusters[cluster.name] = cluster;
    return true;
}

}  // namespace

uint32_t AutoSarReader::ParseClusters()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/FLEXRAY-CLUSTER"});
    const bool allNamed = xml::EveryElement(lists.front(), [this](const XmlNode& element) {
        return ReadCluster(*database, element);
    });
    return allNamed ? kLoadOk : kStepMissingName;
}

}  // namespace ovra::autosar
