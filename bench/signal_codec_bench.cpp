// Speed of the signal codec: raw bit fields (fields per second) and signals decoded and
// encoded by name (signals per second) in a generated network of 200 frames with 32 signals
// each, opened as a FIBEX file and as an AUTOSAR database.

#include "OvraCommLib.h"
#include "dbapi/BitFieldCodec.h"
#include "support/SignalDatabases.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;

constexpr uint16_t kFrames = 200;
constexpr uint32_t kSignalsPerFrame = 32;
constexpr uint32_t kSignalsPerPdu = 16;
constexpr uint8_t kPayloadWords = 32;  // two bytes per signal

std::string SignalName(uint32_t frame, uint32_t signal)
{
    char name[48];
    std::snprintf(name, sizeof name, "Frame%03u_Signal%02u", frame, signal);
    return name;
}

// Signal k of a frame owns bytes 2k and 2k + 1: lengths, numberings, conversions and update
// bits vary the way a real network mixes them.
SignalPlan NetworkSignal(uint32_t frame, uint32_t k)
{
    const uint32_t lengths[] = {8, 12, 16, 4, 1, 10};
    const ConversionPlan conversions[] = {Linear(0.1f, -40.0f), NoConversion(),
                                          Category("TEXTTABLE"), Linear(0.5f, 0.0f)};
    const uint32_t length = lengths[k % 6];
    const bool motorola = k % 4 == 3;
    SignalPlan signal = Signal(SignalName(frame, k), length, motorola ? 16 * k + 7 : 16 * k)
                            .Converted(conversions[k % 4]);
    if (motorola) {
        return signal.MsbFirst();
    }
    return length <= 12 && k % 8 == 0 ? signal.UpdateBitAt(16 * k + 15) : signal;
}

std::vector<FramePlan> Network()
{
    std::vector<FramePlan> frames;
    for (uint16_t f = 0; f < kFrames; ++f) {
        std::vector<std::vector<SignalPlan>> pdus(kSignalsPerFrame / kSignalsPerPdu);
        for (uint32_t k = 0; k < kSignalsPerFrame; ++k) {
            pdus[k / kSignalsPerPdu].push_back(NetworkSignal(f, k));
        }
        char name[16];
        std::snprintf(name, sizeof name, "Frame%03u", static_cast<unsigned>(f));
        frames.push_back(Frame(name, static_cast<uint16_t>(f + 1), pdus));
    }
    return frames;
}

// One decode or encode: a signal of some frame and the header that names that frame.
struct Target {
    std::string name;
    tFrRxHeader header;
};

// Every signal of every frame, shuffled so that consecutive calls touch different frames.
const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets = [] {
        std::vector<Target> all;
        for (uint32_t f = 0; f < kFrames; ++f) {
            for (uint32_t k = 0; k < kSignalsPerFrame; ++k) {
                const tFrRxHeader header =
                    ReceivedHeader(static_cast<uint16_t>(f + 1), static_cast<uint8_t>(k), kPayloadWords);
                all.push_back({SignalName(f, k), header});
            }
        }
        std::shuffle(all.begin(), all.end(), std::mt19937(7));
        return all;
    }();
    return targets;
}

// Both databases stay open for the whole run.
bool OpenNetworks()
{
    static FibexFixture files;
    static const bool opened = OpenFibexNetwork(files, Network()) == 0 &&
                               OpenAutoSarNetwork(files, Network()) == 0;
    return opened;
}

// Runs `call` on the targets in turn, one per iteration; it returns a database code.
template <typename Call>
void ByName(benchmark::State& state, Call call)
{
    if (!OpenNetworks()) {
        state.SkipWithError("the generated network did not open");
        return;
    }
    const std::vector<Target>& targets = Targets();
    size_t next = 0;
    for (auto _ : state) {
        if (call(targets[next]) != 0) {
            state.SkipWithError("a signal did not decode or encode");
            break;
        }
        next = next + 1 == targets.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void DecodeByName(benchmark::State& state, const DatabaseKind& kind)
{
    std::vector<uint8_t> payload(2u * kPayloadWords);
    std::mt19937 random(11);
    for (uint8_t& byte : payload) {
        byte = static_cast<uint8_t>(random());
    }
    ByName(state, [&](const Target& target) {
        float value = 0.0f;
        const uint8_t result =
            kind.decode(&target.header, payload.data(), target.name.c_str(), &value);
        benchmark::DoNotOptimize(value);
        return result;
    });
}

void EncodeByName(benchmark::State& state, const DatabaseKind& kind)
{
    std::vector<uint8_t> payload(2u * kPayloadWords);
    ByName(state, [&](const Target& target) {
        const uint8_t result = kind.encode(target.name.c_str(), 1.0f, payload.data(),
                                           static_cast<unsigned char>(payload.size()));
        benchmark::ClobberMemory();
        return result;
    });
}

BENCHMARK_CAPTURE(DecodeByName, Fibex, kFibexKind);
BENCHMARK_CAPTURE(DecodeByName, AutoSar, kAutoSarKind);
BENCHMARK_CAPTURE(EncodeByName, Fibex, kFibexKind);
BENCHMARK_CAPTURE(EncodeByName, AutoSar, kAutoSarKind);

// Fields of the benchmark's length at every odd offset of a 254-byte payload where they fit.
std::vector<uint32_t> OddOffsets(uint32_t length, uint8_t msbFirst)
{
    std::vector<uint32_t> offsets;
    for (uint32_t position = 1; position < 8 * 254; position += 2) {
        if (ovra::dbapi::FieldEnd(position, length, msbFirst) <= 254) {
            offsets.push_back(position);
        }
    }
    return offsets;
}

// Runs `access` on a field of the benchmark's length and numbering (arguments: the length,
// then 0 for Intel or 1 for Motorola) at each odd offset in turn, one per iteration.
template <typename Access>
void OnFields(benchmark::State& state, Access access)
{
    const uint32_t length = static_cast<uint32_t>(state.range(0));
    const uint8_t msbFirst = static_cast<uint8_t>(state.range(1));
    const std::vector<uint32_t> offsets = OddOffsets(length, msbFirst);
    std::vector<uint8_t> payload(254, 0x5A);
    size_t next = 0;
    for (auto _ : state) {
        access(payload.data(), offsets[next], length, msbFirst);
        next = next + 1 == offsets.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void ExtractField(benchmark::State& state)
{
    OnFields(state, [](uint8_t* payload, uint32_t position, uint32_t length, uint8_t msbFirst) {
        benchmark::DoNotOptimize(
            ovra::dbapi::ExtractRawValue(payload, position, length, msbFirst, 1));
    });
}

void InsertField(benchmark::State& state)
{
    int64_t raw = 0x0123456789ABCDEF;
    OnFields(state, [&raw](uint8_t* payload, uint32_t position, uint32_t length,
                           uint8_t msbFirst) {
        ovra::dbapi::InsertRawValue(payload, position, length, msbFirst, raw++);
        benchmark::ClobberMemory();
    });
}

BENCHMARK(ExtractField)->ArgsProduct({{8, 16, 64}, {0, 1}});
BENCHMARK(InsertField)->ArgsProduct({{8, 16, 64}, {0, 1}});

}  // namespace
