/*
 * Maps a key to a start index with FNV-1a, then walks the 508 indices of a range from there and
 * binds the first address that takes a UDP socket. Indices become loopback addresses block by
 * block; CurrentTestName gives the usual key and DottedAddress prints the result.
 */
#include "support/TestAddresses.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

constexpr uint32_t kHostsPerBlock = 254;  // .1 to .254
constexpr uint32_t kBlocks = 2;

// Device starts at block 3 and Stranger at block 5, so with two blocks each the ranges are
// 127.0.3-4 and 127.0.5-6.
uint32_t FirstBlock(AddressRange range)
{
    return range == AddressRange::Device ? 3 : 5;
}

uint32_t Fnv1a(const std::string& text)
{
    // 32-bit FNV-1a offset basis and prime; the same text always gives the same hash.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Example: Device index 300 gives block 3 + 300/254 = 4 and host 1 + 300%254 = 47, so 127.0.4.47.
uint32_t AddressAt(AddressRange range, uint32_t index)
{
    const uint32_t block = FirstBlock(range) + index / kHostsPerBlock;
    const uint32_t host = 1 + index % kHostsPerBlock;
    return (127u << 24) | (block << 8) | host;
}

}  // namespace

std::string CurrentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        return "no-test";
    return std::string(info->test_suite_name()) + "." + info->name();
}

platform::SocketHandle BindInRange(AddressRange range, const std::string& key, uint16_t port,
                                   uint32_t& address)
{
    constexpr uint32_t kCount = kHostsPerBlock * kBlocks;
    const uint32_t start = Fnv1a(key) % kCount;
    // The index wraps modulo kCount, so each of the 508 addresses is tried once, starting at the
    // hashed one.
    for (uint32_t step = 0; step < kCount; ++step) {
        const uint32_t candidate = AddressAt(range, (start + step) % kCount);
        platform::SocketHandle socket = platform::SocketOpenUdp();
        // If no socket can be opened at all, it returns at once and leaves `address` alone.
        if (socket == platform::kNoSocket)
            return socket;
        if (platform::SocketBind(socket, {candidate, port})) {
            address = candidate;
            return socket;
        }
        // A socket that failed to bind is closed before the next address is tried.
        platform::SocketClose(socket);
    }
    return platform::kNoSocket;
}

std::string DottedAddress(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace ovra::test
