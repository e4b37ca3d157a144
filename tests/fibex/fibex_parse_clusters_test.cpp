// Clusters: general data, channel references, the FlexRay parameters and the NI-XNET extension.

#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ovra::fibex;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

std::string Tag(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// Wraps one CHANNEL-REF per ID into CHANNEL-REFS. An empty list still yields the element, which
// the reader requires.
std::string ChannelRefs(const std::vector<std::string>& ids)
{
    std::string refs;
    for (const std::string& id : ids) {
        refs += "<fx:CHANNEL-REF ID-REF=\"" + id + "\"/>";
    }
    return Tag("fx:CHANNEL-REFS", refs);
}

// A cluster with name, protocol and channel references (an empty name or protocol leaves its
// element out) and `body` after them.
std::string Cluster(const std::string& id, const std::string& name, const std::string& protocol,
                    const std::string& body = ChannelRefs({}))
{
    // The default body is an empty CHANNEL-REFS, so a cluster built with only name and protocol is
    // complete for a non-FlexRay protocol.
    return "<fx:CLUSTER ID=\"" + id + "\">" + (name.empty() ? "" : Tag("ho:SHORT-NAME", name)) +
           (protocol.empty() ? "" : Tag("fx:PROTOCOL", protocol)) + body + "</fx:CLUSTER>";
}

// A FlexRay cluster must contain this element for the load to return 0, even when it is empty.
const std::string kWakeUp = "<flexray:WAKE-UP/>";

// One FlexRay parameter. `field` is a pointer to the uint32_t member of tClusterConfig it fills,
// read as cluster.*field.
struct Parameter {
    const char* element;  // under the cluster, or under flexray:WAKE-UP when `inWakeUp`
    uint32_t tClusterConfig::*field;
    bool inWakeUp;
};

// Five entries, the WAKE-UP-SYMBOL ones, belong inside flexray:WAKE-UP. Even fx:MAX-FRAME-LENGTH
// is read only for FlexRay clusters, as the CAN test shows.
const Parameter kParameters[] = {
    {"fx:MAX-FRAME-LENGTH", &tClusterConfig::maxFrameLength, false},
    {"flexray:COLD-START-ATTEMPTS", &tClusterConfig::coldStartAttempts, false},
    {"flexray:ACTION-POINT-OFFSET", &tClusterConfig::actionPointOffset, false},
    {"flexray:DYNAMIC-SLOT-IDLE-PHASE", &tClusterConfig::dynamicSlotIdlePhase, false},
    {"flexray:MINISLOT", &tClusterConfig::minislot, false},
    {"flexray:MINISLOT-ACTION-POINT-OFFSET", &tClusterConfig::minislotActionPointOffset, false},
    {"flexray:N-I-T", &tClusterConfig::nIT, false},
    {"flexray:STATIC-SLOT", &tClusterConfig::staticSlot, false},
    {"flexray:SYMBOL-WINDOW", &tClusterConfig::symbolWindow, false},
    {"flexray:T-S-S-TRANSMITTER", &tClusterConfig::tSSTransmitter, false},
    {"flexray:WAKE-UP-SYMBOL-RX-IDLE", &tClusterConfig::wakeUpSymbolRxIdle, true},
    {"flexray:WAKE-UP-SYMBOL-RX-LOW", &tClusterConfig::wakeUpSymbolRxLow, true},
    {"flexray:WAKE-UP-SYMBOL-RX-WINDOW", &tClusterConfig::wakeUpSymbolRxWindow, true},
    {"flexray:WAKE-UP-SYMBOL-TX-IDLE", &tClusterConfig::wakeUpSymbolTxIdle, true},
    {"flexray:WAKE-UP-SYMBOL-TX-LOW", &tClusterConfig::wakeUpSymbolTxLow, true},
    {"flexray:LISTEN-NOISE", &tClusterConfig::listenNoise, false},
    {"flexray:MACRO-PER-CYCLE", &tClusterConfig::macroPerCycle, false},
    {"flexray:MACROTICK", &tClusterConfig::macrotick, false},
    {"flexray:MAX-INITIALIZATION-ERROR", &tClusterConfig::maxInitializationError, false},
    {"flexray:MAX-WITHOUT-CLOCK-CORRECTION-FATAL", &tClusterConfig::maxWithoutClockCorrectionFatal,
     false},
    {"flexray:MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE",
     &tClusterConfig::maxWithoutClockCorrectionPassive, false},
    {"flexray:NETWORK-MANAGEMENT-VECTOR-LENGTH", &tClusterConfig::networkManagementVectorLength,
     false},
    {"flexray:NUMBER-OF-MINISLOTS", &tClusterConfig::numberOfMinislots, false},
    {"flexray:NUMBER-OF-STATIC-SLOTS", &tClusterConfig::numberOfStaticSlots, false},
    {"flexray:OFFSET-CORRECTION-START", &tClusterConfig::offsetCorrectionStart, false},
    {"flexray:PAYLOAD-LENGTH-STATIC", &tClusterConfig::payloadLengthStatic, false},
    {"flexray:SYNC-NODE-MAX", &tClusterConfig::syncNodeMax, false},
    {"flexray:CAS-RX-LOW-MAX", &tClusterConfig::casRxLowMax, false},
    {"flexray:CYCLE", &tClusterConfig::cycle, false},
    {"flexray:CLUSTER-DRIFT-DAMPING", &tClusterConfig::clusterDriftDamping, false},
};

// Every one of the 30 parameters with its own value (1001, 1002, ...), the wake-up values inside
// flexray:WAKE-UP.
std::string AllParameters()
{
    std::string direct;
    std::string wakeUp;
    uint32_t value = 1001;
    // Numbers run in table order across both strings. The five wake-up entries, 11th to 15th, get
    // 1011 to 1015 inside WAKE-UP, and the direct values skip those numbers.
    for (const Parameter& parameter : kParameters) {
        (parameter.inWakeUp ? wakeUp : direct) += Tag(parameter.element, std::to_string(value++));
    }
    // The WAKE-UP element is always emitted, so the FlexRay clusters built from this text pass the
    // wake-up check.
    return direct + Tag("flexray:WAKE-UP", wakeUp);
}

class FibexClusters : public ::testing::Test {
protected:
    // Loads a file whose CLUSTERS element holds `clusters` (no CLUSTERS for std::nullopt).
    uint32_t Load(const std::optional<std::string>& clusters)
    {
        FibexParts parts;
        parts.clusters = clusters;
        return reader_.LoadFile(fixture_.WriteFibex(parts));
    }

    // The one cluster of a file holding only `cluster`.
    const tClusterConfig& LoadOne(const std::string& cluster)
    {
        // EXPECT rather than ASSERT, because a function returning a reference cannot use ASSERT.
        // The caller's checks still run after a failure.
        const uint32_t code = Load(cluster);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(db().clustersById.size(), 1u);
        // A default-constructed config is returned when nothing was stored, so the caller never
        // dereferences a missing entry.
        static const tClusterConfig kNone;
        return db().clustersById.empty() ? kNone : db().clustersById.begin()->second;
    }

    // Dereferences reader_.database, so any test data placed here before a load is seen by that
    // load.
    tFibexDatabase& db() { return *reader_.database; }

    FibexFixture fixture_;
    // Declared after fixture_, so the fixture exists before the reader is built.
    FibexReader reader_{std::string()};
};

TEST_F(FibexClusters, ResultCodesKeepEarlierClusters)
{
    const std::string first = Cluster("c1", "First", "CAN");
    struct Case {
        const char* what;
        std::optional<std::string> clusters;
        uint32_t code;
        size_t stored;
    };
    // Code 2 for a missing CLUSTERS element or a cluster lacking name, protocol or CHANNEL-REFS.
    // Code 5 for a FlexRay cluster without WAKE-UP, matched ignoring case. Clusters before the bad
    // one stay stored and those after it are not read, as c3 shows. An empty CLUSTERS element is
    // not an error.
    const Case cases[] = {
        {"no CLUSTERS element", std::nullopt, 2, 0},
        {"empty CLUSTERS element", std::string(), 0, 0},
        {"nameless", first + Cluster("c2", "", "CAN") + Cluster("c3", "Third", "CAN"), 2, 1},
        {"no protocol", first + Cluster("c2", "Second", ""), 2, 1},
        {"no CHANNEL-REFS", first + Cluster("c2", "Second", "CAN", ""), 2, 1},
        {"FlexRay without WAKE-UP", first + Cluster("c2", "Second", "FlexRay"), 5, 1},
        {"FlexRay in lower case without WAKE-UP", Cluster("c2", "Second", "flexray"), 5, 0},
        {"CAN needs no WAKE-UP", first + Cluster("c2", "Second", "CAN"), 0, 2},
        {"FlexRay with WAKE-UP only", Cluster("c2", "Second", "FlexRay", ChannelRefs({}) + kWakeUp),
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reader per case, so stored counts never include an earlier case's clusters.
        FibexReader reader{std::string()};
        FibexParts parts;
        parts.clusters = c.clusters;
        EXPECT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), c.code);
        EXPECT_EQ(reader.database->clustersById.size(), c.stored);
        // Both maps must agree in every case, so a cluster is never stored under one key only.
        EXPECT_EQ(reader.database->clustersByName.size(), c.stored);
    }
}

