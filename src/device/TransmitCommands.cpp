// FlexRay and CAN transmit commands.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::Fr_Transmit(uint8_t /*node*/, uint8_t /*bufferIndex*/, const uint8_t* /*data*/, uint8_t /*lengthInWords*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_FillData_beforeTransmit_MultiFrame(uint8_t /*entry*/, uint8_t /*bufferIndex*/, const uint8_t* /*data*/, uint8_t /*lengthInBytes*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_Transmit_MultiFrame(uint8_t /*node*/, uint8_t /*count*/, uint8_t* /*answerOut*/, uint8_t /*wait*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::Fr_ReplaySend(uint8_t /*first*/, uint8_t /*second*/, const char* /*data*/, uint16_t /*lengthInBytes*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::CAN_Transmit(const tCanTxHeader* /*header*/, const uint8_t* /*data*/)
{
    return 3;  // not built yet
}
