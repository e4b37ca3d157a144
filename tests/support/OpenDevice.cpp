/*
 * Opens the device object on the fake before each test and lists the fake's later records as
 * frames or as payloads.
 */
#include "support/OpenDevice.h"

namespace ovra::test {
namespace {

constexpr uint8_t kKeepAliveType = 0xFF;

}  // namespace

void OpenDevice::SetUp()
{
    // A fatal failure in SetUp stops gtest from running the test body, so no test runs on an
    // unopened object.
    ASSERT_EQ(device.CAN_Open(fake.Address().c_str(), kCanChannel), 0);
    fake.ClearRecords();
}

std::vector<wire::Frame> OpenDevice::Sent() const
{
    std::vector<wire::Frame> frames;
    for (const FakeDevice::Received& received : fake.Frames())
        if (received.frame.type != kKeepAliveType)  // its own timing, not the test's
            frames.push_back(received.frame);
    return frames;
}

std::vector<wire::Bytes> OpenDevice::SentOfType(uint8_t type) const
{
    std::vector<wire::Bytes> payloads;
    for (const FakeDevice::Received& received : fake.FramesOfType(type))
        payloads.push_back(received.frame.payload);
    return payloads;
}

}  // namespace ovra::test