TEST_F(FibexClusters, RootThatIsNotFibexHasNoClusters)
{
    // The root is a plain FIBEX without the fx: prefix.
    const std::string path = fixture_.WriteFile(
        "other-root.xml", "<FIBEX VERSION=\"3.1.0\"><fx:ELEMENTS><fx:CLUSTERS>" +
                              Cluster("c1", "C1", "CAN") + "</fx:CLUSTERS></fx:ELEMENTS></FIBEX>");
    reader_.LoadFile(path);
    // ParseClusters can be called on its own after a load and reports 2 for this root without
    // storing anything.
    EXPECT_EQ(reader_.ParseClusters(), 2u);
    EXPECT_TRUE(db().clustersById.empty());
}

// Each field gets a distinct value, so two entries mapped to the same member, or a swapped pair,
// fail here.
TEST_F(FibexClusters, FlexRayParameters)
{
    const tClusterConfig& cluster =
        LoadOne(Cluster("c1", "C1", "FlexRay", ChannelRefs({}) + AllParameters()));
    uint32_t value = 1001;
    for (const Parameter& parameter : kParameters) {
        EXPECT_EQ(cluster.*parameter.field, value++) << parameter.element;
    }
}

// Wake-up values count only inside flexray:WAKE-UP, the others only directly under the cluster:
// every parameter is written in both places, with 9 directly and 8 inside WAKE-UP.
TEST_F(FibexClusters, ParametersAreReadOnlyWhereTheyBelong)
{
    std::string direct;
    std::string wakeUp;
    for (const Parameter& parameter : kParameters) {
        direct += Tag(parameter.element, "9");
        wakeUp += Tag(parameter.element, "8");
    }
    const tClusterConfig& cluster = LoadOne(
        Cluster("c1", "C1", "FlexRay", ChannelRefs({}) + direct + Tag("flexray:WAKE-UP", wakeUp)));
    for (const Parameter& parameter : kParameters) {
        EXPECT_EQ(cluster.*parameter.field, parameter.inWakeUp ? 8u : 9u) << parameter.element;
    }
}

