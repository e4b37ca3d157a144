#pragma once
// Fixture for tests of the exported device functions over real connections to a fake device
// on loopback; every handle is closed again at the end of the test.

#include <gtest/gtest.h>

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

    ovra::test::FakeDevice fake;
};
