// A C++ host linked against the installed library: it creates a device object and calls it
// through the installed CommunicationLib interface without opening a connection.
#include <cstdio>

#include <CommunicationLib.h>

int main()
{
    CommunicationLib* device = GetOvraComm();
    if (device == nullptr)
        return 1;
    uint32_t version = 1;
    const uint8_t versionResult = device->GetSoftwareVersion(&version);
    tFrRxRecord record{};
    const uint8_t receiveResult = device->Fr_Receive(&record, 0);
    delete device;
    std::printf("c++ host: version %u (%u), receive %u\n", unsigned(version), unsigned(versionResult),
                unsigned(receiveResult));
    // Never opened: no device version yet, and no connection to receive on.
    return versionResult == 0 && version == 0 && receiveResult == 4 ? 0 : 1;
}
