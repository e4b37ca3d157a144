/*
 * Checks that GetOvraComm returns a heap OvraCommLib that the caller owns and deletes, and that it
 * starts unopened: version 0, both receives give 4 and both queues are empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "device/OvraCommLib.h"

TEST(GetOvraComm, ReturnsAClosedObjectOwnedByTheCaller)
{
    std::unique_ptr<CommunicationLib> device(GetOvraComm());
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<OvraCommLib*>(device.get()), nullptr);
    uint32_t version = 1;
    EXPECT_EQ(device->GetSoftwareVersion(&version), 0);
    EXPECT_EQ(version, 0u);
    tFrRxRecord fr{};
    tCanRxRecord can{};
    EXPECT_EQ(device->Fr_Receive(&fr, 0), 4);
    EXPECT_EQ(device->CAN_Receive(&can, 0), 4);
    EXPECT_EQ(device->Fr_framesAvailable(), 0u);
    EXPECT_EQ(device->CAN_framesAvailable(), 0u);
}
