/*
 * Writes test networks to files and opens them through the exported FIBEX and AUTOSAR calls, pairs
 * each kind with its coding calls, and resets both databases along with their global frame maps.
 */
#include "support/SignalDatabases.h"

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"

namespace ovra::test {

uint8_t OpenFibexNetwork(FibexFixture& files, const std::vector<FramePlan>& frames)
{
    return OFr_Fibex_Open(files.WriteFibex(FibexSignalNetwork(frames), "network.xml").c_str());
}

uint8_t OpenAutoSarNetwork(FibexFixture& files, const std::vector<FramePlan>& frames)
{
    return OFr_AutoSar_Open(files.WriteFile("network.arxml", ArxmlSignalNetwork(frames)).c_str());
}

void ReindexAutoSarDatabase()
{
    // Dereferences g_autosarDb, so an AUTOSAR database must be open.
    ovra::dbapi::BuildSignalIndex(*ovra::dbapi::g_autosarDb->database,
                                  ovra::dbapi::g_autosarSignalIndex);
}

// Each kind bundles its open with its exported decode and encode calls, so one test body can run
// against both formats.
constexpr DatabaseKind kFibexKind{"Fibex", OpenFibexNetwork, OFr_Fibex_decodeSignal,
                                  OFr_Fibex_encodeSignal};
constexpr DatabaseKind kAutoSarKind{"AutoSar", OpenAutoSarNetwork, OFr_AutoSar_decodeSignal,
                                    OFr_AutoSar_encodeSignal};

tFrRxHeader ReceivedHeader(uint16_t slot, uint8_t cycle, uint8_t words)
{
    tFrRxHeader header{};
    header.slotId = slot;
    header.cycle = cycle;
    header.payloadLength = words;
    return header;
}

void CloseDatabases()
{
    OFr_Fibex_Close();
    OFr_AutoSar_Close();
    // The frame maps are emptied as well as the databases closed, so no entry from one test
    // reaches the next.
    ovra::dbapi::g_fibexBufferIndexByFrame.clear();
    ovra::dbapi::g_autosarBufferIndexByFrame.clear();
    ovra::dbapi::g_fibexReportedFrames.clear();
    ovra::dbapi::g_autosarReportedFrames.clear();
}

}  // namespace ovra::test
