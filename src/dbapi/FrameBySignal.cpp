// The frame that carries a signal, and whether the host hears of that frame for the first time
// since the database was opened.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"

namespace ovra::dbapi {

namespace {

// `frameOf` gives the frame that carries the signal, or null.
template <typename Signal, typename FrameOf>
uint8_t ReportFrame(const Signal* signal, FrameOf frameOf, std::map<std::string, bool>& reported,
                    char* frameName, unsigned char* isNew)
{
    if (signal == nullptr) {
        return kDbNameNotFound;
    }
    const auto* frame = frameOf(*signal);
    if (frame == nullptr) {
        return kDbNotApplicable;
    }
    // Noted before anything is written: a note that cannot be allocated leaves the outputs alone.
    const bool firstReport = reported.emplace(frame->name, true).second;
    CopyName(frame->name, frameName);
    *isNew = firstReport ? 1 : 0;
    return kDbOk;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;
using ovra::api::Guarded;
using ovra::autosar::tAutoSarSignalInfo;
using ovra::fibex::tSignalInfo;

extern "C" {

OVRA_API unsigned char OFr_Fibex_GetFrameName_BySignalName(const char* signalName, char* frameName,
                                                           unsigned char* isNew)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenFibexDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        // The frame an ECU sends the signal in, else one it receives it in.
        const auto frameOf = [](const tSignalInfo& signal) {
            return signal.txFrame != nullptr ? signal.txFrame : signal.rxFrame;
        };
        return ReportFrame(FindRecord(db->signalsByName, signalName), frameOf, g_fibexReportedFrames, frameName,
                           isNew);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetFrameName_BySignalName(const char* signalName, char* frameName,
                                                             unsigned char* isNew)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const auto frameOf = [db](const tAutoSarSignalInfo& signal) {
            return signal.frameName.empty() ? nullptr : FindRecord(db->frames, signal.frameName.c_str());
        };
        return ReportFrame(FindRecord(db->signals, signalName), frameOf, g_autosarReportedFrames, frameName,
                           isNew);
    });
}

}  // extern "C"
