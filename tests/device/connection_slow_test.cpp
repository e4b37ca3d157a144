// Tests that wait out the device's real time-outs: the 25 s open and the 15 s keep-alive.
#include <gtest/gtest.h>

#include "device/OvraCommLib.h"
#include "support/FakeDevice.h"

using namespace ovra::test;

TEST(ConnectionSlow, SilentDeviceMakesOpenReturn2AfterFiveTries)
{
    FakeDevice fake;
    fake.SetScript(0xC6, Script::Silent());
    OvraCommLib device;
    EXPECT_EQ(device.Fr_Open(fake.Address().c_str()), 2);
    EXPECT_EQ(fake.CountOfType(0xC6), 5u);
    EXPECT_EQ(device.connectionOpen.load(), 0);
    EXPECT_EQ(device.udpThread, nullptr);
    EXPECT_EQ(device.tickThread, nullptr);
    EXPECT_EQ(device.Fr_Close(), 2);
    EXPECT_EQ(device.link, nullptr);
}

TEST(ConnectionSlow, KeepAliveOnlyAfterAWholeIdlePeriod)
{
    FakeDevice fake;
    OvraCommLib device;
    ASSERT_EQ(device.Fr_Open(fake.Address().c_str()), 0);

    // Traffic at least every 5 s for more than two keep-alive periods: no keep-alive.
    fake.SetScript(0xC6, Script::Silent());
    const auto busyUntil = Clock::now() + std::chrono::seconds(32);
    tDeviceInfo info;
    while (Clock::now() < busyUntil)
        EXPECT_EQ(device.GetDeviceInfo(&info), 2);
    EXPECT_EQ(fake.CountOfType(0xFF), 0u);

    // Idle: within two periods exactly one 8-byte keep-alive frame goes out.
    fake.ClearRecords();
    ASSERT_TRUE(fake.WaitForFrames(0xFF, 1, std::chrono::seconds(40)));
    const auto datagrams = fake.Datagrams();
    ASSERT_EQ(datagrams.size(), 1u);
    ASSERT_EQ(datagrams[0].bytes.size(), 8u);
    EXPECT_EQ(datagrams[0].bytes[0], 0xAA);
    EXPECT_EQ(datagrams[0].bytes[3], 0x00);
    EXPECT_EQ(datagrams[0].bytes[4], 0x00);
    EXPECT_EQ(datagrams[0].bytes[5], 0xFF);
    EXPECT_EQ(device.Fr_Close(), 0);
}
