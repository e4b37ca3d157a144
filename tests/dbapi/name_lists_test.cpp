// The AUTOSAR name lists: names joined by ";" within the host's buffer, what the counters say,
// and which codes an incomplete list gives.

#include "OvraCommLib.h"
#include "support/AutoSarBuilder.h"
#include "support/DatabaseReset.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;

// Eight 'G' bytes follow the buffer so that any write past its end shows up.
constexpr char kGuard = 'G';
constexpr size_t kGuardLength = 8;
// Marks a count the function never wrote; it fits in int64_t unchanged.
constexpr uint32_t kUnsetCount = 0xEEEEEEEE;

struct Listed {
    int result;
    std::string text;
    uint32_t copied;
    // int64_t holds both the unsigned counts and the signed ones, including the -7 filler, without
    // loss.
    int64_t total;  // as the function's own type gives it
};

bool operator==(const Listed& a, const Listed& b)
{
    // Every field takes part, so a wrong count fails even when the text matches.
    return a.result == b.result && a.text == b.text && a.copied == b.copied && a.total == b.total;
}

void PrintTo(const Listed& l, std::ostream* os)
{
    *os << "{" << l.result << ", '" << l.text << "', copied " << l.copied << ", total " << l.total << "}";
}

// Runs a list into a buffer of `size` bytes followed by guard bytes; checks that the text is
// zero-terminated within the buffer, that the rest of the buffer is zero and that no guard byte
// changed.
Listed List(uint32_t size, const std::function<int(char*, uint32_t, uint32_t*, int64_t*)>& list)
{
    // The whole buffer starts as 'G' as well, so the checks below prove the function zeroed every
    // byte it did not fill.
    std::vector<char> buffer(size + kGuardLength, kGuard);
    uint32_t copied = kUnsetCount;
    int64_t total = kUnsetCount;
    const int result = list(buffer.data(), size, &copied, &total);
    // With size 0 there is no byte to read, so the text is taken as empty.
    const std::string text = size == 0 ? std::string() : std::string(buffer.data());
    // Requires the terminator inside the buffer: with size 9, at most 8 characters. Size 0 allows
    // only the empty text.
    EXPECT_LT(text.size(), std::max<uint32_t>(size, 1u));
    // Bytes after the text must be zero: the list function clears the whole buffer, not just up to
    // the terminator.
    for (size_t i = text.size(); i < size; ++i) {
        EXPECT_EQ(buffer[i], '\0') << "byte " << i << " of the buffer";
    }
    for (size_t i = size; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], kGuard) << "guard byte " << i - size;
    }
    return {result, text, copied, total};
}

// The unsigned count starts at kUnsetCount and is copied over, so a function that skips it leaves
// total at kUnsetCount.
Listed Clusters(uint32_t size)
{
    return List(size, [](char* buffer, uint32_t n, uint32_t* copied, int64_t* total) {
        uint32_t count = kUnsetCount;
        const int result = OFr_AutoSar_GetAllClusterName(buffer, n, &count, copied);
        *total = count;
        return result;
    });
}

Listed Ecus(uint32_t size)
{
    return List(size, [](char* buffer, uint32_t n, uint32_t* copied, int64_t* total) {
        uint32_t count = kUnsetCount;
        const int result = OFr_AutoSar_GetAllECUName(buffer, n, &count, copied);
        *total = count;
        return result;
    });
}

Listed FramesOfCluster(const char* cluster, uint32_t size)
{
    return List(size, [cluster](char* buffer, uint32_t n, uint32_t* copied, int64_t* total) {
        uint32_t count = kUnsetCount;
        const int result = OFr_AutoSar_GetAllFrameName_ByClusterName(cluster, buffer, n, &count, copied);
        *total = count;
        return result;
    });
}

// The signed count starts at -7; the tests see 0 even on failure, so these functions write their
// count on every path.
Listed SignalsOfFrame(const char* frame, uint32_t size)
{
    return List(size, [frame](char* buffer, uint32_t n, uint32_t* copied, int64_t* total) {
        int32_t count = -7;
        const int result = OFr_AutoSar_GetAllSignalName_ByFrameName(frame, buffer, n, &count, copied);
        *total = count;
        return result;
    });
}

Listed FramesOfEcu(const char* ecu, uint8_t direction, uint32_t size)
{
    return List(size, [ecu, direction](char* buffer, uint32_t n, uint32_t* copied, int64_t* total) {
        int32_t count = -7;
        const int result = OFr_AutoSar_GetAllFrameName_ByECUName(ecu, buffer, n, &count, copied, direction);
        *total = count;
        return result;
    });
}

