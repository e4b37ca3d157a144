#include "platform/UdpSocket.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ovra::platform;

TEST(UdpSocket, ParsesDottedAddressesOnly)
{
    EXPECT_EQ(ParseIpv4("192.168.1.10").value(), 0xC0A8010Au);
    EXPECT_EQ(ParseIpv4("0.0.0.0").value(), 0u);
    EXPECT_FALSE(ParseIpv4("not an address").has_value());
    EXPECT_FALSE(ParseIpv4("").has_value());
    EXPECT_FALSE(ParseIpv4(nullptr).has_value());
}

TEST(UdpSocket, ShutdownWakesABlockedReceiveAndTheSocketStillSends)
{
    SocketHandle socket = SocketOpenUdp();
    SocketHandle peer = SocketOpenUdp();
    ASSERT_NE(socket, kNoSocket);
    ASSERT_TRUE(SocketBind(socket, {0x7F000101u, 0}));  // 127.0.1.1, any port
    ASSERT_TRUE(SocketBind(peer, {0x7F000104u, 5055}));
    ASSERT_TRUE(SocketSetReceiveTimeout(socket, 60000));
    ASSERT_TRUE(SocketSetReceiveTimeout(peer, 5000));
    Event returned;
    std::thread receiver([&] {
        char buffer[16];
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
    EXPECT_EQ(SocketReceiveFrom(b, buffer, sizeof buffer, &from), 3);
    EXPECT_EQ(from.address, 0x7F000102u);
    EXPECT_EQ(from.port, 5055);
    EXPECT_EQ(SocketReceiveFrom(b, buffer, sizeof buffer, nullptr), 2);
    SocketClose(a);
    SocketClose(b);
}
