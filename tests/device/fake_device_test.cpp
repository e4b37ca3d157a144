// The fake device is the yardstick of the device tests: check its own codec against known
// frames, and its scripts against a plain socket.
#include <gtest/gtest.h>

#include <string>

#include "support/FakeDevice.h"
#include "support/TestAddresses.h"
#include "support/WireCodec.h"

using namespace ovra::test;
using namespace ovra::platform;

TEST(WireCodec, MatchesKnownFrames)
{
    const std::string digits = "123456789";
    // 0xBB3D is the standard check value of CRC-16/ARC over the nine ASCII digits.
    EXPECT_EQ(wire::Crc16Arc(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xBB3D);
    // An empty frame is 8 bytes: 0xAA, the two-byte id, a two-byte payload length, the type and
    // two more bytes.
    EXPECT_EQ(wire::Encode(0x8000, 0xFF, {}), (Bytes{0xAA, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x94, 0x59}));
    EXPECT_EQ(wire::Encode(0x8000, 0xC6, {}), (Bytes{0xAA, 0x80, 0x00, 0x00, 0x00, 0xC6, 0x86, 0x99}));
    // A one-byte payload follows the 8-byte header and is itself followed by two bytes, making 11.
    EXPECT_EQ(wire::Encode(0x8001, 0x6B, {0x01}),
              (Bytes{0xAA, 0x80, 0x01, 0x00, 0x01, 0x6B, 0x57, 0x58, 0x01, 0xC0, 0xC1}));
}

TEST(WireCodec, DecoderRebuildsSplitAndJoinedFramesAndSkipsDamagedOnes)
{
    const Bytes a = wire::Encode(1, 0x10, {1, 2, 3});
    const Bytes b = wire::Encode(2, 0x20, {});
    Bytes damaged = wire::Encode(3, 0x30, {9, 9});
    // Flips the second of the two payload bytes (header bytes 0 to 7, payload 8 and 9), so only
    // this frame fails its check.
    damaged[9] ^= 0xFF;
    Bytes stream = {0x00, 0x13};  // noise
    for (const Bytes* part : {&a, static_cast<const Bytes*>(&damaged), &b})
        stream.insert(stream.end(), part->begin(), part->end());

    wire::Decoder decoder;
    std::vector<wire::Frame> frames;
    size_t at = 0;
    // Frame a spans stream bytes 2 to 14, so the cuts at 5 and 11 split it inside its header and
    // inside its payload.
    for (size_t cut : {size_t{5}, size_t{11}, stream.size()}) {
        auto got = decoder.Feed(stream.data() + at, cut - at);
        frames.insert(frames.end(), got.begin(), got.end());
        at = cut;
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, 1);
    EXPECT_EQ(frames[0].payload, (Bytes{1, 2, 3}));
    EXPECT_EQ(frames[1].type, 0x20);
    // Nothing remains buffered once b is taken, so the damaged frame was discarded, not held.
    EXPECT_EQ(decoder.Pending(), 0u);
}

TEST(FakeDevice, AnswersByScriptAndRecordsWhatItReceives)
{
    FakeDevice fake;
    SocketHandle host = SocketOpenUdp();
    ASSERT_TRUE(SocketBind(host, {0x7F000001u, 0}));
    ASSERT_TRUE(SocketSetReceiveTimeout(host, 10000));
    const auto request = [&](uint8_t type) {
        const Bytes frame = wire::Encode(0x8000, type, {});
        SocketSendTo(host, {fake.AddressValue(), 5055}, frame.data(), frame.size());
    };
    const auto answer = [&]() {
        uint8_t buffer[2048];
        Ipv4Endpoint from;
        const long n = SocketReceiveFrom(host, buffer, sizeof buffer, &from);
        // Answers must come from the fake's address and port 5055, the sender the device object
        // checks for.
        EXPECT_EQ(from.address, fake.AddressValue());
        EXPECT_EQ(from.port, 5055);
        wire::Decoder decoder;
        auto frames = decoder.Feed(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        // A failed receive or an undecodable datagram yields payload {0xEE}, which fails the
        // checks below instead of indexing an empty list.
        return frames.empty() ? wire::Frame{0, 0, {0xEE}} : frames[0];
    };

    request(0xC6);
    wire::Frame info = answer();
    EXPECT_EQ(info.type, 0xC6);
    ASSERT_EQ(info.payload.size(), 72u);
    EXPECT_EQ(info.payload[0], 0x04);
    EXPECT_EQ(info.payload[71], 0);

    // Queued scripts are used one per request, in order, before the type's set script applies
    // again; SetScript for 0xC1 stays until replaced.
    fake.QueueScript(0xC6, Script::WithStatus(7));
    fake.QueueScript(0xC6, Script::Short(3));
    fake.SetScript(0xC1, Script::Custom({0xAB, 0xCD}));
    request(0xC6);
    EXPECT_EQ(answer().payload[71], 7);
    request(0xC6);
    EXPECT_EQ(answer().payload.size(), 3u);
    request(0xC6);
    EXPECT_EQ(answer().payload.size(), 72u) << "queued scripts are used up";
    request(0xC1);
    EXPECT_EQ(answer().payload, (Bytes{0xAB, 0xCD}));

    // Late(50, 4) answers 50 ms after the request, here with the single byte 4.
    fake.SetScript(0xC1, Script::Late(50, 4));
    request(0xC1);
    EXPECT_EQ(answer().payload, (Bytes{0x04}));

    // Four 0xC6 and two 0xC1 requests make six received datagrams, the first recorded as sent.
    EXPECT_EQ(fake.CountOfType(0xC6), 4u);
    EXPECT_EQ(fake.Datagrams().size(), 6u);
    EXPECT_EQ(fake.Datagrams()[0].bytes, wire::Encode(0x8000, 0xC6, {}));
    SocketClose(host);
}

TEST(TestAddresses, EveryLiveBindGetsItsOwnAddress)
{
    uint32_t first = 0, second = 0;
    // Two live binds with the same key must still get different addresses.
    SocketHandle a = BindInRange(AddressRange::Device, "same key", 5055, first);
    SocketHandle b = BindInRange(AddressRange::Device, "same key", 5055, second);
    ASSERT_NE(a, kNoSocket);
    ASSERT_NE(b, kNoSocket);
    EXPECT_NE(first, second);
    // Both addresses lie in 127.0.x.x, with third byte 3 or 4 for the device range.
    EXPECT_EQ(first >> 16, 0x7F00u);
    EXPECT_TRUE((first >> 8 & 0xFF) == 3 || (first >> 8 & 0xFF) == 4);
    SocketClose(a);
    SocketClose(b);
}
