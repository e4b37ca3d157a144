// fuzz_seeds FOLDER: writes the seed inputs of the fuzz targets, built with the tests' own
// wire codec and builders, into FOLDER/<target>/ (committed under fuzz/corpus/). The FIBEX and
// ARXML files of tests/fixtures/ are seeds as they stand and are not copied.
//
// link_receiver inputs are two control bytes (datagram size, ticks and flags; see
// fuzz/harness/FuzzLinkReceiver.cpp) followed by the byte stream the device sends. codec inputs
// are a field, its coding and values in the layout fuzz/harness/FuzzCodec.cpp reads, followed by
// the payload.

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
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

// One codec input: the fields fuzz/harness/FuzzCodec.cpp reads, in its order.
struct CodecSeed {
    const char* name;
    Bytes payload;
    uint32_t position = 0;
    uint8_t length = 0;
    uint8_t flags = 0;   // 0x01 Motorola, 0x02 signed, 0x04 position as given, 0x08 length
                         // beyond 64, 0x10 unscheduled slot, 0xC0 decode by name
    uint8_t coding = 0;  // bits 0-2 method, 3-4 FIBEX type, 0x20 unit scale, 0x40 AUTOSAR decodes
    int64_t raw = 0;
    float value = 0.0f;
    float factor = 1.0f;
    float offset = 0.0f;
    float denominator = 0.0f;
    uint16_t updateBit = 0;
};

constexpr uint8_t kMotorola = 0x01;
constexpr uint8_t kSigned = 0x02;
constexpr uint8_t kPositionAsGiven = 0x04;
constexpr uint8_t kLengthBeyond = 0x08;
constexpr uint8_t kUnscheduledSlot = 0x10;
constexpr uint8_t kDecode = 0xC0;
// Conversion methods, as the harness numbers them.
constexpr uint8_t kLinear = 1;
constexpr uint8_t kLinearNoScale = 2;
constexpr uint8_t kIdentical = 3;
constexpr uint8_t kTextTable = 5;
constexpr uint8_t kOtherCategory = 6;
constexpr uint8_t kFloat32 = 1 << 3;
constexpr uint8_t kFloat64 = 2 << 3;
constexpr uint8_t kUnitScale = 0x20;
constexpr uint8_t kAutoSarDecodes = 0x40;

template <typename Number>
void AppendLittleEndian(Bytes& bytes, Number number)
{
    uint8_t raw[sizeof number];
    std::memcpy(raw, &number, sizeof number);  // the machine is little-endian, as the harness
    bytes.insert(bytes.end(), raw, raw + sizeof raw);
}

std::string CodecInput(const CodecSeed& seed)
{
    Bytes input = {static_cast<uint8_t>(seed.payload.size())};
    AppendLittleEndian(input, seed.position);
    input.push_back(seed.length);
    input.push_back(seed.flags);
    input.push_back(seed.coding);
    AppendLittleEndian(input, seed.raw);
    for (const float number : {seed.value, seed.factor, seed.offset, seed.denominator})
        AppendLittleEndian(input, number);
    input.push_back(static_cast<uint8_t>((seed.payload.size() + 1) / 2));  // received words
    AppendLittleEndian(input, seed.updateBit);
    input.insert(input.end(), seed.payload.begin(), seed.payload.end());
    return Text(input);
}

Bytes Counting(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(0x5A + 37 * i);
    return bytes;
}

