// The order of the virtual operations is the binary contract with hosts: pin it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "device/OvraCommLib.h"

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of
// its entry in the virtual table.
template <typename Pmf>
long VtableIndex(Pmf pmf)
{
    static_assert(sizeof(Pmf) == 2 * sizeof(long), "Itanium member function pointer");
    long raw[2];
    std::memcpy(raw, &pmf, sizeof raw);
    if ((raw[0] & 1) == 0)
        return -1;  // not virtual
    return (raw[0] - 1) / static_cast<long>(sizeof(void*));
}

using C = CommunicationLib;

// QObject's entries come first (its destructor takes two), so the first operation is entry 12.
constexpr long kFirstOperation = 12;

}  // namespace

TEST(VtableOrder, CommunicationLibOperationsFollowQObjectInContractOrder)
{
    const std::vector<long> indices = {
        VtableIndex(&C::Open), VtableIndex(&C::GetSoftwareVersion), VtableIndex(&C::Fr_Open),
        VtableIndex(&C::Fr_Set_Cluster_Parameter), VtableIndex(&C::Fr_Set_Node_Parameter),
        VtableIndex(&C::Fr_Set_CC_Parameter), VtableIndex(&C::SetTimeOffset),
        VtableIndex(&C::Fr_SetFrPhyNodeKeySlot), VtableIndex(&C::Fr_Set_Slot_Parameter),
        VtableIndex(&C::Fr_Set_Fifo_Parameter), VtableIndex(&C::Fr_Configure_Node),
        VtableIndex(&C::Fr_SendWakeUp), VtableIndex(&C::Fr_Start_Node), VtableIndex(&C::Fr_StartFrRxUpload),
        VtableIndex(&C::Fr_StopFrRxUpload), VtableIndex(&C::Fr_GetFrNodeState),
        VtableIndex(&C::Fr_GetFrPSRState), VtableIndex(&C::Fr_GetFrNWVector),
        VtableIndex(&C::Fr_framesAvailable), VtableIndex(&C::Fr_ClearRcvBuffer), VtableIndex(&C::Fr_Receive),
        VtableIndex(&C::Fr_Transmit), VtableIndex(&C::Fr_FillData_beforeTransmit_MultiFrame),
        VtableIndex(&C::Fr_Transmit_MultiFrame), VtableIndex(&C::Fr_ReplaySend), VtableIndex(&C::Fr_Stop),
        VtableIndex(&C::Fr_Close), VtableIndex(&C::GetDeviceInfo), VtableIndex(&C::SetDevByteParam),
        VtableIndex(&C::SetDevString), VtableIndex(&C::SetDevIp), VtableIndex(&C::SetChannelConfigA),
        VtableIndex(&C::SetChannelConfigB), VtableIndex(&C::Fr_Set_WorkMode), VtableIndex(&C::ResetCPU),
        VtableIndex(&C::WriteValue), VtableIndex(&C::ReadValue), VtableIndex(&C::SetNodeRxTimeout),
        VtableIndex(&C::CAN_Start), VtableIndex(&C::CAN_Stop), VtableIndex(&C::CAN_Open),
        VtableIndex(&C::CAN_Close), VtableIndex(&C::CAN_Configure), VtableIndex(&C::CAN_SetNodeRxTimeout),
        VtableIndex(&C::CAN_Transmit), VtableIndex(&C::CAN_Receive), VtableIndex(&C::CAN_framesAvailable),
        VtableIndex(&C::CAN_ClearRcvBuffer),
    };
    ASSERT_EQ(indices.size(), 48u);
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(indices[i], kFirstOperation + static_cast<long>(i)) << "operation " << i;
}

TEST(VtableOrder, OvraCommLibAddsItsFiveOperationsDirectlyAfter)
{
    const std::vector<long> indices = {
        VtableIndex(&OvraCommLib::SendChannelWord), VtableIndex(&OvraCommLib::SetDeviceInfo),
        VtableIndex(&OvraCommLib::SetChannelConfigC), VtableIndex(&OvraCommLib::WriteChannelWord),
        VtableIndex(&OvraCommLib::ReadChannelWord),
    };
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(indices[i], kFirstOperation + 48 + static_cast<long>(i)) << "operation " << i;
    // An override keeps the entry of the operation it overrides.
    EXPECT_EQ(VtableIndex(&OvraCommLib::Open), kFirstOperation);
}
