// Upload drain: how fast uploaded FlexRay and CAN records get from the socket to the host.
//
// The tests' fake device plays the device on loopback (its own 127.0.x.y address, port 5055):
// it answers the connection's requests (0xC6 first), then a sender thread pushes uploads made
// in advance: FlexRay datagrams of 31 records x 8 words, CAN datagrams of 28 records x 8 bytes,
// every record numbered. Each phase drains the same stream twice, one after the other: by a
// plain socket that decodes the frames byte by byte with both CRCs and copies each record once
// (the floor), and by the library through OFr_Receive_Wrapper / OCAN_Receive_Wrapper. The
// sender keeps at most 50,000 records in flight (sent and not yet drained), then runs flat out.
//
// Printed per phase: records/s of each drain and their ratio, records lost in the kernel (the
// socket's drop count) and at the queue cap (whatever else did not arrive), breaks in the record
// numbering, and the sender's own rate. Then the command round trip of an open connection.
// Medians over the runs close the report, with the ratio of records received (what each drain
// got of the same stream: flat out, the rest was lost). Figures only: nothing passes or fails.
//
// Every library phase opens a new connection, so its first 100,000 records land in queue pages
// the system hands out as they are first written; a short run shows mostly that start, a full
// run mostly the steady state.
//
// Usage: upload_drain_bench [--quick] [--runs N] [--records N]
//   --quick, or OVRA_BENCH_QUICK=1 in the environment: one short run, for CI.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OvraCommLib.h"
#include "device/UploadRecords.h"
#include "link/Link.h"
#include "support/FakeDevice.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kWindowRecords = 50000;
constexpr size_t kPoolDatagrams = 1024;
constexpr uint32_t kReceiveWaitMs = 50;
constexpr auto kQuietEnd = std::chrono::milliseconds(300);  // after the sender: nothing more comes
constexpr auto kStallGiveUp = std::chrono::milliseconds(100);
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;  // what the library asks for
constexpr uint16_t kDevicePort = 5055;
constexpr uint8_t kTypeDeviceInfo = 0xC6;

struct Options {
    uint64_t records = 2000000;  // per phase
    int runs = 5;
    int roundTrips = 2000;
};

// ---- the stream the device sends ----

enum class Kind { FlexRay, Can };

/// Datagrams made in advance, sent round and round; the records are numbered 0 to
/// Records() - 1 across the pool.
struct UploadPool {
    Kind kind;
    const char* name;
    uint8_t type;
    size_t recordsPerDatagram;
    std::vector<Bytes> datagrams;

    uint32_t Records() const { return static_cast<uint32_t>(datagrams.size() * recordsPerDatagram); }
};

Bytes Pattern(size_t n, uint32_t seed)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(seed * 31 + i);
    return out;
}

Bytes FlexRayPayload(uint32_t first, size_t count)
{
    std::vector<FrUploadRecord> records(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t number = first + static_cast<uint32_t>(i);
        records[i].value0 = number;
        records[i].slotId = static_cast<uint16_t>(1 + number % 1023);
        records[i].cycle = static_cast<uint8_t>(number % 64);
        records[i].words = 8;
        records[i].statusWord = 0x0080;
        records[i].data = Pattern(16, number);
    }
    return FrUploadPayload(records);
}

Bytes CanPayload(uint32_t first, size_t count)
{
    std::vector<CanUploadRecord> records(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t number = first + static_cast<uint32_t>(i);
        records[i].value4 = number;
        records[i].timestamp = uint64_t{number} * 125;
        records[i].identifier = number & 0x7FF;
        records[i].dataLength = 8;
        records[i].data = Pattern(8, number);
    }
    return CanUploadPayload(records);
}

UploadPool MakePool(Kind kind)
{
    UploadPool pool = kind == Kind::FlexRay ? UploadPool{kind, "FlexRay", 0x73, 31, {}}
                                            : UploadPool{kind, "CAN", 0x92, 28, {}};
    for (size_t d = 0; d < kPoolDatagrams; ++d) {
        const uint32_t first = static_cast<uint32_t>(d * pool.recordsPerDatagram);
        const Bytes payload = kind == Kind::FlexRay ? FlexRayPayload(first, pool.recordsPerDatagram)
                                                    : CanPayload(first, pool.recordsPerDatagram);
        pool.datagrams.push_back(wire::Encode(static_cast<uint16_t>(d), pool.type, payload));
    }
    return pool;
}

