/*
 * Writes each fuzz input to a file named after its kind, truncating the previous input, and aborts
 * on any failure so a reader never gets a partial file.
 */
#include "harness/FuzzInputFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace ovra::fuzz {

std::string WriteInputFile(const char* kind, const uint8_t* data, size_t size)
{
    // Static: one folder for every call and kind, created on first use; a failed creation shows up
    // only through isValid below.
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(kind) + QStringLiteral(".input"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        std::fprintf(stderr, "fuzz: cannot write the input file for %s\n", kind);
        std::abort();
    }
    return path.toStdString();
}

}  // namespace ovra::fuzz
