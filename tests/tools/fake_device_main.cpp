// The tests' fake device as a program, for trying a host (such as examples/example_host)
// against the library on loopback. It binds a loopback address of the tests' device range,
// prints it, answers as in the tests and, once a connection has spoken to it, uploads one
// FlexRay and one CAN frame every 200 ms. It stops by itself after the given number of seconds.
//
// Usage: fake_device [SECONDS]   (default 60)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/FakeDevice.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;

namespace {

constexpr auto kUploadPeriod = std::chrono::milliseconds(200);

void UploadFrames(FakeDevice& fake, uint16_t counter)
{
    FrUploadRecord flexRay;
    flexRay.slotId = 1;
    flexRay.cycle = static_cast<uint8_t>(counter % 64);
    flexRay.words = 2;
    flexRay.statusWord = 0x0080;  // received on channel A
    flexRay.data = {static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8), 0xBE, 0xEF};
    fake.SendFrame(0x73, FrUploadPayload({flexRay}));

    CanUploadRecord can;
    can.identifier = 0x321;
    can.timestamp = static_cast<uint64_t>(counter) * 200000u;
    can.dataLength = 8;
    can.data = {static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8), 3, 4, 5, 6, 7, 8};
    fake.SendFrame(0x92, CanUploadPayload({can}));
}

}  // namespace

int main(int argc, char** argv)
{
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }
    FakeDevice fake("fake_device");
    std::printf("fake device listening on %s port 5055 for %ld s\n", fake.Address().c_str(), seconds);
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (uint16_t counter = 0; std::chrono::steady_clock::now() < end; ++counter) {
        std::this_thread::sleep_for(kUploadPeriod);
        if (fake.HasPeer()) {
            UploadFrames(fake, counter);
        }
    }
    std::printf("fake device: %zu frames received\n", fake.Frames().size());
    return 0;
}
