#include <new>

#include "device/OvraCommLib.h"

extern "C" OVRA_API CommunicationLib* GetOvraComm()
{
    return new (std::nothrow) OvraCommLib;
}
