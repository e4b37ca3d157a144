// Database open against its floor, a bare DOM parse of the same file.
//
// Writes deterministic FIBEX 3.1 and ARXML 4.2 files of 1, 10 and 50 MB into a temporary folder
// and times, alternating in one run, the floor (QFile + QDomDocument::setContent(&file, false),
// the document destroyed outside the timing) and the open of the same file; then the same pair
// with the teardown counted: parse plus destroy against open plus close. Prints medians.
//
//   database_open_bench [--short] [--rounds N] [--sizes MB,MB,...] [--kind fibex|arxml]
//
// --short is the CI run: small files, a few rounds, a few seconds. Figures are printed, never
// judged; the exit code is non-zero only when a file fails to open.

#include "support/BenchFiles.h"

#include "fibex/FibexReader.h"

// The open is the exported database open once the database API is built; until then it is the
// reader the open creates (constructed, then destroyed as the close destroys it).
#if __has_include("dbapi/DatabaseState.h")
#define OVRA_BENCH_EXPORTED_OPEN 1
#include "OvraCommLib.h"
#endif
// The ARXML half runs once the AUTOSAR reader is built.
#if __has_include("autosar/AutoSarReader.h")
#define OVRA_BENCH_ARXML 1
#include "autosar/AutoSarReader.h"
#endif

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMegabyte = 1e6;

// One kind of database: how to write its file, open it and close it again.
struct Kind {
    const char* label;
    std::string (*file)(size_t bytes);
    std::function<bool(const std::string& path)> open;
    std::function<void()> close;
};

template <typename Reader>
Kind ReaderKind(const char* label, std::string (*file)(size_t))
{
    auto reader = std::make_shared<std::unique_ptr<Reader>>();
    return Kind{label, file,
                [reader](const std::string& path) {
                    *reader = std::make_unique<Reader>(path);
                    return (*reader)->IsParsedOK() != 0;
                },
                [reader] { reader->reset(); }};
}

std::vector<Kind> Kinds(const std::string& only)
{
    std::vector<Kind> kinds;
    if (only.empty() || only == "fibex") {
#ifdef OVRA_BENCH_EXPORTED_OPEN
        kinds.push_back(Kind{"FIBEX", ovra::bench::FibexBenchFile,
                             [](const std::string& path) { return OFr_Fibex_Open(path.c_str()) == 0; },
                             [] { OFr_Fibex_Close(); }});
#else
        kinds.push_back(ReaderKind<ovra::fibex::FibexReader>("FIBEX", ovra::bench::FibexBenchFile));
#endif
    }
#ifdef OVRA_BENCH_ARXML
    if (only.empty() || only == "arxml") {
#ifdef OVRA_BENCH_EXPORTED_OPEN
        kinds.push_back(Kind{"ARXML", ovra::bench::ArxmlBenchFile,
                             [](const std::string& path) { return OFr_AutoSar_Open(path.c_str()) == 0; },
                             [] { OFr_AutoSar_Close(); }});
#else
        kinds.push_back(
            ReaderKind<ovra::autosar::AutoSarReader>("ARXML", ovra::bench::ArxmlBenchFile));
#endif
    }
#endif
    return kinds;
}

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// glibc hands freed memory back lazily; without this the next timed block pays for the
// previous block's freed document.
void Settle()
{
    malloc_trim(0);
}

struct Sample {
    double build = 0;     // parse, or open
    double teardown = 0;  // destroy, or close
};

// Times `build`, then `teardown`, each after the allocator has settled.
Sample Time(const std::function<void()>& build, const std::function<void()>& teardown)
{
    Sample sample;
    Settle();
    Clock::time_point start = Clock::now();
    build();
    sample.build = Milliseconds(start, Clock::now());
    Settle();
    start = Clock::now();
    teardown();
    sample.teardown = Milliseconds(start, Clock::now());
    return sample;
}

[[noreturn]] void Fail(const char* what, const std::string& path)
{
    std::fprintf(stderr, "%s: %s\n", what, path.c_str());
    std::exit(1);
}

Sample Floor(const std::string& path)
{
    std::unique_ptr<QDomDocument> document;
    return Time(
        [&] {
            document = std::make_unique<QDomDocument>();
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::ReadOnly) || !document->setContent(&file, false)) {
                Fail("the floor does not parse", path);
            }
        },
        [&] { document.reset(); });
}