// ---- what a drain saw ----

struct Tally {
    explicit Tally(uint32_t poolRecords) : poolRecords(poolRecords) {}

    void Take(uint32_t number)
    {
        if (number != next)
            ++breaks;
        next = number + 1 == poolRecords ? 0 : number + 1;
        ++received;
    }

    const uint32_t poolRecords;
    uint32_t next = 0;
    uint64_t received = 0;
    uint64_t breaks = 0;  // records that did not follow their predecessor
    std::atomic<uint64_t> drained{0};  // `received`, published for the sender's window
    Clock::time_point last{};
};

// ---- the sender ----

struct SendResult {
    uint64_t records = 0;
    uint64_t stalls = 0;  // window waits given up: what was in flight counts as lost
    Clock::time_point start{};
    Clock::time_point end{};
};

/// Sends `datagrams` datagrams of the pool; with a window, waits while that many records are
/// in flight.
void Send(FakeDevice& device, const UploadPool& pool, uint64_t datagrams, size_t window, const Tally& tally,
          SendResult& result, std::atomic<bool>& done)
{
    uint64_t givenUp = 0;
    result.start = Clock::now();
    for (uint64_t d = 0; d < datagrams; ++d) {
        if (window != 0) {
            auto waitingSince = Clock::now();
            uint64_t seen = tally.drained.load(std::memory_order_acquire);
            while (result.records + pool.recordsPerDatagram > seen + givenUp + window) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                const uint64_t now = tally.drained.load(std::memory_order_acquire);
                if (now != seen) {
                    seen = now;
                    waitingSince = Clock::now();
                } else if (Clock::now() - waitingSince > kStallGiveUp) {
                    givenUp = result.records - seen;
                    ++result.stalls;
                }
            }
        }
        device.SendDatagram(pool.datagrams[d % pool.datagrams.size()]);
        result.records += pool.recordsPerDatagram;
    }
    result.end = Clock::now();
    done.store(true, std::memory_order_release);
}

// ---- kernel drops ----

/// Datagrams the kernel dropped so far on this process's UDP sockets (full receive buffers).
uint64_t KernelDrops()
{
    namespace fs = std::filesystem;
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (target.rfind("socket:[", 0) == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);  // column names
    uint64_t drops = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        if (f.size() >= 13 && inodes.count(f[9]) != 0)
            drops += std::stoull(f[12]);
    }
    return drops;
}

// ---- one phase ----

struct Measured {
    uint64_t sent = 0;
    uint64_t received = 0;
    uint64_t kernelLost = 0;
    uint64_t capLost = 0;
    uint64_t breaks = 0;
    uint64_t stalls = 0;
    double rate = 0;      // records drained per second
    double sendRate = 0;  // records sent per second
};

/// Runs the sender against a drain that is ready; `takeSome(tally)` takes what arrives within
/// kReceiveWaitMs and returns false when nothing did.
Measured Run(FakeDevice& device, const UploadPool& pool, uint64_t datagrams, size_t window,
             const std::function<bool(Tally&)>& takeSome)
{
    Tally tally(pool.Records());
    const uint64_t dropsBefore = KernelDrops();
    SendResult sent;
    std::atomic<bool> done{false};
    std::thread sender([&] { Send(device, pool, datagrams, window, tally, sent, done); });
    const uint64_t total = datagrams * pool.recordsPerDatagram;
    while (tally.received < total) {
        if (takeSome(tally)) {
            tally.last = Clock::now();
            tally.drained.store(tally.received, std::memory_order_release);
            continue;
        }
        if (done.load(std::memory_order_acquire) && Clock::now() - std::max(tally.last, sent.end) > kQuietEnd)
            break;
    }
    sender.join();

    Measured m;
    m.sent = sent.records;
    m.received = tally.received;
    m.kernelLost = std::min(m.sent - m.received, (KernelDrops() - dropsBefore) * pool.recordsPerDatagram);
    m.capLost = m.sent - m.received - m.kernelLost;
    m.breaks = tally.breaks;
    m.stalls = sent.stalls;
    const double drainSeconds = std::chrono::duration<double>(tally.last - sent.start).count();
    const double sendSeconds = std::chrono::duration<double>(sent.end - sent.start).count();
    m.rate = drainSeconds > 0 ? m.received / drainSeconds : 0;
    m.sendRate = sendSeconds > 0 ? m.sent / sendSeconds : 0;
    return m;
}

