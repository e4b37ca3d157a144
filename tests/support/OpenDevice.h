#pragma once
// A device object opened on its own fake device (CAN channel kCanChannel, which FlexRay
// commands do not mind), with the fake's records of the open cleared: what the fake records
// afterwards is what the test's commands sent.

#include <gtest/gtest.h>

#include <vector>

#include "device/OvraCommLib.h"
#include "support/FakeDevice.h"

namespace ovra::test {

class OpenDevice : public ::testing::Test {
public:
    static constexpr uint8_t kCanChannel = 3;

protected:
    void SetUp() override;

    /// Every frame the device object sent since the open (or the last ClearRecords), keep-alives
    /// left out.
    std::vector<wire::Frame> Sent() const;
    /// The payloads of the frames of `type` sent so far.
    std::vector<wire::Bytes> SentOfType(uint8_t type) const;

    FakeDevice fake;  // declared first: outlives the object that talks to it
    OvraCommLib device;
};

}  // namespace ovra::test