bool WriteCodecSeeds(const QString& folder)
{
    const Bytes abcd = {0xAB, 0xCD, 0x00};
    const CodecSeed seeds[] = {
        // Fields of both numberings over two bytes, read and overwritten.
        {"intel_4_8.bin", abcd, 4, 8, kDecode, 0, 0x15, 21.0f},
        {"intel_0_16_signed.bin", abcd, 0, 16, kSigned | kDecode, 0, -2, -2.0f},
        {"motorola_7_16.bin", abcd, 7, 16, kMotorola | kDecode, kAutoSarDecodes, 0x1234, 4660.0f},
        {"motorola_3_12.bin", abcd, 3, 12, kMotorola, 0, 0xBCD, 3021.0f},
        {"motorola_0_8.bin", abcd, 0, 8, kMotorola | kDecode, 0, 0xE6, 230.0f},
        // 64-bit fields, within eight bytes and across nine.
        {"intel_0_64.bin", Counting(8), 0, 64, kSigned | kDecode, 0, INT64_MIN + 5, -1.0f},
        {"motorola_7_64.bin", Counting(8), 7, 64, kMotorola, 0, -1, 1.0f},
        {"intel_3_64.bin", Counting(9), 3, 64, 0, 0, 0x0123456789ABCDEF, 5.0f},
        {"motorola_0_64.bin", Counting(9), 0, 64, kMotorola | kSigned, 0, 0x7EDCBA9876543210, 5.0f},
        // The last bits of the largest payloads a received frame and an encode hold.
        {"end_of_254.bin", Counting(254), 254 * 8 - 5, 5, kDecode, 0, 0x1F, 31.0f},
        {"end_of_255.bin", Counting(255), 255 * 8 - 9, 9, kMotorola | kDecode, 0, 0x1FF, 300.0f},
        // Fields that leave the payload, lengths beyond 64, a position far beyond any payload.
        {"leaves_payload.bin", Counting(4), 28, 8, kDecode, 0, 1, 1.0f},
        {"length_beyond.bin", Counting(16), 8, 3, kLengthBeyond | kDecode, 0, -1, 1.0f},
        {"far_position.bin", Counting(16), 0xFFFFFFF8u, 64, kPositionAsGiven, 0, -1, 1.0f},
        // Conversions: scales, categories and float codings.
        {"linear_half.bin", Counting(4), 8, 8, kDecode, kLinear, 3, 1.25f, 0.5f, 0.0f},
        {"linear_whole.bin", Counting(4), 8, 8, kDecode, kLinear | kAutoSarDecodes, 3, 7.0f, 2.0f, 1.0f},
        {"linear_offset.bin", Counting(4), 8, 8, kSigned | kDecode, kLinear, 0, -40.0f, 1.0f, -40.0f},
        {"linear_ratio.bin", Counting(4), 3, 12, kDecode, kLinear, 1000, 252.5f, 1.0f, 10.0f, 4.0f},
        {"linear_zero_factor.bin", Counting(4), 0, 16, 0, kLinear, 7, 3.0f, 0.0f, 1.0f},
        {"linear_no_scale.bin", Counting(4), 0, 16, kDecode, kLinearNoScale, 7, 7.0f},
        {"identical_unit.bin", Counting(4), 5, 20, kMotorola | kDecode, kIdentical | kUnitScale, 70000, 70000.0f},
        {"texttable.bin", Counting(4), 0, 8, kDecode, kTextTable | kAutoSarDecodes, 3, -1.5f},
        {"other_category.bin", Counting(4), 0, 8, kDecode, kOtherCategory, 3, 3.9f},
        {"float32.bin", Counting(8), 0, 32, kDecode, kFloat32, 0x3FC00000, 1.5f},
        {"float64.bin", Counting(8), 7, 64, kMotorola | kDecode, kFloat64 | kLinear, 0, 2.5e10f, 0.5f, 1.0f},
        // Update bits: odd and negative values set the bit, a fraction below one clears it.
        {"update_bit_set.bin", Counting(4), 0, 8, kDecode, 0, 1, 3.7f, 1.0f, 0.0f, 0.0f, 13},
        {"update_bit_negative.bin", Counting(4), 0, 8, kDecode, kAutoSarDecodes, 1, -1.0f, 1.0f, 0.0f, 0.0f, 31},
        {"update_bit_clear.bin", Counting(4), 0, 8, kDecode, 0, 2, 0.9f, 1.0f, 0.0f, 0.0f, 7},
        // A header naming a slot in which no frame is sent.
        {"unscheduled_slot.bin", Counting(4), 0, 8, kUnscheduledSlot | kDecode, 0, 1, 1.0f},
    };
    bool ok = true;
    for (const CodecSeed& seed : seeds)
        ok = ok && Write(folder, seed.name, CodecInput(seed));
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
    struct Target {
        const char* name;
        bool (*write)(const QString& folder);
    };
    const Target targets[] = {{"link_receiver", WriteLinkSeeds},
                              {"fibex_reader", WriteFibexSeeds},
                              {"autosar_reader", WriteAutoSarSeeds},
                              {"codec", WriteCodecSeeds}};
    for (const Target& target : targets) {
        const QString folder = root.filePath(QString::fromLatin1(target.name));
        if (!QDir().mkpath(folder) || !target.write(folder)) {
            std::fprintf(stderr, "fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