// The CAN cluster is given all 30 parameters, yet every field stays 0. The NI-XNET extension, by
// contrast, is read for a CAN cluster too.
TEST_F(FibexClusters, OtherProtocolsHaveNoFlexRayParameters)
{
    const std::string ni =
        Tag("fx:MANUFACTURER-EXTENSION",
            Tag("ni:NI-XNET-EXTENSION", Tag("ni:APPLICATION-PROTOCOL", "J1939")));
    const tClusterConfig& cluster =
        LoadOne(Cluster("c1", "C1", "CAN", ChannelRefs({}) + AllParameters() + ni));
    for (const Parameter& parameter : kParameters) {
        EXPECT_EQ(cluster.*parameter.field, 0u) << parameter.element;
    }
    EXPECT_EQ(cluster.protocol, "CAN");
    EXPECT_EQ(cluster.niExtension, 1u);
    EXPECT_EQ(cluster.isJ1939, 1);
}

TEST_F(FibexClusters, GeneralFields)
{
    // Padded texts check trimming. A speed of ten million checks a full 32-bit decimal. WAKE-UP is
    // added because the protocol is FlexRay.
    const std::string body = Tag("ho:DESC", " the bus ") + Tag("fx:SPEED", "10000000") +
                             Tag("fx:BIT-COUNTING-POLICY", " MONOTONE ") +
                             ChannelRefs({}) + Tag("fx:MEDIUM", " ELECTRICAL ") + kWakeUp;
    // Name and protocol are trimmed as well; " FlexRay " still counts as FlexRay for the WAKE-UP
    // rule.
    const tClusterConfig& cluster = LoadOne(Cluster("c1", " C1 ", " FlexRay ", body));
    EXPECT_EQ(cluster.name, "C1");
    EXPECT_EQ(cluster.desc, "the bus");
    EXPECT_EQ(cluster.protocol, "FlexRay");
    EXPECT_EQ(cluster.speed, 10000000u);
    // No IS-HIGH-LOW-BIT-ORDER element is given, so this is the default of 1.
    EXPECT_EQ(cluster.isHighLowBitOrder, 1);
    EXPECT_EQ(cluster.bitCountingPolicy, "MONOTONE");
    EXPECT_EQ(cluster.bitCounting, 1u);
    EXPECT_EQ(cluster.medium, "ELECTRICAL");
    EXPECT_EQ(cluster.niExtension, 0u);
    EXPECT_EQ(cluster.applicationProtocol, "");
    EXPECT_EQ(cluster.isJ1939, 0);
}

