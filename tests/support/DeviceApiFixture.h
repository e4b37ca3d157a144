#pragma once
// Fixture for tests of the exported device functions over real connections to a fake device
// on loopback; every handle is closed again at the end of the test.

#include <gtest/gtest.h>

#include <vector>

#include "OvraCommLib.h"
#include "device/OvraCommLib.h"
#include "support/FakeDevice.h"
#include "support/HandleTable.h"

class DeviceApiFixture : public ::testing::Test {
protected:
    void TearDown() override { ovra::test::CloseEveryHandle(); }

    const char* address() const { return fake.Address().c_str(); }

    /// The connection object behind an open handle.
    static OvraCommLib& Device(signed char handle)
    {
        return *static_cast<OvraCommLib*>(ovra::test::DeviceOf(handle));
    }

    /// The types of the frames the library sent since the last ClearRecords, keep-alives left
    /// out (they keep their own time).
    std::vector<uint8_t> SentTypes() const
    {
        std::vector<uint8_t> types;
        for (const auto& received : fake.Frames()) {
            if (received.frame.type != 0xFF) {
                types.push_back(received.frame.type);
            }
        }
        return types;
    }

    /// The payloads of the frames of `type` sent so far.
    std::vector<ovra::test::wire::Bytes> SentOfType(uint8_t type) const
    {
        std::vector<ovra::test::wire::Bytes> payloads;
        for (const auto& received : fake.FramesOfType(type)) {
            payloads.push_back(received.frame.payload);
        }
        return payloads;
    }

    ovra::test::FakeDevice fake;
};
