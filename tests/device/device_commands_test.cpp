// Device-wide settings: values that cannot be sent as asked are refused before anything is sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/CommandBytes.h"
#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

class DeviceCommands : public OpenDevice {};

}  // namespace

// The text field holds 31 Latin-1 bytes and a NUL; the limit counts characters, not UTF-8 bytes.
TEST_F(DeviceCommands, TextLongerThan31Latin1CharactersIsRefusedUnsent)
{
    std::string e31;
    for (int i = 0; i < 31; ++i)
        e31 += "\xC3\xA9";  // é: two UTF-8 bytes, one Latin-1 byte
    EXPECT_EQ(device.SetDevString(e31.c_str()), 0);
    ASSERT_EQ(SentOfType(0xC2).size(), 1u);
    EXPECT_EQ(SentOfType(0xC2)[0], Join({Bytes(31, 0xE9), {0}}));

    fake.ClearRecords();
    EXPECT_EQ(device.SetDevString(std::string(32, 'x').c_str()), 5);
    EXPECT_EQ(device.SetDevString((e31 + "\xC3\xA9").c_str()), 5);
    EXPECT_EQ(device.SetDevString((e31 + "\xE2\x82\xAC").c_str()), 5) << "a ? counts too";
    EXPECT_TRUE(Sent().empty());
}

// Nanoseconds must fit in 64 bits: about 292 years either way.
TEST_F(DeviceCommands, TimeOffsetBeyondSigned64BitNanosecondsIsRefusedUnsent)
{
    constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000000000;  // 9223372036
    const struct {
        int64_t seconds;
        uint8_t result;
    } cases[] = {
        {kMaxSeconds, 0},
        {-kMaxSeconds, 0},
        {kMaxSeconds + 1, 5},
        {-kMaxSeconds - 1, 5},
        {std::numeric_limits<int64_t>::max(), 5},
        {std::numeric_limits<int64_t>::min(), 5},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(device.SetTimeOffset(c.seconds), c.result) << c.seconds;
        if (c.result == 0) {
            ++sent;
            ASSERT_EQ(SentOfType(0xD2).size(), sent) << c.seconds;
            EXPECT_EQ(SentOfType(0xD2).back(), Le(static_cast<uint64_t>(c.seconds * 1000000000), 8)) << c.seconds;
        }
    }
    EXPECT_EQ(SentOfType(0xD2).size(), sent) << "refused offsets are not sent";
}

// Anything but an IPv4 address would otherwise move the device to 0.0.0.0.
TEST_F(DeviceCommands, AddressThatIsNotIpv4IsRefusedUnsent)
{
    for (const char* text : {"", "device", "256.1.1.1", "1.2.3.4.5", "::1", "::ffff:192.168.1.10", "192.168.1.10x"})
        EXPECT_EQ(device.SetDevIp(text), 5) << '"' << text << '"';
    EXPECT_TRUE(Sent().empty());

    EXPECT_EQ(device.SetDevIp("10.0.0.255"), 0);
    ASSERT_EQ(SentOfType(0xC3).size(), 1u);
    EXPECT_EQ(SentOfType(0xC3)[0], (Bytes{0xFF, 0x00, 0x00, 0x0A}));
}

TEST_F(DeviceCommands, ResetDoesNotWaitForTheDevice)
{
    fake.SetScript(0x16, Script::Silent());
    EXPECT_EQ(device.ResetCPU(), 0);
    EXPECT_TRUE(fake.WaitForFrames(0x16, 1));
}