class NameLists : public ::testing::Test {
protected:
    // Every test starts from an open, empty AUTOSAR database.
    void SetUp() override { ASSERT_EQ(net_.OpenResult(), 0); }

    DatabaseReset reset_;
    AutoSarBuilder net_;
};

TEST_F(NameLists, AllNamesInKeyOrderWithinTheBuffer)
{
    // Names are inserted out of order, but they are listed in key order.
    for (const char* name : {"CCC", "A", "BB"}) {
        net_.Cluster(name);
        net_.Ecu(name);
    }
    // "A;BB;CCC" is 8 characters, and with its terminator it fills 9 bytes exactly, giving code 0.
    EXPECT_EQ(Clusters(9), (Listed{0, "A;BB;CCC", 3, 3}));
    // With 8 bytes, CCC has no room for its terminator, so the list stops at "A;BB" with 21 and
    // the total is still 3.
    EXPECT_EQ(Clusters(8), (Listed{21, "A;BB", 2, 3}));
    EXPECT_EQ(Clusters(2), (Listed{21, "A", 1, 3}));
    // One byte holds only the terminator, so nothing is copied, but the total is still reported.
    EXPECT_EQ(Clusters(1), (Listed{21, "", 0, 3}));
    EXPECT_EQ(Clusters(0), (Listed{21, "", 0, 3}));
    EXPECT_EQ(Ecus(9), (Listed{0, "A;BB;CCC", 3, 3}));
    // "A;BB" plus its terminator fills exactly 5 bytes.
    EXPECT_EQ(Ecus(5), (Listed{21, "A;BB", 2, 3}));
}

TEST_F(NameLists, EmptyMapsListNothing)
{
    // An empty map gives code 0, even with a buffer of 0 bytes.
    EXPECT_EQ(Clusters(4), (Listed{0, "", 0, 0}));
    EXPECT_EQ(Ecus(0), (Listed{0, "", 0, 0}));
}

TEST_F(NameLists, WithoutDatabaseTheOutputsAreStillCleared)
{
    ASSERT_EQ(OFr_AutoSar_Close(), 0);
    // Without a database the code is 9 and the buffer and copied count are cleared, but unsigned
    // totals stay unwritten.
    EXPECT_EQ(Clusters(4), (Listed{9, "", 0, kUnsetCount}));
    EXPECT_EQ(Ecus(4), (Listed{9, "", 0, kUnsetCount}));
    EXPECT_EQ(FramesOfCluster("FR", 4), (Listed{9, "", 0, kUnsetCount}));
    EXPECT_EQ(SignalsOfFrame("F", 4), (Listed{9, "", 0, 0}));
    EXPECT_EQ(FramesOfEcu("E", 1, 4), (Listed{9, "", 0, 0}));
}

TEST_F(NameLists, FramesOfAClusterOnePerTriggering)
{
    // Each triggering adds its frame once, so Engine on two channels is listed twice.
    net_.Triggering("FR", "Engine");
    net_.Triggering("FR", "Gearbox");
    net_.Triggering("FR", "Engine");  // on the second channel
    net_.Triggering("Other", "Brake");
    net_.Cluster("Empty");
    // The null entry is skipped and not counted, so the total stays 3.
    net_.db().clusters["FR"].frameTriggerings.append(nullptr);  // passed over

    EXPECT_EQ(FramesOfCluster("FR", 64), (Listed{0, "Engine;Gearbox;Engine", 3, 3}));
    // The full list needs 22 bytes; "Engine;Gearbox" and its terminator fit in 15 of the 20.
    EXPECT_EQ(FramesOfCluster("FR", 20), (Listed{21, "Engine;Gearbox", 2, 3}));
    EXPECT_EQ(FramesOfCluster("FR", 0), (Listed{21, "", 0, 3}));
    EXPECT_EQ(FramesOfCluster("Empty", 0), (Listed{0, "", 0, 0}));
    // An unknown cluster gives 22 and leaves the count untouched.
    EXPECT_EQ(FramesOfCluster("Chassis", 64), (Listed{22, "", 0, kUnsetCount}));
    EXPECT_EQ(Clusters(64), (Listed{0, "Empty;FR;Other", 3, 3})) << "the failed lookup added nothing";
}

