/*
 * Sends frames over real UDP. SetUp binds a device socket at a per-test address on port 5055, and
 * gives a fresh link context its own UDP socket. The link sends to whatever address text and port
 * its owner reports, so each test swaps context->owner and reads what arrives at the device
 * socket. A send that cannot go out still returns true, so a skipped send is proved by the first
 * datagram to arrive belonging to a later frame.
 */
#include "support/LinkCapture.h"
#include "support/TestAddresses.h"

#include <gtest/gtest.h>

using namespace ovra::link;
using namespace ovra::platform;
using ovra::test::Bytes;
using ovra::test::CountingBytes;
using ovra::test::TestLinkOwner;

namespace {

constexpr uint16_t kDevicePort = 5055;

class LinkPorts : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test its own address: the tests of this suite may run at the same time.
        device = ovra::test::BindInRange(ovra::test::AddressRange::Device,
                                         ovra::test::CurrentTestName(), kDevicePort, address);
        ASSERT_NE(device, kNoSocket);
        deviceText = ovra::test::DottedAddress(address);
        // A receive timeout keeps ReceiveDatagram from waiting without end when nothing was sent.
        ASSERT_TRUE(SocketSetReceiveTimeout(device, 5000));
        context = LinkCreate(1);
        ASSERT_NE(context, nullptr);
        context->socket = SocketOpenUdp();
        ASSERT_NE(context->socket, kNoSocket);
    }
    void TearDown() override
    {
        // The test opened the link's socket itself, so it closes it. The null check covers a SetUp
        // that stopped before LinkCreate succeeded.
        if (context != nullptr)
            SocketClose(context->socket);
        LinkFree(context);
        SocketClose(device);
    }
    Bytes ReceiveDatagram()
    {
        Bytes buffer(2000);
        const long n = SocketReceiveFrom(device, buffer.data(), buffer.size(), nullptr);
        // A failed receive gives a negative count and so an empty result, which the size checks
        // then reject.
        buffer.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return buffer;
    }

    SocketHandle device = kNoSocket;
    uint32_t address = 0;
    std::string deviceText;
    LinkContext* context = nullptr;
};

}  // namespace

TEST_F(LinkPorts, DatagramsReachTheOwnersAddressAndPort)
{
    TestLinkOwner owner(deviceText, kDevicePort);
    context->owner = &owner;
    // With 1391 payload bytes, the first datagram is the 8-byte header plus the payload, 1399
    // bytes. The 2-byte payload CRC follows as a datagram of its own.
    const Bytes payload = CountingBytes(1391);
    ASSERT_TRUE(LinkSendLocked(context, 0x6B, payload.data(), 1391, nullptr, 20));
    const Bytes first = ReceiveDatagram();
    const Bytes second = ReceiveDatagram();
    ASSERT_EQ(first.size(), 1399u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0], kSyncByte);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), first.begin() + kHeaderSize));
}

TEST_F(LinkPorts, TextThatIsNotAnAddressSendsNothing)
{
    TestLinkOwner bad("no such device", kDevicePort);
    context->owner = &bad;
    // This returns true although the text names no address, so only the receive below shows that
    // nothing went out.
    ASSERT_TRUE(LinkSendLocked(context, 0x01, nullptr, 0, nullptr, 0));

    TestLinkOwner good(deviceText, kDevicePort);
    context->owner = &good;
    ASSERT_TRUE(LinkSendLocked(context, 0x02, nullptr, 0, nullptr, 0));
    const Bytes first = ReceiveDatagram();  // the first to arrive is the second frame's
    ASSERT_EQ(first.size(), kHeaderSize);
    // Byte 5 of the header is the type.
    EXPECT_EQ(first[5], 0x02);
}

TEST_F(LinkPorts, NoOwnerOrNoSocketSendsNothing)
{
    TestLinkOwner good(deviceText, kDevicePort);
    ASSERT_TRUE(LinkSendLocked(context, 0x01, nullptr, 0, nullptr, 0));  // no owner
    context->owner = &good;
    // The socket is swapped out and back, so the owner is kept while the link has no socket.
    SocketHandle open = context->socket;
    context->socket = kNoSocket;
    ASSERT_TRUE(LinkSendLocked(context, 0x02, nullptr, 0, nullptr, 0));
    context->socket = open;
    ASSERT_TRUE(LinkSendLocked(context, 0x03, nullptr, 0, nullptr, 0));
    const Bytes first = ReceiveDatagram();
    ASSERT_EQ(first.size(), kHeaderSize);
    EXPECT_EQ(first[5], 0x03);
}
