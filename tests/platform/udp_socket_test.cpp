/*
 * Tests the UDP socket wrapper against loopback addresses: dotted-address parsing, single and
 * batched receives that keep datagram boundaries and senders, and receive time-outs. They also
 * check that SocketShutdown wakes a blocked receive with -1 while the socket can still send, and
 * that SocketClose resets the handle to kNoSocket.
 */
#include "platform/UdpSocket.h"
#include "platform/Event.h"
#include "support/TestAddresses.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <thread>

using namespace ovra::platform;
using ovra::test::AddressRange;
using ovra::test::BindInRange;
using ovra::test::CurrentTestName;

TEST(UdpSocket, ParsesDottedAddressesOnly)
{
    // The first octet ends up in the top byte of the returned value.
    EXPECT_EQ(ParseIpv4("192.168.1.10").value(), 0xC0A8010Au);
    EXPECT_EQ(ParseIpv4("0.0.0.0").value(), 0u);
    EXPECT_FALSE(ParseIpv4("not an address").has_value());
    EXPECT_FALSE(ParseIpv4("").has_value());
    // Empty, non-dotted and null input all give an empty optional rather than a value.
    EXPECT_FALSE(ParseIpv4(nullptr).has_value());
}

TEST(UdpSocket, ShutdownWakesABlockedReceiveAndTheSocketStillSends)
{
    SocketHandle socket = SocketOpenUdp();
    SocketHandle peer = SocketOpenUdp();
    ASSERT_NE(socket, kNoSocket);
    // Port 0 lets the system choose the port. The peer gets a fixed port, so the send after the
    // shutdown has a known destination.
    ASSERT_TRUE(SocketBind(socket, {0x7F000101u, 0}));  // 127.0.1.1, any port
    ASSERT_TRUE(SocketBind(peer, {0x7F000104u, 5055}));
    ASSERT_TRUE(SocketSetReceiveTimeout(socket, 60000));
    ASSERT_TRUE(SocketSetReceiveTimeout(peer, 5000));
    Event returned;
    std::thread receiver([&] {
        char buffer[16];
        // The 60-second time-out on this socket means a quick -1 here can only come from the
        // shutdown, not from the time-out.
        EXPECT_EQ(SocketReceiveFrom(socket, buffer, sizeof buffer, nullptr), -1);
        returned.Set();
    });
    SocketShutdown(socket);
    EXPECT_EQ(returned.Wait(5000), WaitResult::Signalled);  // long before the 60 s time-out
    receiver.join();

    // A failed open keeps its socket for the close's request.
    EXPECT_EQ(SocketSendTo(socket, {0x7F000104u, 5055}, "abc", 3), 3);
    char buffer[16];
    EXPECT_EQ(SocketReceiveFrom(peer, buffer, sizeof buffer, nullptr), 3);

    SocketClose(socket);
    // SocketClose takes the handle by reference and overwrites it with kNoSocket, which is why a
    // second close on the same variable does nothing.
    EXPECT_EQ(socket, kNoSocket);
    SocketClose(socket);  // closing the "no socket" value is harmless
    SocketClose(peer);
}

TEST(UdpSocket, DatagramsKeepTheirBoundariesAndSender)
{
    SocketHandle a = SocketOpenUdp(), b = SocketOpenUdp();
    ASSERT_TRUE(SocketBind(a, {0x7F000102u, 5055}));
    ASSERT_TRUE(SocketBind(b, {0x7F000103u, 5055}));
    ASSERT_TRUE(SocketSetReceiveTimeout(b, 5000));
    ASSERT_EQ(SocketSendTo(a, {0x7F000103u, 5055}, "abc", 3), 3);
    ASSERT_EQ(SocketSendTo(a, {0x7F000103u, 5055}, "de", 2), 2);
    char buffer[16];
    Ipv4Endpoint from;
    // UDP keeps message boundaries: the two sends come back as 3 and then 2 bytes, never merged
    // into 5, and the sender's address and port are reported.
    EXPECT_EQ(SocketReceiveFrom(b, buffer, sizeof buffer, &from), 3);
    EXPECT_EQ(from.address, 0x7F000102u);
    EXPECT_EQ(from.port, 5055);
    EXPECT_EQ(SocketReceiveFrom(b, buffer, sizeof buffer, nullptr), 2);
    SocketClose(a);
    SocketClose(b);
}