TEST_F(NameLists, SignalsOfAFrameGiveUpTheRestOfAPduThatDoesNotFit)
{
    // Pdu returns its record, whose name attaches the signal; signals are listed PDU by PDU.
    net_.Signal(net_.Pdu("Chassis", "First").name, "AVeryLongSignalName");
    net_.Signal("First", "Skipped");
    net_.Signal(net_.Pdu("Chassis", "Second").name, "Yaw");
    net_.Signal("Second", "Yaw_UB");
    net_.Pdu("Bare", "Nothing");

    EXPECT_EQ(SignalsOfFrame("Chassis", 64), (Listed{0, "AVeryLongSignalName;Skipped;Yaw;Yaw_UB", 4, 4}));
    // The first PDU's first name does not fit: its second is not tried, the next PDU's are.
    EXPECT_EQ(SignalsOfFrame("Chassis", 12), (Listed{14, "Yaw;Yaw_UB", 2, 4}));
    // Full after the first PDU: the second only counts.
    EXPECT_EQ(SignalsOfFrame("Chassis", 28), (Listed{14, "AVeryLongSignalName;Skipped", 2, 4}));
    EXPECT_EQ(SignalsOfFrame("Chassis", 0), (Listed{14, "", 0, 4}));
    EXPECT_EQ(SignalsOfFrame("Bare", 0), (Listed{0, "", 0, 0}));
    // An unknown frame also gives 14, the same code as a list that did not fit, but with total 0.
    EXPECT_EQ(SignalsOfFrame("Body", 64), (Listed{14, "", 0, 0}));
    EXPECT_EQ(net_.db().frames.count("Body"), 0u) << "a lookup adds no record";
}

TEST_F(NameLists, FramesOfAnEcuByDirectionLeaveOutOnlyWhatDoesNotFit)
{
    net_.Connector("Engine", "OnA");
    net_.Connector("Engine", "OnB");
    // The last argument is the direction the ECU's connector has for the frame; the two connectors
    // give one ECU two ways in.
    net_.Triggering("FR", "EngineStatus", "Engine/OnA", 1);
    net_.Triggering("FR", "GearboxStatus", "Engine/OnA", 0);
    net_.Triggering("FR", "EngineDiagnosticResponse", "Engine/OnB", 1);
    net_.Triggering("FR", "Torque", "Engine/OnB", 1);
    net_.Ecu("Idle");

    EXPECT_EQ(FramesOfEcu("Engine", 1, 64), (Listed{0, "EngineStatus;EngineDiagnosticResponse;Torque", 3, 3}));
    EXPECT_EQ(FramesOfEcu("Engine", 0, 64), (Listed{0, "GearboxStatus", 1, 1}));
    // A direction matching no triggering lists nothing, with code 0.
    EXPECT_EQ(FramesOfEcu("Engine", 2, 64), (Listed{0, "", 0, 0}));
    // "EngineStatus" takes 12 of the 20 bytes and the long name is skipped, but ";Torque" still
    // fits in the 8 left. Unlike signal lists, later names are still tried.
    EXPECT_EQ(FramesOfEcu("Engine", 1, 20), (Listed{14, "EngineStatus;Torque", 2, 3}));
    EXPECT_EQ(FramesOfEcu("Idle", 1, 0), (Listed{0, "", 0, 0}));
    // An unknown ECU gives 14 with total 0.
    EXPECT_EQ(FramesOfEcu("Brake", 1, 64), (Listed{14, "", 0, 0}));
    EXPECT_EQ(Ecus(64), (Listed{0, "Engine;Idle", 2, 2})) << "the failed lookup added nothing";
}

TEST(NameListsOfAFile, CompleteSystem)
{
    DatabaseReset reset;
    // The same lists, read from a complete system file rather than built in memory.
    ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    EXPECT_EQ(Clusters(64), (Listed{0, "Powertrain", 1, 1}));
    EXPECT_EQ(Ecus(64), (Listed{0, "Engine;Gearbox", 2, 2}));
    // Frame_30_2_8 is triggered on both channels.
    EXPECT_EQ(FramesOfCluster("Powertrain", 64),
              (Listed{0, "Frame_10_1_4;Frame_20_0_1;Frame_30_2_8;Frame_30_2_8", 4, 4}));
    EXPECT_EQ(SignalsOfFrame("Frame_10_1_4", 64),
              (Listed{0, "VehicleSpeed;VehicleSpeed_UB;EngineTorque;GearPosition", 4, 4}));
    EXPECT_EQ(FramesOfEcu("Engine", 1, 64), (Listed{0, "Frame_10_1_4;Frame_30_2_8", 2, 2}));
    EXPECT_EQ(FramesOfEcu("Engine", 0, 64), (Listed{0, "Frame_20_0_1", 1, 1}));
}

}  // namespace