TEST_F(FibexClusters, BitOrderAndBitCounting)
{
    struct Case {
        std::string body;
        uint8_t isHighLowBitOrder;
        uint32_t bitCounting;
    };
    // Bit order is 1 when absent or "TRUE" but 0 for "false" and even for "1". bitCounting is 1
    // only for MONOTONE written in upper case; any other policy text gives 0.
    const Case cases[] = {
        {"", 1, 0},
        {Tag("fx:IS-HIGH-LOW-BIT-ORDER", "TRUE"), 1, 0},
        {Tag("fx:IS-HIGH-LOW-BIT-ORDER", "false"), 0, 0},
        {Tag("fx:IS-HIGH-LOW-BIT-ORDER", "1"), 0, 0},
        {Tag("fx:BIT-COUNTING-POLICY", "MONOTONE"), 1, 1},
        {Tag("fx:BIT-COUNTING-POLICY", "monotone"), 1, 0},
        {Tag("fx:BIT-COUNTING-POLICY", "SAWTOOTH"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        FibexReader reader{std::string()};
        FibexParts parts;
        parts.clusters = Cluster("c1", "C1", "CAN", c.body + ChannelRefs({}));
        ASSERT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), 0u);
        const tClusterConfig& cluster = reader.database->clustersById.at("c1");
        EXPECT_EQ(cluster.isHighLowBitOrder, c.isHighLowBitOrder);
        EXPECT_EQ(cluster.bitCounting, c.bitCounting);
    }
}

// The float is truncated toward zero into a signed 32-bit value whose bit pattern the field
// keeps; NaN and values beyond that range, which have no integer value, read as 0 and as the
// nearest end of the range.
TEST_F(FibexClusters, DriftDampingFromFloat)
{
    struct Case {
        std::optional<std::string> text;
        uint32_t expected;
    };
    // For example "2.9" truncates to 2, while "-1.5" truncates to -1, whose 32-bit pattern is
    // 0xFFFFFFFF. "1e10" clamps to the top of the range, 0x7FFFFFFF.
    const Case cases[] = {
        {std::nullopt, 0},
        {"2.9", 2},
        {"1", 1},
        {"-1.5", 0xFFFFFFFFu},
        {"-0.9", 0},
        {"abc", 0},
        {"nan", 0},
        {"1e10", 0x7FFFFFFFu},
        {"inf", 0},  // not finite: reads as 0, like an overflowing text
        {"2147483647", 0x7FFFFFFFu},  // rounds up to 2^31 as a float
        {"-2147483648", 0x80000000u},
        {"-1e10", 0x80000000u},
        {"-inf", 0},
        {"1e39", 0},  // beyond the float range: does not convert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("absent"));
        FibexReader reader{std::string()};
        FibexParts parts;
        // FlexRay needs WAKE-UP for the load to return 0, so kWakeUp is always present and only
        // the drift element varies.
        parts.clusters = Cluster(
            "c1", "C1", "FlexRay",
            ChannelRefs({}) + kWakeUp +
                (c.text ? Tag("flexray:CLUSTER-DRIFT-DAMPING", *c.text) : std::string()));
        ASSERT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), 0u);
        EXPECT_EQ(reader.database->clustersById.at("c1").clusterDriftDamping, c.expected);
    }
}