TEST(UdpSocket, BatchesKeepEachDatagramsBoundariesAndSenderAndCutLongOnes)
{
    uint32_t addressA = 0, addressB = 0, receiverAddress = 0;
    // BindInRange writes the address it bound into its last argument; the test uses that address
    // both as the destination and to check each sender.
    SocketHandle a = BindInRange(AddressRange::Device, CurrentTestName() + "/a", 5055, addressA);
    SocketHandle b = BindInRange(AddressRange::Device, CurrentTestName() + "/b", 5055, addressB);
    SocketHandle receiver = BindInRange(AddressRange::Device, CurrentTestName(), 5055, receiverAddress);
    ASSERT_NE(a, kNoSocket);
    ASSERT_NE(b, kNoSocket);
    ASSERT_NE(receiver, kNoSocket);
    ASSERT_TRUE(SocketSetReceiveTimeout(receiver, 5000));
    const Ipv4Endpoint to{receiverAddress, 5055};
    const std::string longOne(2000, 'x');
    const struct {
        SocketHandle from;
        uint32_t address;
        std::string bytes;
        size_t kept;
    } sent[] = {
        {a, addressA, "abc", 3}, {b, addressB, "de", 2}, {a, addressA, "", 0},
        {b, addressB, longOne, 1500}, {a, addressA, "fgh", 3},
    };
    for (const auto& s : sent)
        ASSERT_EQ(SocketSendTo(s.from, to, s.bytes.data(), s.bytes.size()), static_cast<long>(s.bytes.size()));

    // Room for two at a time: the five come in order over several calls, none over the room.
    DatagramBatch batch(2, 1500);
    size_t next = 0;
    while (next < std::size(sent)) {
        const long n = SocketReceiveBatch(receiver, batch);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 2);
        ASSERT_EQ(batch.Count(), static_cast<size_t>(n));
        // `next` runs across all the calls, so the datagrams must arrive in send order even when
        // they are split over several batches.
        for (size_t i = 0; i < batch.Count(); ++i, ++next) {
            SCOPED_TRACE(next);
            ASSERT_LT(next, std::size(sent));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(batch.Bytes(i)), batch.Size(i)),
                      sent[next].bytes.substr(0, sent[next].kept));
            EXPECT_EQ(batch.From(i).address, sent[next].address);
            EXPECT_EQ(batch.From(i).port, 5055);
        }
    }
    SocketClose(a);
    SocketClose(b);
    SocketClose(receiver);
}

TEST(UdpSocket, BatchReceiveTimesOutAndIsWokenByAShutdown)
{
    uint32_t address = 0;
    SocketHandle socket = BindInRange(AddressRange::Device, CurrentTestName(), 5055, address);
    ASSERT_NE(socket, kNoSocket);
    DatagramBatch batch(4, 1500);
    ASSERT_TRUE(SocketSetReceiveTimeout(socket, 10));
    // With no sender, the 10 ms time-out makes the batch receive return -1 and leaves the batch
    // with no entries.
    EXPECT_EQ(SocketReceiveBatch(socket, batch), -1);
    EXPECT_EQ(batch.Count(), 0u);

    ASSERT_TRUE(SocketSetReceiveTimeout(socket, 60000));
    Event returned;
    std::thread receiver([&] {
        // A receive woken by a shutdown reports the same way as a time-out: -1 and an empty batch.
        EXPECT_EQ(SocketReceiveBatch(socket, batch), -1);
        EXPECT_EQ(batch.Count(), 0u);
        returned.Set();
    });
    SocketShutdown(socket);
    EXPECT_EQ(returned.Wait(5000), WaitResult::Signalled);  // long before the 60 s time-out
    receiver.join();
    SocketClose(socket);
}
