// fuzz_seeds FOLDER: writes the seed inputs of the fuzz targets, built with the tests' own
// wire codec and builders, into FOLDER/<target>/ (committed under fuzz/corpus/). The FIBEX and
// ARXML files of tests/fixtures/ are seeds as they stand and are not copied.
//
// link_receiver inputs are two control bytes (datagram size, ticks and flags; see
// fuzz/harness/FuzzLinkReceiver.cpp) followed by the byte stream the device sends.

#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

#include "device/AnswerTypes.h"
#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"
#include "support/FakeDevice.h"
#include "support/FibexFixture.h"
#include "support/FibexFragments.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;

namespace {

bool Write(const QString& folder, const std::string& name, const std::string& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromStdString(name)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class LinkSeeds {
public:
    /// One device frame, as the wire carries it.
    Bytes Frame(uint8_t type, const Bytes& payload) { return wire::Encode(nextId_++, type, payload); }

    static std::string Input(uint8_t datagram, uint8_t control, const std::vector<Bytes>& frames)
    {
        Bytes input = {datagram, control};
        for (const Bytes& frame : frames)
            input.insert(input.end(), frame.begin(), frame.end());
        return Text(input);
    }

private:
    uint16_t nextId_ = 0x0100;
};

bool WriteLinkSeeds(const QString& folder)
{
    LinkSeeds seeds;
    bool ok = true;
    // Every answer the device gives by default, each in a datagram of its own.
    for (uint8_t type : ovra::device::kAwaitedTypes) {
        const DefaultAnswer* answer = FindDefaultAnswer(type);
        if (answer == nullptr)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "answer_%02X.bin", type);
        ok = ok && Write(folder, name, LinkSeeds::Input(0, 0, {seeds.Frame(type, answer->build(Bytes(16, 0)))}));
    }

    FrUploadRecord four;
    four.slotId = 12;
    four.cycle = 3;
    four.words = 4;
    four.statusWord = 0x8080;
    four.data = Bytes(8, 0x5A);
    const Bytes frUpload = seeds.Frame(0x73, FrUploadPayload({four, FrUploadRecord{}}));
    CanUploadRecord one;
    one.timestamp = 1234567890;
    one.flags = 0xC0300000;
    one.identifier = 0x123;
    one.dataLength = 1;
    one.data = {0x42};
    CanUploadRecord eight = one;
    eight.dataLength = 8;
    eight.data = Bytes(8, 0x11);
    const Bytes canUpload = seeds.Frame(0x92, CanUploadPayload({one, eight}));
    const Bytes status = seeds.Frame(0xD4, StatusReportPayload({{4, 2}, {4, 1}, {3, 1}}));
    const Bytes keepAlive = seeds.Frame(0xFF, {});
    const Bytes deviceInfo = seeds.Frame(0xC6, FindDefaultAnswer(0xC6)->build({}));

    ok = ok && Write(folder, "fr_upload.bin", LinkSeeds::Input(0, 0, {frUpload}));
    ok = ok && Write(folder, "fr_upload_off.bin", LinkSeeds::Input(0, 0x10, {frUpload}));
    ok = ok && Write(folder, "can_upload.bin", LinkSeeds::Input(0, 0, {canUpload}));
    ok = ok && Write(folder, "status_report.bin", LinkSeeds::Input(0, 0, {status}));
    // Several frames in one datagram, then the same stream cut into small datagrams with ticks
    // between them: fewer than 10 keep a cut frame, 10 or more drop it.
    const std::vector<Bytes> stream = {keepAlive, frUpload, canUpload, status, deviceInfo};
    ok = ok && Write(folder, "stream_one_datagram.bin", LinkSeeds::Input(0, 0x20, stream));
    ok = ok && Write(folder, "stream_cut_ticking.bin", LinkSeeds::Input(7, 3, stream));
    ok = ok && Write(folder, "stream_cut_stalling.bin", LinkSeeds::Input(5, 12, stream));
    // Garbage before the sync byte; a payload over 2048 bytes, read and dropped, then a frame.
    ok = ok && Write(folder, "garbage_then_frame.bin", LinkSeeds::Input(0, 0, {{0x00, 0x13, 0xAA, 0x01}, status}));
    ok = ok && Write(folder, "oversized_then_frame.bin",
                     LinkSeeds::Input(0, 0, {seeds.Frame(0x92, Bytes(2049, 0xAA)), canUpload}));
    return ok;
}

bool WriteFibexSeeds(const QString& folder)
{
    bool ok = true;
    for (const char* version : {"1.2.0a", "2.0.1", "3.0.0", "3.1.0"}) {
        FibexParts parts;
        parts.version = version;
        ok = ok && Write(folder, std::string("skeleton_") + version + ".xml", FibexDocument(parts));
    }
    FibexParts scheduled;
    scheduled.frames = FrameXml("F1", "Frame1") + FrameXml("F2", "Frame2");
    scheduled.channels =
        ChannelXml("CH_A", "A", FrameTriggeringXml("FT1", "F1", AbsoluteTimingXml("5", "0", "4")) +
                                    FrameTriggeringXml("FT2", "F2", AbsoluteTimingXml("6", "1", "2")));
    ok = ok && Write(folder, "scheduled_frames.xml", FibexDocument(scheduled));
    return ok;
}

bool WriteAutoSarSeeds(const QString& folder)
{
    using namespace ovra::test::arxml;
    bool ok = Write(folder, "skeleton_4-1.arxml", ArxmlDocument(kSchema41, {}));
    ok = ok && Write(folder, "skeleton_4-2.arxml", ArxmlDocument(kSchema42, {}));
    // One signal in a PDU in a frame, one ECU with a controller and a connector, one cluster
    // whose channel schedules the frame: every reading step has something to do.
    const std::string network = Network(ISignal("S1"), SignalPdu("P1", SignalMapping("S1", "0", "7")),
                                        Frame("F1", PduMapping("P1")));
    const std::string ecus = EcuPackage(
        Ecu("E1", Controller("C1"), Connector("N1", "/Ecus/E1/C1", Port("FRAME-PORT", "FP1", "OUT"))));
    const std::string clusters = ClusterPackage(Cluster(
        "FR", Channel("CH_A", "CHANNEL-A", "/Ecus/E1/N1",
                      FrameTriggering("FT1", "/Net/Frames/F1", "/Ecus/E1/N1/FP1", Timing("5", "0", "4")),
                      SignalTriggering("ST1", "/Net/Signals/S1", ""), PduTriggering("PT1", "/Net/Pdus/P1", ""))));
    ok = ok && Write(folder, "scheduled_frame.arxml", ArxmlDocument(kSchema42, {network, ecus, clusters}));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString link = root.filePath(QStringLiteral("link_receiver"));
    const QString fibex = root.filePath(QStringLiteral("fibex_reader"));
    const QString autosar = root.filePath(QStringLiteral("autosar_reader"));
    if (!QDir().mkpath(link) || !QDir().mkpath(fibex) || !QDir().mkpath(autosar) || !WriteLinkSeeds(link) ||
        !WriteFibexSeeds(fibex) || !WriteAutoSarSeeds(autosar)) {
        std::fprintf(stderr, "fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