TEST_F(FibexClusters, NiXnetExtension)
{
    struct Case {
        const char* what;
        std::string body;
        uint32_t niExtension;
        std::string applicationProtocol;
        uint16_t isJ1939;
    };
    auto extension = [](const std::string& inside) {
        return Tag("fx:MANUFACTURER-EXTENSION", Tag("ni:NI-XNET-EXTENSION", inside));
    };
    // The extension counts only as ni:NI-XNET-EXTENSION under fx:MANUFACTURER-EXTENSION. The
    // protocol text is trimmed but keeps its case, and J1939 is recognised ignoring case.
    const Case cases[] = {
        {"none", "", 0, "", 0},
        {"J1939 in lower case", extension(Tag("ni:APPLICATION-PROTOCOL", " j1939 ")), 1, "j1939",
         1},
        {"other protocol", extension(Tag("ni:APPLICATION-PROTOCOL", "NONE")), 1, "NONE", 0},
        {"no protocol", extension(""), 1, "", 0},
        {"protocol outside the extension", Tag("ni:APPLICATION-PROTOCOL", "J1939"), 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FibexReader reader{std::string()};
        FibexParts parts;
        parts.clusters = Cluster("c1", "C1", "FlexRay", ChannelRefs({}) + kWakeUp + c.body);
        ASSERT_EQ(reader.LoadFile(fixture_.WriteFibex(parts)), 0u);
        const tClusterConfig& cluster = reader.database->clustersById.at("c1");
        EXPECT_EQ(cluster.niExtension, c.niExtension);
        EXPECT_EQ(cluster.applicationProtocol, c.applicationProtocol);
        EXPECT_EQ(cluster.isJ1939, c.isJ1939);
    }
}

TEST_F(FibexClusters, ChannelReferences)
{
    // Inserted before the load. The load keeps this entry, so the cluster must point at this very
    // record rather than a new one.
    tChannelInfo& channelA = db().channels["chA"];
    channelA.name = "A";
    const tClusterConfig& cluster =
        LoadOne(Cluster("c1", "C1", "CAN", ChannelRefs({"chNew", "chA", " chA"})));
    EXPECT_EQ(cluster.channelCount, 3);
    ASSERT_EQ(cluster.channels.size(), 3);
    EXPECT_EQ(cluster.channels.at(0), &db().channels.at("chNew"));
    EXPECT_EQ(cluster.channels.at(1), &channelA);
    // References are keys as written.
    EXPECT_EQ(cluster.channels.at(2), &db().channels.at(" chA"));
    // A channel created by the reference lookup has no name of its own.
    EXPECT_EQ(db().channels.at("chNew").name, "");
}

TEST_F(FibexClusters, StoredByIdAndByNameLaterReplacesEarlier)
{
    auto canCluster = [](const char* id, const char* name, const char* speed) {
        return Cluster(id, name, "CAN", ChannelRefs({}) + Tag("fx:SPEED", speed));
    };
    // c1 and the first c2 share the name Bus; the second c2 repeats the ID under a new name.
    const std::string clusters = canCluster("c1", "Bus", "1") + canCluster("c2", "Bus", "2") +
                                 canCluster("c2", "Other", "3");
    ASSERT_EQ(Load(clusters), 0u);
    // By ID the second c2 (speed 3) replaces the first. By name, "Bus" still holds the first c2
    // (speed 2), because a later entry under another name does not remove it.
    ASSERT_EQ(db().clustersById.size(), 2u);
    EXPECT_EQ(db().clustersById.at("c1").speed, 1u);
    EXPECT_EQ(db().clustersById.at("c2").speed, 3u);
    ASSERT_EQ(db().clustersByName.size(), 2u);
    EXPECT_EQ(db().clustersByName.at("Bus").speed, 2u);
    EXPECT_EQ(db().clustersByName.at("Other").speed, 3u);
}

}  // namespace
