// Device-wide settings: byte and text parameters, IP address, time offset, CPU reset.
#include "device/OvraCommLib.h"

uint8_t OvraCommLib::SetTimeOffset(int64_t /*seconds*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetDevByteParam(uint8_t /*value*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetDevString(const char* /*text*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::SetDevIp(const char* /*address*/)
{
    return 3;  // not built yet
}

uint8_t OvraCommLib::ResetCPU()
{
    return 3;  // not built yet
}
