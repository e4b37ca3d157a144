// A C++ exception thrown inside a device object never reaches the host, which may be written in
// C and could not catch it: the exported function answers a code instead. An operation that
// throws answers 5 and leaves its handle usable; an open whose connect throws answers -3 and
// leaves its slot to the next open; a close that throws still frees its handle.

#include <new>

#include "support/MockDeviceFixture.h"

using ::testing::InSequence;
using ::testing::Throw;

namespace {

class ThrowingDevices : public MockDeviceFixture {};

// Operations whose device call throws, one row per kind of road through the wrappers.
struct ThrowingOperation {
    const char* function;
    unsigned char (*call)();
};

const ThrowingOperation kOperations[] = {
    {"OFrSetDevIp_Wrapper", [] { return OFrSetDevIp_Wrapper(1, "192.168.1.20"); }},
    {"OFr_Transmit_Wrapper",
     [] {
         const unsigned char data[4] = {1, 2, 3, 4};
         return OFr_Transmit_Wrapper(1, 0, 3, data, 2);
     }},
    {"OCAN_Transmit_Wrapper",
     [] {
         tCanTxHeader header{};
         header.dataLength = 2;
         const unsigned char data[2] = {1, 2};
         return OCAN_Transmit_Wrapper(1, &header, data);
     }},
    {"OFr_Receive_Wrapper",
     [] {
         tFrRxHeader header{};
         unsigned char data[254] = {};
         return OFr_Receive_Wrapper(1, &header, data, 0);
     }},
    {"OFr_Set_Slot_Parameter_Wrapper",
     [] {
         tFrSlotParam slot{};
         return OFr_Set_Slot_Parameter_Wrapper(1, 0, &slot);
     }},
};

TEST_F(ThrowingDevices, OperationsAnswer5AndLeaveTheHandleUsable)
{
    Device* device = nullptr;
    ASSERT_EQ(OpenDevice(&device), 1);
    ON_CALL(*device, SetDevIp).WillByDefault(Throw(std::bad_alloc()));
    ON_CALL(*device, Fr_Transmit).WillByDefault(Throw(std::bad_alloc()));
    ON_CALL(*device, CAN_Transmit).WillByDefault(Throw(std::bad_alloc()));
    ON_CALL(*device, Fr_Receive).WillByDefault(Throw(std::bad_alloc()));
    ON_CALL(*device, Fr_Set_Slot_Parameter).WillByDefault(Throw(std::bad_alloc()));

    for (const ThrowingOperation& operation : kOperations) {
        SCOPED_TRACE(operation.function);
        EXPECT_EQ(operation.call(), 5);
    }
    // Every call has left the object: the handle still works, and its close does not wait.
    EXPECT_CALL(*device, Fr_Start_Node(2)).WillOnce(::testing::Return(0));
    EXPECT_EQ(OFr_Start_Node_Wrapper(1, 2), 0);
    EXPECT_CALL(*device, Die());
    EXPECT_EQ(OCAN_Close_Wrapper(1), 0);
}

TEST_F(ThrowingDevices, AnOpenWhoseConnectThrowsAnswersMinus3AndLeavesTheSlotToTheNextOpen)
{
    for (const bool can : {false, true}) {
        SCOPED_TRACE(can ? "CAN" : "FlexRay");
        Device* failed = PrepareDevice();
        ON_CALL(*failed, Fr_Open).WillByDefault(Throw(std::bad_alloc()));
        ON_CALL(*failed, CAN_Open).WillByDefault(Throw(std::bad_alloc()));
        // What the connect set up before it threw is given back at once.
        EXPECT_CALL(*failed, CAN_Close).Times(1);
        EXPECT_EQ(can ? OCAN_Open_Wrapper("127.0.5.9", 0) : OFr_Open_Wrapper("127.0.5.9"), -3);
        ::testing::Mock::VerifyAndClearExpectations(failed);

        Device* next = PrepareDevice();
        {
            InSequence inOrder;
            EXPECT_CALL(*failed, Die());
            EXPECT_CALL(*next, Fr_Open);
        }
        EXPECT_EQ(OFr_Open_Wrapper("127.0.5.9"), 1);
        EXPECT_CALL(*next, Die());
        EXPECT_EQ(OCAN_Close_Wrapper(1), 0);
    }
}

TEST_F(ThrowingDevices, ACloseThatThrowsAnswers5AndStillFreesTheHandle)
{
    for (const bool can : {false, true}) {
        SCOPED_TRACE(can ? "CAN" : "FlexRay");
        Device* device = nullptr;
        ASSERT_EQ(OpenDevice(&device), 1);
        {
            InSequence inOrder;
            if (can) {
                EXPECT_CALL(*device, CAN_Close).WillOnce(Throw(std::bad_alloc()));
            } else {
                EXPECT_CALL(*device, Fr_Close).WillOnce(Throw(std::bad_alloc()));
            }
            EXPECT_CALL(*device, Die());
        }
        EXPECT_EQ(can ? OCAN_Close_Wrapper(1) : OFr_Close_Wrapper(1), 5);
        EXPECT_EQ(OFr_Stop_Wrapper(1, 0), 6);
    }
}

}  // namespace
