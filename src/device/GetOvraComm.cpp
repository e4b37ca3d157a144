#include <new>

#include "device/OvraCommLib.h"

extern "C" OVRA_API CommunicationLib* GetOvraComm()
{
    try {
        return new (std::nothrow) OvraCommLib;
    } catch (...) {
        return nullptr;  // nothing may leave through the C interface
    }
}
