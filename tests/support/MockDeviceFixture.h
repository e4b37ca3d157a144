#pragma once
// Fixture for tests of the exported device functions without a device: every open receives the
// next mock device prepared by the test (or none, as when memory runs out), and every handle is
// closed again at the end of the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"
#include "support/HandleTable.h"
#include "support/MockCommunicationLib.h"

class MockDeviceFixture : public ::testing::Test {
protected:
    using Device = ::testing::NiceMock<MockCommunicationLib>;

    void SetUp() override { previousFactory_ = ovra::api::SetDeviceFactory(&NextDevice); }

    void TearDown() override
    {
        ovra::test::CloseEveryHandle();
        for (MockCommunicationLib* unused : Prepared()) {
            delete unused;
        }
        Prepared().clear();
        ovra::api::SetDeviceFactory(previousFactory_);
    }

    /// A mock device for the next open; its opens return `openResult`.
    Device* PrepareDevice(uint8_t openResult = 0)
    {
        Device* device = NewNiceMockDevice();
        ON_CALL(*device, Fr_Open).WillByDefault(::testing::Return(openResult));
        ON_CALL(*device, CAN_Open).WillByDefault(::testing::Return(openResult));
        Prepared().push_back(device);
        return device;
    }

    /// Opens a FlexRay connection on a new mock device; the handle.
    signed char OpenDevice(Device** device = nullptr)
    {
        Device* prepared = PrepareDevice();
        if (device != nullptr) {
            *device = prepared;
        }
        return OFr_Open_Wrapper("127.0.5.1");
    }

private:
    static std::deque<MockCommunicationLib*>& Prepared()
    {
        static std::deque<MockCommunicationLib*> devices;
        return devices;
    }

    static CommunicationLib* NextDevice()
    {
        if (Prepared().empty()) {
            return nullptr;
        }
        MockCommunicationLib* device = Prepared().front();
        Prepared().pop_front();
        return device;
    }

    ovra::api::DeviceFactory previousFactory_ = nullptr;
};
