// Run-time operation wrappers on mock devices: bus numbers, the CAN FD length check and the
// library version.

#include <cstring>

#include "support/MockDeviceFixture.h"

using ::testing::_;
using ::testing::Pointee;
using ::testing::Return;
using ::testing::SetArgPointee;
using ::testing::DoAll;

namespace {

// Every test runs against one mock device already open in slot 1; device_ is kept so that
// expectations can be set on it.
class OperationWrappers : public MockDeviceFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that its state is ready before the open. A failed ASSERT
        // here stops the test body from running.
        MockDeviceFixture::SetUp();
        ASSERT_EQ(OpenDevice(&device_), 1);
    }

    Device* device_ = nullptr;
};

TEST_F(OperationWrappers, FlexRayChannelOperationsAddBus1AndCanStartStopBus2)
{
    uint32_t value = 0;
    // Each device result is different (11 to 16), so every wrapper's return is matched to its own
    // device call. Each device call gets 1 in front of the caller's arguments that follow the
    // handle; CAN start and stop get 2.
    EXPECT_CALL(*device_, Fr_Set_WorkMode(1, 2, 3, 4)).WillOnce(Return(11));
    EXPECT_CALL(*device_, WriteValue(1, 2, 0x10, 0x12345678)).WillOnce(Return(12));
    EXPECT_CALL(*device_, ReadValue(1, 3, 0x20, &value)).WillOnce(Return(13));
    EXPECT_CALL(*device_, SetNodeRxTimeout(1, 4, 5000)).WillOnce(Return(14));
    EXPECT_CALL(*device_, CAN_Start(2)).WillOnce(Return(15));
    EXPECT_CALL(*device_, CAN_Stop(2)).WillOnce(Return(16));

    EXPECT_EQ(OFr_Set_WorkMode_Wrapper(1, 2, 3, 4), 11);
    EXPECT_EQ(OFr_WriteValue_Wrapper(1, 2, 0x10, 0x12345678), 12);
    EXPECT_EQ(OFr_ReadValue_Wrapper(1, 3, 0x20, &value), 13);
    EXPECT_EQ(OFr_SetNodeRxTimeout_Wrapper(1, 4, 5000), 14);
    EXPECT_EQ(OCAN_Start_Wrapper(1), 15);
    EXPECT_EQ(OCAN_Stop_Wrapper(1), 16);
}

TEST_F(OperationWrappers, CanTransmitTakesOnlyCanFdLengths)
{
    const uint8_t data[64] = {1, 2, 3};
    for (int length = 0; length <= 255; ++length) {
        // This is the full accepted set: 0 to 8, then 12, 16, 20, 24, 32, 48 and 64. Every other
        // length up to 255 must return 5 without calling the device.
        const bool valid = length <= 8 || length == 12 || length == 16 || length == 20 || length == 24 ||
                           length == 32 || length == 48 || length == 64;
        tCanTxHeader header{};
        header.identifier = 0x123;
        header.dataLength = static_cast<uint8_t>(length);
        // Pointee(_) requires a non-null header, and the data pointer must arrive as the same
        // address.
        EXPECT_CALL(*device_, CAN_Transmit(Pointee(_), data))
            .Times(valid ? 1 : 0)
            .WillRepeatedly([&](const tCanTxHeader* sent, const uint8_t*) {
                EXPECT_NE(sent, &header);  // the device gets the wrapper's own copy
                EXPECT_EQ(0, std::memcmp(sent, &header, sizeof(header)));
                return uint8_t{0};
            });
        EXPECT_EQ(OCAN_Transmit_Wrapper(1, &header, data), valid ? 0 : 5) << "length " << length;
        ::testing::Mock::VerifyAndClearExpectations(device_);
    }
}

TEST_F(OperationWrappers, SoftwareVersionReportsLibraryAndDevice)
{
    uint32_t libraryVersion = 0;
    // Preset to all ones, so the check inside the mock proves the wrapper zeroes the output first.
    uint32_t deviceVersion = 0xFFFFFFFF;
    EXPECT_CALL(*device_, GetSoftwareVersion(&deviceVersion)).WillOnce([](uint32_t* out) {
        EXPECT_EQ(*out, 0u);  // cleared before the device is asked
        *out = 0x01020304;
        return uint8_t{0};
    });
    EXPECT_EQ(Ovra_get_software_version_Wrapper(1, &libraryVersion, &deviceVersion), 0);
    // The library part does not depend on the device; it is the same value a refused handle gets.
    EXPECT_EQ(libraryVersion, 0x02000006u);
    EXPECT_EQ(deviceVersion, 0x01020304u);
}

TEST_F(OperationWrappers, ArgumentsReachTheDeviceUnchanged)
{
    const uint8_t data[8] = {9, 8, 7};
    uint8_t out[16] = {};
    // The arguments test edges: node 127, a length of 300 that does not fit in a byte, a negative
    // 64-bit offset, and a ReplaySend pointer that keeps the same address as char.
    EXPECT_CALL(*device_, Fr_Transmit(3, 4, data, 2)).WillOnce(Return(18));
    EXPECT_CALL(*device_, Fr_ReplaySend(5, 6, reinterpret_cast<const char*>(data), 300)).WillOnce(Return(1));
    EXPECT_CALL(*device_, Fr_FillData_beforeTransmit_MultiFrame(127, 4, data, 8)).WillOnce(Return(15));
    EXPECT_CALL(*device_, Fr_Transmit_MultiFrame(1, 3, out, 0)).WillOnce(Return(19));
    EXPECT_CALL(*device_, SetTimeOffset(-1234567890123LL)).WillOnce(Return(2));
    EXPECT_CALL(*device_, Fr_GetFrNodeState(1, out, out + 1))
        .WillOnce(DoAll(SetArgPointee<1>(0x55), Return(0)));

    EXPECT_EQ(OFr_Transmit_Wrapper(1, 3, 4, data, 2), 18);
    EXPECT_EQ(OFr_ReplaySend_Wrapper(1, 5, 6, data, 300), 1);
    EXPECT_EQ(OFr_FillData_beforeTransmit_MultiFrame_Wrapper(1, 127, 4, data, 8), 15);
    EXPECT_EQ(OFr_Transmit_MultiFrame_Wrapper(1, 1, 3, out, 0), 19);
    EXPECT_EQ(Ovra_SetTimeOffset_Wrapper(1, -1234567890123LL), 2);
    EXPECT_EQ(OFr_GetFrNodeState_Wrapper(1, 1, out, out + 1), 0);
    EXPECT_EQ(out[0], 0x55);
}

}  // namespace
