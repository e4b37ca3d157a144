// Opening and closing the connection.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::Open(const char* /*address*/)
{
    return 3;
}

uint8_t OvraCommLib::Fr_Open(const char* address)
{
    return Open(address);
}

uint8_t OvraCommLib::CAN_Open(const char* address, uint8_t channel)
{
    canChannel = channel;
    return Open(address);
}

uint8_t OvraCommLib::Fr_Close()
{
    return 3;
}

uint8_t OvraCommLib::CAN_Close()
{
    return 0;
}

void OvraCommLib::StopWorkers() {}
