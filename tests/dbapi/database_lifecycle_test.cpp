// Opening and closing the FIBEX and AUTOSAR databases: sequences of opens and closes with the
// result of each and which kinds are open afterwards, and which frame-name maps an open empties.

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"
#include "support/ArxmlFixture.h"
#include "support/SignalDatabases.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;
namespace state = ovra::dbapi;

// Each action is one library call made by Run; the opens take the step's path, the closes ignore
// it.
enum class Action { OpenFibex, OpenAutoSar, CloseFibex, CloseAutoSar };
// Names a prepared path in paths_; None is never set, so paths_[File::None] is the empty string
// the map's operator[] inserts, used only by closes.
enum class File { None, Fibex, Arxml, Broken, Directory, Missing, Utf8Fibex, Utf8Arxml };

// One call and what must hold after it: its return code and which kinds ExpectOpen must then find
// open.
struct Step {
    Action action;
    File file;
    uint8_t result;
    bool fibexOpen;  // afterwards
    bool autosarOpen;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Any value works: ExpectOpen checks only return codes, never the encoded payload.
constexpr float kValue = 1.0f;

class DatabaseLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts with both kinds closed, whatever an earlier test left open.
        CloseDatabases();
        const FramePlan frame = Frame("Frame", 1, {{Signal("Probe", 8, 0)}});
        paths_[File::Fibex] = files_.WriteFibex(FibexSignalNetwork({frame}), "fibex.xml");
        // An ARXML document with no packages loads (0) but holds no signals, hence 14 and 17 from
        // the AUTOSAR encode and decode in ExpectOpen.
        paths_[File::Arxml] = files_.WriteFile("system.arxml", ArxmlDocument(kSchema42, {}));
        // Its root element never closes: opening it answers 7 and closes the FIBEX database.
        paths_[File::Broken] = files_.WriteFile("broken.xml", "<fx:FIBEX VERSION=\"3.1.0\">");
        paths_[File::Missing] = files_.MissingPath();
        // The folder of the missing path: it exists but is no file, so opening it answers 9 like
        // the missing path and leaves the open kinds as they were.
        paths_[File::Directory] = QFileInfo(QString::fromStdString(paths_[File::Missing]))
                                      .absolutePath()
                                      .toStdString();
        // Written under exactly these UTF-8 bytes, whatever the process's locale.
        paths_[File::Utf8Fibex] = CopyTo(File::Fibex, "Datenbank-\xC3\xA4\xC3\xB6\xC3\xBC-\xE6\x95\xB0.xml");
        paths_[File::Utf8Arxml] = CopyTo(File::Arxml, "System-\xC3\xA9t\xC3\xA9-\xE6\x95\xB0.arxml");
    }

    // Leaves both closed for the next test, which shares the library's global state.
    void TearDown() override { CloseDatabases(); }

    std::string CopyTo(File source, const std::string& name)
    {
        const std::string path = paths_[File::Directory] + "/" + name;
        std::ifstream in(paths_[source], std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        // Streaming rdbuf copies every byte unchanged, so the copy loads exactly as its source
        // does.
        out << in.rdbuf();
        return path;
    }

    uint8_t Run(const Step& step)
    {
        const char* path = paths_[step.file].c_str();
        switch (step.action) {
        case Action::OpenFibex:
            return OFr_Fibex_Open(path);
        case Action::OpenAutoSar:
            return OFr_AutoSar_Open(path);
        case Action::CloseFibex:
            return OFr_Fibex_Close();
        case Action::CloseAutoSar:
            return OFr_AutoSar_Close();
        }
        // Reached only for a value outside Action; no step expects 0xFF, so such a step fails.
        return 0xFF;
    }

    // The database functions of each kind find a database (the FIBEX file's signal encodes,
    // the empty AUTOSAR one has no signals) or answer 9, decode included.
    static void ExpectOpen(bool fibexOpen, bool autosarOpen)
    {
        uint8_t payload[8] = {};
        const tFrRxHeader header = ReceivedHeader(1, 0, 4);
        float value = 0.0f;
        // With no FIBEX database every call answers 9; with the fixture file Probe exists, and
        // both encode and decode answer 0.
        EXPECT_EQ(OFr_Fibex_encodeSignal("Probe", kValue, payload, sizeof payload),
                  fibexOpen ? 0 : 9);
        EXPECT_EQ(OFr_Fibex_decodeSignal(&header, payload, "Probe", &value), fibexOpen ? 0 : 9);
        EXPECT_EQ(OFr_AutoSar_encodeSignal("Probe", kValue, payload, sizeof payload),
                  autosarOpen ? 14 : 9);
        EXPECT_EQ(OFr_AutoSar_decodeSignal(&header, payload, "Probe", &value),
                  autosarOpen ? 17 : 9);
    }

    FibexFixture files_;
    std::map<File, std::string> paths_;
};

