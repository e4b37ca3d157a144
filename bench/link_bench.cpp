// Receiver and transmitter throughput of the link-layer codec.

#include "link/Link.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ovra::link;

namespace {

// Sink that drops every datagram, so the send benchmark times only the sender's own work and no
// output.
void DiscardDatagram(LinkContext*, const uint8_t*, size_t) {}

uint32_t TakeFrame(LinkContext*, LinkFrame* frame)
{
    benchmark::DoNotOptimize(frame->data);
    return 1;
}

// Shared with CaptureDatagram, which appends each datagram the sender emits; FrameStream clears it
// before sending and returns a copy at the end.
std::vector<uint8_t> capturedStream;

void CaptureDatagram(LinkContext*, const uint8_t* bytes, size_t n)
{
    capturedStream.insert(capturedStream.end(), bytes, bytes + n);
}

// 100 frames with payloads of 0 to 1980 bytes, as they appear on the wire.
std::vector<uint8_t> FrameStream()
{
    LinkContext* sender = LinkCreate(0);
    sender->datagramSink = &CaptureDatagram;
    capturedStream.clear();
    std::vector<uint8_t> payload(2048);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 7);
    // The lengths i * 20 run from 0 to 1980 bytes, all within the 2048-byte payload buffer.
    for (uint16_t i = 0; i < 100; ++i)
        LinkSendType(sender, 0x73, payload.data(), static_cast<uint16_t>(i * 20));
    LinkFree(sender);
    return capturedStream;
}

void BM_ReceiveFrames(benchmark::State& state)
{
    // The stream is built once, before the timed loop, so each iteration times only the receive of
    // the whole captured stream.
    const std::vector<uint8_t> stream = FrameStream();
    LinkContext* receiver = LinkCreate(0);
    LinkAddCatchAllHandler(receiver, &TakeFrame);
    for (auto _ : state)
        LinkReceiveBytes(receiver, stream.data(), stream.size());
    // Throughput counts every byte of the captured stream once per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    LinkFree(receiver);
}
BENCHMARK(BM_ReceiveFrames);

void BM_SendFrame1000(benchmark::State& state)
{
    LinkContext* sender = LinkCreate(1);
    sender->datagramSink = &DiscardDatagram;
    const std::vector<uint8_t> payload(1000, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(LinkSendLocked(sender, 0x91, payload.data(), 1000, nullptr, 20));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
    LinkFree(sender);
}
BENCHMARK(BM_SendFrame1000);

}  // namespace
