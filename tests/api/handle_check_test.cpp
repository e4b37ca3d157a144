// Every exported device function refuses a handle that names no device object with 6.

#include <functional>
#include <string>
#include <vector>

#include "support/MockDeviceFixture.h"

namespace {

// The call returns uint32_t so that one table can hold functions with different return types; each
// result is widened before it is compared with 6.
struct Wrapper {
    std::string name;
    std::function<uint32_t(signed char)> call;
};

// The lambdas capture nothing, so their arguments live in static storage that outlives the
// returned vector. All arguments are zero or default, because the handle check must refuse the
// call before any argument is used.
std::vector<Wrapper> EveryDeviceFunction()
{
    // This one buffer serves as receive data and as every byte-sized output, including pairs such
    // as bytes and bytes + 1.
    static uint8_t bytes[256];
    static uint32_t word;
    static tFrRxHeader frHeader;
    static tCanRxHeader canHeader;
    static tFrClusterParam cluster;
    static fnpt node;
    static tFrCcParam controller;
    static tFrSlotParam slot;
    static tFrFifoParam fifo;
    static tFrKeySlotParam keySlot;
    static tCanConfigParam canConfig;
    static tCanTxHeader canTx;
    // A device function is checked here only once it has an entry in this list.
    return {
        {"OFr_Close_Wrapper", [](signed char h) { return OFr_Close_Wrapper(h); }},
        {"OCAN_Close_Wrapper", [](signed char h) { return OCAN_Close_Wrapper(h); }},
        {"OFr_Receive_Wrapper", [](signed char h) { return OFr_Receive_Wrapper(h, &frHeader, bytes, 0); }},
        {"OCAN_Receive_Wrapper", [](signed char h) { return OCAN_Receive_Wrapper(h, &canHeader, bytes, 0); }},
        {"OFr_framesAvailable_Wrapper", [](signed char h) { return OFr_framesAvailable_Wrapper(h); }},
        {"OCAN_framesAvailable_Wrapper", [](signed char h) { return OCAN_framesAvailable_Wrapper(h, &word); }},
        {"OFr_ClearRcvBuffer_Wrapper", [](signed char h) { return OFr_ClearRcvBuffer_Wrapper(h, 0); }},
        {"OCAN_ClearRcvBuffer_Wrapper", [](signed char h) { return OCAN_ClearRcvBuffer_Wrapper(h); }},
        {"OFr_Set_Cluster_Parameter_Wrapper",
         [](signed char h) { return OFr_Set_Cluster_Parameter_Wrapper(h, 0, &cluster); }},
        {"OFr_Set_Node_Parameter_Wrapper", [](signed char h) { return OFr_Set_Node_Parameter_Wrapper(h, 0, &node); }},
        {"OFr_Set_CC_Parameter_Wrapper",
         [](signed char h) { return OFr_Set_CC_Parameter_Wrapper(h, 0, &controller); }},
        {"OFr_Set_Slot_Parameter_Wrapper", [](signed char h) { return OFr_Set_Slot_Parameter_Wrapper(h, 0, &slot); }},
        {"OFr_Set_Fifo_Parameter_Wrapper", [](signed char h) { return OFr_Set_Fifo_Parameter_Wrapper(h, 0, &fifo); }},
        {"OFr_SetFrPhyNodeKeySlot_Wrapper",
         [](signed char h) { return OFr_SetFrPhyNodeKeySlot_Wrapper(h, 0, &keySlot); }},
        {"Ovra_ResetCPU_Wrapper", [](signed char h) { return Ovra_ResetCPU_Wrapper(h); }},
        {"Ovra_get_software_version_Wrapper",
         [](signed char h) { return Ovra_get_software_version_Wrapper(h, &word, &word); }},
        {"Ovra_SetTimeOffset_Wrapper", [](signed char h) { return Ovra_SetTimeOffset_Wrapper(h, 0); }},
        {"OFrSetDevIp_Wrapper", [](signed char h) { return OFrSetDevIp_Wrapper(h, "127.0.5.9"); }},
        {"OFr_Configure_Node_Wrapper", [](signed char h) { return OFr_Configure_Node_Wrapper(h, 0); }},
        {"OFr_SendWakeUp_Wrapper", [](signed char h) { return OFr_SendWakeUp_Wrapper(h, 0); }},
        {"OFr_Start_Node_Wrapper", [](signed char h) { return OFr_Start_Node_Wrapper(h, 0); }},
        {"OFr_Stop_Wrapper", [](signed char h) { return OFr_Stop_Wrapper(h, 0); }},
        {"OFr_StartFrRxUpload_Wrapper", [](signed char h) { return OFr_StartFrRxUpload_Wrapper(h, 0); }},
        {"OFr_StopFrRxUpload_Wrapper", [](signed char h) { return OFr_StopFrRxUpload_Wrapper(h, 0); }},
        {"OFr_GetFrNodeState_Wrapper",
         [](signed char h) { return OFr_GetFrNodeState_Wrapper(h, 0, bytes, bytes + 1); }},
        {"OFr_GetFrPSRState_Wrapper", [](signed char h) { return OFr_GetFrPSRState_Wrapper(h, 0, bytes); }},
        {"OFr_GetFrNWVector_Wrapper", [](signed char h) { return OFr_GetFrNWVector_Wrapper(h, 0, bytes, bytes + 1); }},
        {"OFr_Set_WorkMode_Wrapper", [](signed char h) { return OFr_Set_WorkMode_Wrapper(h, 0, 0, 0); }},
        {"OFr_WriteValue_Wrapper", [](signed char h) { return OFr_WriteValue_Wrapper(h, 0, 0, 0); }},
        {"OFr_ReadValue_Wrapper", [](signed char h) { return OFr_ReadValue_Wrapper(h, 0, 0, &word); }},
        {"OFr_SetNodeRxTimeout_Wrapper", [](signed char h) { return OFr_SetNodeRxTimeout_Wrapper(h, 0, 0); }},
        {"OFr_Transmit_Wrapper", [](signed char h) { return OFr_Transmit_Wrapper(h, 0, 0, bytes, 1); }},
        {"OFr_ReplaySend_Wrapper", [](signed char h) { return OFr_ReplaySend_Wrapper(h, 0, 0, bytes, 2); }},
        {"OFr_FillData_beforeTransmit_MultiFrame_Wrapper",
         [](signed char h) { return OFr_FillData_beforeTransmit_MultiFrame_Wrapper(h, 0, 0, bytes, 2); }},
        {"OFr_Transmit_MultiFrame_Wrapper",
         [](signed char h) { return OFr_Transmit_MultiFrame_Wrapper(h, 0, 1, bytes, 0); }},
        {"OCAN_Start_Wrapper", [](signed char h) { return OCAN_Start_Wrapper(h); }},
        {"OCAN_Stop_Wrapper", [](signed char h) { return OCAN_Stop_Wrapper(h); }},
        {"OCAN_Configure_Wrapper", [](signed char h) { return OCAN_Configure_Wrapper(h, &canConfig); }},
        {"OCAN_SetNodeRxTimeout_Wrapper", [](signed char h) { return OCAN_SetNodeRxTimeout_Wrapper(h, 0); }},
        {"OCAN_Transmit_Wrapper", [](signed char h) { return OCAN_Transmit_Wrapper(h, &canTx, bytes); }},
    };
}

// Every listed function must return 6 for this handle. A failure names the function and the
// handle.
void ExpectEveryFunctionRefuses(signed char handle)
{
    for (const Wrapper& wrapper : EveryDeviceFunction()) {
        EXPECT_EQ(wrapper.call(handle), 6u) << wrapper.name << " with handle " << int(handle);
    }
}

using HandleCheck = MockDeviceFixture;

TEST_F(HandleCheck, HandlesOutsideTheTableAreRefused)
{
    ASSERT_EQ(OpenDevice(), 1);  // an open table must not make out-of-range handles pass
    // The range 1..126 is the table, so 0 and 127 lie just outside it. -20 is the code that a
    // full-table open returns, and -128 is the lowest signed char.
    for (signed char handle : {0, 127, -1, -2, -20, -127, -128}) {
        ExpectEveryFunctionRefuses(handle);
    }
}

TEST_F(HandleCheck, HandlesWithoutDeviceObjectAreRefused)
{
    // Both ends of the table are in range but hold no object.
    ExpectEveryFunctionRefuses(1);
    ExpectEveryFunctionRefuses(126);

    ASSERT_EQ(OpenDevice(), 1);
    ASSERT_EQ(OpenDevice(), 2);
    // After this close, handle 2 is still open while handle 1 is refused again, so the check looks
    // at the slot itself, not at whether the table is empty.
    ASSERT_EQ(OFr_Close_Wrapper(1), 0);
    ExpectEveryFunctionRefuses(1);
}

TEST_F(HandleCheck, RefusedHandleLeavesOutputsUntouched)
{
    // The 77 shows that a refused call leaves the output untouched.
    uint32_t count = 77;
    EXPECT_EQ(OCAN_framesAvailable_Wrapper(3, &count), 6);
    EXPECT_EQ(count, 77u);

    uint32_t libraryVersion = 0;
    uint32_t deviceVersion = 77;
    EXPECT_EQ(Ovra_get_software_version_Wrapper(0, &libraryVersion, &deviceVersion), 6);
    // The library version is still written, with the same value that a successful call reports,
    // even though the handle is refused.
    EXPECT_EQ(libraryVersion, 0x02000006u);
    EXPECT_EQ(deviceVersion, 77u);
}

}  // namespace