TEST_F(DatabaseLifecycle, SequencesOfOpensAndCloses)
{
    using A = Action;
    using F = File;
    // A failed load (7) closes its kind, even when the file is of the other kind, while a path
    // that is no file (9) leaves both kinds as they were; a close of a kind not open answers 9.
    const Sequence sequences[] = {
        {"a path that is no file changes nothing",
         {{A::OpenFibex, F::Fibex, 0, true, false},
          {A::OpenFibex, F::Directory, 9, true, false},
          {A::OpenFibex, F::Missing, 9, true, false},
          {A::OpenAutoSar, F::Arxml, 0, true, true},
          {A::OpenAutoSar, F::Directory, 9, true, true},
          {A::OpenAutoSar, F::Missing, 9, true, true}}},
        {"a file that does not load closes its kind",
         {{A::OpenFibex, F::Fibex, 0, true, false},
          {A::OpenAutoSar, F::Arxml, 0, true, true},
          {A::OpenFibex, F::Broken, 7, false, true},
          {A::CloseFibex, F::None, 9, false, true},
          {A::OpenAutoSar, F::Fibex, 7, false, false},
          {A::CloseAutoSar, F::None, 9, false, false},
          {A::OpenFibex, F::Arxml, 7, false, false}}},
        {"close twice, and close of a kind never opened",
         {{A::CloseFibex, F::None, 9, false, false},
          {A::CloseAutoSar, F::None, 9, false, false},
          {A::OpenFibex, F::Fibex, 0, true, false},
          {A::CloseFibex, F::None, 0, false, false},
          {A::CloseFibex, F::None, 9, false, false},
          {A::OpenAutoSar, F::Arxml, 0, false, true},
          {A::CloseAutoSar, F::None, 0, false, false},
          {A::CloseAutoSar, F::None, 9, false, false}}},
        {"both kinds at once, closed one by one",
         {{A::OpenAutoSar, F::Arxml, 0, false, true},
          {A::OpenFibex, F::Fibex, 0, true, true},
          {A::CloseAutoSar, F::None, 0, true, false},
          {A::CloseFibex, F::None, 0, false, false}}},
        {"the same file twice",
         {{A::OpenFibex, F::Fibex, 0, true, false},
          {A::OpenFibex, F::Fibex, 0, true, false},
          {A::OpenAutoSar, F::Arxml, 0, true, true},
          {A::OpenAutoSar, F::Arxml, 0, true, true}}},
        {"UTF-8 file names",
         {{A::OpenFibex, F::Utf8Fibex, 0, true, false},
          {A::OpenAutoSar, F::Utf8Arxml, 0, true, true}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Each sequence starts from both closed, so its first step does not see the previous
        // sequence's state.
        CloseDatabases();
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const Step& step = sequence.steps[i];
            EXPECT_EQ(Run(step), step.result);
            // Checked after every step, failed ones included, since a failed load changes which
            // kinds are open.
            ExpectOpen(step.fibexOpen, step.autosarOpen);
        }
    }
}

// Both kinds open, every map holding an entry, then one action: a successful open empties its
// own kind's two maps and nothing else; failed opens and closes empty nothing. The macro-per-
// cycle value is never touched.
TEST_F(DatabaseLifecycle, OnlyASuccessfulOpenEmptiesItsOwnKindsMaps)
{
    // Each case names one action and which kind's maps must still hold their single entry
    // afterwards; the Step's own flags give the open kinds.
    const struct {
        const char* name;
        Step action;
        bool fibexMapsKept;
        bool autosarMapsKept;
    } cases[] = {
        {"FIBEX reopened", {Action::OpenFibex, File::Fibex, 0, true, true}, false, true},
        {"AUTOSAR reopened", {Action::OpenAutoSar, File::Arxml, 0, true, true}, true, false},
        {"FIBEX file broken", {Action::OpenFibex, File::Broken, 7, false, true}, true, true},
        {"AUTOSAR path a directory",
         {Action::OpenAutoSar, File::Directory, 9, true, true}, true, true},
        {"FIBEX closed", {Action::CloseFibex, File::None, 0, false, true}, true, true},
        {"AUTOSAR closed", {Action::CloseAutoSar, File::None, 0, true, false}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds are reopened for every case, since the previous case may have closed one, and
        // a reopen empties the maps that are filled next.
        ASSERT_EQ(OFr_Fibex_Open(paths_[File::Fibex].c_str()), 0);
        ASSERT_EQ(OFr_AutoSar_Open(paths_[File::Arxml].c_str()), 0);
        state::g_fibexBufferIndexByFrame["Frame"] = 3;
        state::g_fibexReportedFrames["Frame"] = true;
        state::g_autosarBufferIndexByFrame["Frame"] = 4;
        state::g_autosarReportedFrames["Frame"] = true;
        // Set to a value no open or close writes, so any reset of it shows.
        state::g_macroPerCycle = 1234;

        EXPECT_EQ(Run(c.action), c.action.result);
        ExpectOpen(c.action.fibexOpen, c.action.autosarOpen);
        // Each map held exactly one entry, so size 1 means kept and 0 means emptied.
        EXPECT_EQ(state::g_fibexBufferIndexByFrame.size(), c.fibexMapsKept ? 1u : 0u);
        EXPECT_EQ(state::g_fibexReportedFrames.size(), c.fibexMapsKept ? 1u : 0u);
        EXPECT_EQ(state::g_autosarBufferIndexByFrame.size(), c.autosarMapsKept ? 1u : 0u);
        EXPECT_EQ(state::g_autosarReportedFrames.size(), c.autosarMapsKept ? 1u : 0u);
        EXPECT_EQ(state::g_macroPerCycle, 1234);
    }
}

}  // namespace
