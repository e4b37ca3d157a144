// FlexRay node configuration and state commands.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::Fr_Set_Cluster_Parameter(const uint8_t* /*clusterRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Set_Node_Parameter(const uint8_t* /*nodeRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Set_CC_Parameter(const uint8_t* /*controllerRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_SetFrPhyNodeKeySlot(const uint8_t* /*keySlotRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Set_Slot_Parameter(uint8_t* /*slotRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Set_Fifo_Parameter(uint8_t* /*fifoRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Send_Fifo_Parameter(const uint8_t* /*fifoRecord*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Configure_Node(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_SendWakeUp(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Start_Node(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_StartFrRxUpload(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_StopFrRxUpload(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Stop(uint8_t /*node*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_GetFrNodeState(uint8_t /*node*/, uint8_t* /*pocStateOut*/, uint8_t* /*infoOut*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_GetFrPSRState(uint8_t /*node*/, uint8_t* /*psrOut*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_GetFrNWVector(uint8_t /*node*/, uint8_t* /*lengthOut*/, uint8_t* /*vectorOut*/)
{
    return 3;  // not built yet
}