// ---- the plain socket ----

/// The floor's frame decoder: one byte at a time through a small state machine, both CRCs kept
/// byte by byte, the payload stored as it comes.
class PlainDecoder {
public:
    PlainDecoder()
    {
        for (unsigned i = 0; i < crcTable_.size(); ++i)
            crcTable_[i] = ovra::link::LinkCrcTableEntry(static_cast<uint8_t>(i));
    }

    template <typename OnFrame>
    void Feed(const uint8_t* bytes, size_t n, OnFrame&& onFrame)
    {
        for (size_t i = 0; i < n; ++i)
            Step(bytes[i], onFrame);
    }

private:
    enum class State { Hunt, Header, HeaderCrc, Payload, PayloadCrc };

    uint16_t Crc(uint16_t crc, uint8_t byte) const
    {
        return static_cast<uint16_t>((crc >> 8) ^ crcTable_[(crc ^ byte) & 0xFFu]);
    }

    template <typename OnFrame>
    void Step(uint8_t byte, OnFrame& onFrame)
    {
        switch (state_) {
        case State::Hunt:
            if (byte == ovra::link::kSyncByte) {
                crc_ = Crc(0, byte);
                count_ = 1;
                state_ = State::Header;
            }
            return;
        case State::Header:  // id, length, type
            header_[count_++] = byte;
            crc_ = Crc(crc_, byte);
            if (count_ == 6)
                Expect(State::HeaderCrc);
            return;
        case State::HeaderCrc:
            if (TakeCrcByte(byte))
                HeaderDone(onFrame);
            return;
        case State::Payload:
            payload_[count_++] = byte;
            crc_ = Crc(crc_, byte);
            if (count_ == length_)
                Expect(State::PayloadCrc);
            return;
        case State::PayloadCrc:
            if (TakeCrcByte(byte)) {
                if (received_ == crc_)
                    onFrame(header_[5], payload_.data(), length_);
                state_ = State::Hunt;
            }
            return;
        }
    }

    void Expect(State state)
    {
        state_ = state;
        count_ = 0;
        received_ = 0;
    }

    bool TakeCrcByte(uint8_t byte)
    {
        received_ = static_cast<uint16_t>((received_ << 8) | byte);
        return ++count_ == 2;
    }

    template <typename OnFrame>
    void HeaderDone(OnFrame& onFrame)
    {
        length_ = static_cast<uint16_t>((header_[3] << 8) | header_[4]);
        state_ = State::Hunt;
        if (received_ != crc_ || length_ > payload_.size())
            return;
        if (length_ == 0) {
            onFrame(header_[5], payload_.data(), 0);
            return;
        }
        crc_ = 0;
        count_ = 0;
        state_ = State::Payload;
    }

    std::array<uint16_t, 256> crcTable_{};
    State state_ = State::Hunt;
    uint8_t header_[6] = {};
    uint16_t crc_ = 0;
    uint16_t received_ = 0;
    uint16_t length_ = 0;
    size_t count_ = 0;
    std::array<uint8_t, ovra::link::kMaxRxPayload> payload_{};
};

/// One record of an upload frame handed to the tally, copied once into the record a host takes.
void TakeUploadRecords(Kind kind, const uint8_t* payload, uint16_t length, Tally& tally)
{
    if (kind == Kind::FlexRay) {
        ovra::device::ForEachFrRecord(payload, length, [&](const uint8_t* r) {
            tFrRxRecord record;
            ovra::device::ReadFrRecord(r, record);
            tally.Take(record.value0);
        });
    } else {
        ovra::device::ForEachCanRecord(payload, length, [&](const uint8_t* r) {
            tCanRxRecord record;
            ovra::device::ReadCanRecord(r, record);
            tally.Take(record.value4);
        });
    }
}

