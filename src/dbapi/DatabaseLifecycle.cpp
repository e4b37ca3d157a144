// Opening and closing the FIBEX and AUTOSAR databases.

#include "OvraCommLib.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseState.h"

#include <QFileInfo>
#include <QString>
#include <QTextCodec>

#include <map>
#include <memory>
#include <string>

namespace ovra::dbapi {

namespace {

// What the database functions keep for one kind of database.
template <typename Reader>
struct KindState {
    Reader*& reader;
    SignalIndex& signals;
    std::map<std::string, unsigned char>& bufferIndexByFrame;
    std::map<std::string, bool>& reportedFrames;
};

template <typename Reader>
void Close(const KindState<Reader>& kind)
{
    kind.signals.Clear();
    delete kind.reader;
    kind.reader = nullptr;
}

// Puts a database loaded from `path` in place of the kind's current one. A path that names no
// regular file changes nothing; a file that does not load leaves the kind closed.
template <typename Reader>
uint8_t ReplaceDatabase(const char* path, const KindState<Reader>& kind)
{
    const QString decoded = QString::fromLocal8Bit(path);
    if (!QFileInfo(decoded).isFile()) {
        return kDbNotOpen;
    }
    auto reader = std::make_unique<Reader>(decoded.toStdString());
    Close(kind);
    if (!reader->IsParsedOK()) {
        return kDbNotLoaded;
    }
    BuildSignalIndex(*reader->database, kind.signals);
    kind.bufferIndexByFrame.clear();
    kind.reportedFrames.clear();
    kind.reader = reader.release();
    return kDbOk;
}

template <typename Reader>
uint8_t OpenDatabase(const char* path, const KindState<Reader>& kind)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    try {
        return ReplaceDatabase(path, kind);
    } catch (...) {
        // Nothing may leave an exported function: a path or file too large to hold is a file
        // that does not load.
        Close(kind);
        return kDbNotLoaded;
    }
}

template <typename Reader>
uint8_t CloseDatabase(const KindState<Reader>& kind)
{
    if (kind.reader == nullptr) {
        return kDbNotOpen;
    }
    Close(kind);
    return kDbOk;
}

const KindState<fibex::FibexReader> kFibex{g_fibexDb, g_fibexSignalIndex,
                                          g_fibexBufferIndexByFrame, g_fibexReportedFrames};
const KindState<autosar::AutoSarReader> kAutoSar{g_autosarDb, g_autosarSignalIndex,
                                                g_autosarBufferIndexByFrame,
                                                g_autosarReportedFrames};

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

unsigned char OFr_Fibex_Open(const char* path)
{
    return OpenDatabase(path, kFibex);
}

unsigned char OFr_AutoSar_Open(const char* path)
{
    return OpenDatabase(path, kAutoSar);
}

unsigned char OFr_Fibex_Close(void)
{
    return CloseDatabase(kFibex);
}

unsigned char OFr_AutoSar_Close(void)
{
    return CloseDatabase(kAutoSar);
}

}  // extern "C"