Sample Open(const Kind& kind, const std::string& path)
{
    return Time(
        [&] {
            if (!kind.open(path)) {
                Fail("the database does not open", path);
            }
        },
        kind.close);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Options {
    bool shortRun = false;
    int rounds = 0;  // 0: by size
    std::vector<double> sizesMb = {1, 10, 50};
    std::string kind;
};

std::vector<double> ParseSizes(const char* text)
{
    std::vector<double> sizes;
    for (const char* at = text; *at != '\0';) {
        char* end = nullptr;
        const double size = std::strtod(at, &end);
        if (end == at || size <= 0) {
            break;
        }
        sizes.push_back(size);
        at = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--short") == 0) {
            options.shortRun = true;
            options.sizesMb = {0.2, 1};
            options.rounds = 3;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--sizes") == 0 && hasValue) {
            options.sizesMb = ParseSizes(argv[++i]);
        } else if (std::strcmp(argv[i], "--kind") == 0 && hasValue) {
            options.kind = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--short] [--rounds N] [--sizes MB,MB,...] "
                         "[--kind fibex|arxml]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return options;
}

// More rounds for small files, whose times scatter more.
int RoundsFor(double sizeMb, const Options& options)
{
    if (options.rounds > 0) {
        return options.rounds;
    }
    return sizeMb <= 2 ? 15 : sizeMb <= 20 ? 7 : 5;
}

std::string WriteFile(const QTemporaryDir& dir, const Kind& kind, double sizeMb)
{
    const std::string content = kind.file(static_cast<size_t>(sizeMb * kMegabyte));
    const std::string path =
        dir.filePath(QStringLiteral("%1-%2MB.xml").arg(QLatin1String(kind.label)).arg(sizeMb))
            .toStdString();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size())) {
        Fail("cannot write", path);
    }
    return path;
}

void Measure(const Kind& kind, const std::string& path, int rounds)
{
    const double megabytes = static_cast<double>(QFile(QString::fromStdString(path)).size()) / kMegabyte;
    Floor(path);  // warm-up: page cache, first-use allocations
    Open(kind, path);
    std::vector<double> floor, open, parseDestroy, openClose;
    for (int round = 0; round < rounds; ++round) {
        Sample f, o;
        if (round % 2 == 0) {
            f = Floor(path);
            o = Open(kind, path);
        } else {
            o = Open(kind, path);
            f = Floor(path);
        }
        floor.push_back(f.build);
        open.push_back(o.build);
        parseDestroy.push_back(f.build + f.teardown);
        openClose.push_back(o.build + o.teardown);
    }
    const double floorMs = Median(floor);
    const double openMs = Median(open);
    const double parseDestroyMs = Median(parseDestroy);
    const double openCloseMs = Median(openClose);
    std::printf("%-6s %8.2f %6d %9.1f %9.1f %8.1f %8.1f %6.2f | %9.1f %9.1f %6.2f\n", kind.label,
                megabytes, rounds, floorMs, openMs, megabytes / floorMs * 1000,
                megabytes / openMs * 1000, openMs / floorMs, parseDestroyMs, openCloseMs,
                openCloseMs / parseDestroyMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
#ifdef OVRA_BENCH_EXPORTED_OPEN
    std::printf("open: OFr_Fibex_Open / OFr_AutoSar_Open, close: OFr_Fibex_Close / OFr_AutoSar_Close\n");
#else
    std::printf("open: the reader constructed, close: the reader destroyed (no exported open yet)\n");
#endif
#ifndef OVRA_BENCH_ARXML
    std::printf("ARXML: not measured, there is no AUTOSAR reader yet\n");
#endif
    std::printf("floor: QFile + QDomDocument::setContent(&file, false); medians; MB = 10^6 bytes\n\n");
    std::printf("%-6s %8s %6s %9s %9s %8s %8s %6s | %9s %9s %6s\n", "kind", "MB", "rounds",
                "floor ms", "open ms", "floor/s", "open/s", "ratio", "parse+del", "open+close",
                "ratio");
    for (const Kind& kind : Kinds(options.kind)) {
        for (const double sizeMb : options.sizesMb) {
            const std::string path = WriteFile(dir, kind, sizeMb);
            Measure(kind, path, RoundsFor(sizeMb, options));
            QFile::remove(QString::fromStdString(path));
        }
    }
    return 0;
}