Measured DrainPlain(FakeDevice& device, const UploadPool& pool, uint64_t datagrams, size_t window)
{
    using namespace ovra::platform;
    SocketHandle socket = SocketOpenUdp();
    SocketSetReceiveBuffer(socket, kSocketBufferBytes);
    SocketSetReceiveTimeout(socket, kReceiveWaitMs);
    const Ipv4Endpoint deviceEndpoint{device.AddressValue(), kDevicePort};
    PlainDecoder decoder;
    std::vector<uint8_t> buffer(1500);
    bool answered = false;
    Tally* current = nullptr;
    const auto onFrame = [&](uint8_t type, const uint8_t* payload, uint16_t length) {
        if (type == kTypeDeviceInfo)
            answered = true;
        else if (type == pool.type && current != nullptr)
            TakeUploadRecords(pool.kind, payload, length, *current);
    };
    // Reads one datagram; only the device's count.
    const auto receiveOne = [&] {
        Ipv4Endpoint from;
        const long n = SocketReceiveFrom(socket, buffer.data(), buffer.size(), &from);
        if (n <= 0 || from.address != deviceEndpoint.address || from.port != deviceEndpoint.port)
            return false;
        decoder.Feed(buffer.data(), static_cast<size_t>(n), onFrame);
        return true;
    };

    // Like the library, the socket speaks first: the device answers and then uploads to it.
    const Bytes request = wire::Encode(0x8000, kTypeDeviceInfo, {});
    for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
        SocketSendTo(socket, deviceEndpoint, request.data(), request.size());
        for (int wait = 0; wait < 20 && !answered; ++wait)
            receiveOne();
    }
    const Measured m = answered ? Run(device, pool, datagrams, window,
                                      [&](Tally& tally) {
                                          current = &tally;
                                          return receiveOne();
                                      })
                                : Measured{};
    SocketClose(socket);
    return m;
}

// ---- the library ----

Measured DrainLibrary(FakeDevice& device, const UploadPool& pool, uint64_t datagrams, size_t window)
{
    const char* address = device.Address().c_str();
    const bool flexRay = pool.kind == Kind::FlexRay;
    const signed char handle = flexRay ? OFr_Open_Wrapper(address) : OCAN_Open_Wrapper(address, 0);
    if (handle <= 0) {
        std::fprintf(stderr, "open failed: %d\n", handle);
        return {};
    }
    if (flexRay)
        OFr_StartFrRxUpload_Wrapper(handle, 0);
    unsigned char data[256];
    const Measured m = Run(device, pool, datagrams, window, [&](Tally& tally) {
        if (flexRay) {
            tFrRxHeader header;
            if (OFr_Receive_Wrapper(handle, &header, data, kReceiveWaitMs) != 0)
                return false;
            tally.Take(header.value0);
            return true;
        }
        tCanRxHeader header;
        if (OCAN_Receive_Wrapper(handle, &header, data, kReceiveWaitMs) != 0)
            return false;
        tally.Take(header.value4);
        return true;
    });
    flexRay ? OFr_Close_Wrapper(handle) : OCAN_Close_Wrapper(handle);
    return m;
}

/// Median microseconds of one command exchange (configure node) on an open connection.
double RoundTripMicroseconds(FakeDevice& device, int count)
{
    const signed char handle = OFr_Open_Wrapper(device.Address().c_str());
    if (handle <= 0)
        return 0;
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        OFr_Configure_Node_Wrapper(handle, 0);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    OFr_Close_Wrapper(handle);
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[count / 2];
}

// ---- the report ----

