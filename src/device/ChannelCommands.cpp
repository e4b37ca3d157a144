// Channel commands: control word, values in it, receive time-out, CAN start/stop and configuration.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::SendChannelWord(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t /*word*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::WriteChannelWord(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t /*word*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::ReadChannelWord(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t* /*wordOut*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetChannelConfigA(uint8_t /*bus*/, uint8_t /*channel*/, const uint8_t* /*block*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetChannelConfigB(uint8_t /*bus*/, uint8_t /*channel*/, const uint8_t* /*block*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetChannelConfigC(uint8_t /*bus*/, uint8_t /*channel*/, const uint8_t* /*block*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Set_WorkMode(uint8_t /*bus*/, uint8_t /*channel*/, uint8_t /*mode*/, uint8_t /*flag*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::WriteValue(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t /*which*/, uint32_t /*value*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::ReadValue(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t /*which*/, uint32_t* /*valueOut*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetNodeRxTimeout(uint8_t /*bus*/, uint8_t /*channel*/, uint32_t /*timeout*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::CAN_Start(uint8_t /*bus*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::CAN_Stop(uint8_t /*bus*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::CAN_Configure(const tCanConfigParam* /*config*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::CAN_SetNodeRxTimeout(uint32_t /*timeout*/)
{
    return 3;  // not built yet
}
