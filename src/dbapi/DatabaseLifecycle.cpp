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

// Puts a database loaded from `path` in place of the kind's current one. A path that names no
// regular file changes nothing; a file that does not load leaves the kind closed.
template <typename Reader>
uint8_t ReplaceDatabase(const char* path, Reader*& current,
                        std::map<std::string, unsigned char>& bufferIndexByFrame,
                        std::map<std::string, bool>& reportedFrames)
{
    const QString decoded = QString::fromLocal8Bit(path);
    if (!QFileInfo(decoded).isFile()) {
        return kDbNotOpen;
    }
    auto reader = std::make_unique<Reader>(decoded.toStdString());
    delete current;
    current = nullptr;
    if (!reader->IsParsedOK()) {
        return kDbNotLoaded;
    }
    bufferIndexByFrame.clear();
    reportedFrames.clear();
    current = reader.release();
    return kDbOk;
}

template <typename Reader>
uint8_t OpenDatabase(const char* path, Reader*& current,
                     std::map<std::string, unsigned char>& bufferIndexByFrame,
                     std::map<std::string, bool>& reportedFrames)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    try {
        return ReplaceDatabase(path, current, bufferIndexByFrame, reportedFrames);
    } catch (...) {
        // Nothing may leave an exported function: a path or file too large to hold is a file
        // that does not load.
        delete current;
        current = nullptr;
        return kDbNotLoaded;
    }
}

template <typename Reader>
uint8_t CloseDatabase(Reader*& current)
{
    if (current == nullptr) {
        return kDbNotOpen;
    }
    delete current;
    current = nullptr;
    return kDbOk;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

unsigned char OFr_Fibex_Open(const char* path)
{
    return OpenDatabase(path, g_fibexDb, g_fibexBufferIndexByFrame, g_fibexReportedFrames);
}

unsigned char OFr_AutoSar_Open(const char* path)
{
    return OpenDatabase(path, g_autosarDb, g_autosarBufferIndexByFrame, g_autosarReportedFrames);
}

unsigned char OFr_Fibex_Close(void)
{
    return CloseDatabase(g_fibexDb);
}

unsigned char OFr_AutoSar_Close(void)
{
    return CloseDatabase(g_autosarDb);
}

}  // extern "C"