struct Row {
    std::string phase;  // "FlexRay window", ...
    Measured plain;
    Measured library;
    double Ratio() const { return plain.rate > 0 ? library.rate / plain.rate : 0; }
    /// Flat out, what each drain got of the same stream.
    double ReceivedRatio() const
    {
        return plain.received > 0 ? static_cast<double>(library.received) / static_cast<double>(plain.received) : 0;
    }
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void PrintHeader()
{
    std::printf("%-16s %-8s %10s %10s %11s %9s %9s %7s %6s %11s\n", "phase", "drain", "sent", "received",
                "records/s", "lost:krnl", "lost:cap", "breaks", "ratio", "sent/s");
}

void PrintMeasured(const std::string& phase, const char* drain, const Measured& m, double ratio)
{
    char ratioText[16] = "";
    if (ratio > 0)
        std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    std::printf("%-16s %-8s %10llu %10llu %11.0f %9llu %9llu %7llu %6s %11.0f%s\n", phase.c_str(), drain,
                static_cast<unsigned long long>(m.sent), static_cast<unsigned long long>(m.received), m.rate,
                static_cast<unsigned long long>(m.kernelLost), static_cast<unsigned long long>(m.capLost),
                static_cast<unsigned long long>(m.breaks), ratioText, m.sendRate,
                m.stalls ? " (window stalled)" : "");
}

void PrintMedians(const std::vector<std::vector<Row>>& runs, const std::vector<double>& roundTrips)
{
    std::printf("\nmedians of %zu runs\n", runs.size());
    std::printf("%-16s %12s %12s %6s %11s %11s %11s %11s\n", "phase", "plain rec/s", "lib rec/s", "ratio",
                "recv ratio", "plain:krnl", "lib:krnl", "lib:cap");
    for (size_t p = 0; p < runs.front().size(); ++p) {
        std::vector<double> plain, library, ratio, received, plainKernel, kernel, cap;
        for (const auto& run : runs) {
            plain.push_back(run[p].plain.rate);
            library.push_back(run[p].library.rate);
            ratio.push_back(run[p].Ratio());
            received.push_back(run[p].ReceivedRatio());
            plainKernel.push_back(static_cast<double>(run[p].plain.kernelLost));
            kernel.push_back(static_cast<double>(run[p].library.kernelLost));
            cap.push_back(static_cast<double>(run[p].library.capLost));
        }
        std::printf("%-16s %12.0f %12.0f %6.2f %11.2f %11.0f %11.0f %11.0f\n", runs.front()[p].phase.c_str(),
                    Median(plain), Median(library), Median(ratio), Median(received), Median(plainKernel),
                    Median(kernel), Median(cap));
    }
    std::printf("command round trip: %.1f us (median)\n", Median(roundTrips));
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    const char* quickEnv = std::getenv("OVRA_BENCH_QUICK");
    bool quick = quickEnv != nullptr && std::strcmp(quickEnv, "0") != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            quick = true;
        } else if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--records" && i + 1 < argc) {
            options.records = std::max(1ull, std::strtoull(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--quick] [--runs N] [--records N]\n", argv[0]);
            std::exit(2);
        }
    }
    if (quick) {
        options.records = 200000;
        options.runs = 1;
        options.roundTrips = 200;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    FakeDevice device("upload_drain_bench");
    const UploadPool pools[] = {MakePool(Kind::FlexRay), MakePool(Kind::Can)};
    std::printf("device %s:%u, %llu records per phase, window %zu records, %d run(s)\n", device.Address().c_str(),
                kDevicePort, static_cast<unsigned long long>(options.records), kWindowRecords, options.runs);

    std::vector<std::vector<Row>> runs;
    std::vector<double> roundTrips;
    for (int run = 0; run < options.runs; ++run) {
        std::printf("\nrun %d\n", run + 1);
        PrintHeader();
        std::vector<Row> rows;
        for (const UploadPool& pool : pools) {
            const uint64_t datagrams = (options.records + pool.recordsPerDatagram - 1) / pool.recordsPerDatagram;
            for (const size_t window : {kWindowRecords, size_t{0}}) {
                Row row;
                row.phase = std::string(pool.name) + (window ? " window" : " flat out");
                row.plain = DrainPlain(device, pool, datagrams, window);
                row.library = DrainLibrary(device, pool, datagrams, window);
                PrintMeasured(row.phase, "plain", row.plain, 0);
                PrintMeasured(row.phase, "library", row.library, row.Ratio());
                rows.push_back(row);
            }
        }
        roundTrips.push_back(RoundTripMicroseconds(device, options.roundTrips));
        std::printf("command round trip: %.1f us\n", roundTrips.back());
        runs.push_back(rows);
    }
    PrintMedians(runs, roundTrips);
    return 0;
}
