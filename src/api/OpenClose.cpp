// Opening and closing device connections by handle.

#include <QTextCodec>

#include "OvraCommLib.h"
#include "api/DeviceTable.h"
#include "platform/Sleep.h"

using namespace ovra::api;

namespace {

constexpr signed char kAllHandlesInUse = -20;
constexpr signed char kNoDeviceObject = -3;
constexpr uint8_t kConnectStepFailed = 3;
constexpr uint32_t kCanSettleMs = 100;

/// The common open: under the open lock, takes the first free handle and connects a new
/// device object there with `connect`. A failed object stays in the slot until the next open
/// of it, but without the socket, threads and link context its connect set up. `onOpened`
/// runs, still under the lock, once the handle is in use.
template <typename Connect, typename OnOpened>
signed char OpenDevice(Connect connect, OnOpened onOpened)
{
    return Guarded(kNoDeviceObject, [&] {
        ovra::platform::CriticalSectionLock openLock(g_openLock);
        const int handle = FindFreeHandle();
        if (handle == 0) {
            return kAllHandlesInUse;
        }
        CommunicationLib* lib = CreateDevice();
        if (lib == nullptr) {
            return kNoDeviceObject;
        }
        ClearLeftOver(handle);
        // A connect that throws (a thread that cannot be created) failed at a step of
        // connecting: its object is given back like any other failed one.
        const uint8_t result = Guarded(kConnectStepFailed, [&] { return connect(*lib); });
        if (result != 0) {
            // Give back the socket, threads and link context now. The CAN close does that
            // without a word to the device, whatever the kind: the FlexRay close would first
            // send a close command whose answer no thread is left to hear.
            lib->CAN_Close();
            InstallDevice(handle, lib, false);
            return static_cast<signed char>(-result);
        }
        InstallDevice(handle, lib, true);
        onOpened(static_cast<signed char>(handle));
        return static_cast<signed char>(handle);
    });
}

/// The common close: once begun, new calls on the handle get 6; `close` ends the connection
/// (and with it any receive waiting on it), then the object is destroyed as soon as every call
/// inside it has left.
template <typename Close>
uint8_t CloseDevice(signed char handle, Close close)
{
    return Guarded(kCallFailed, [&] {
        CommunicationLib* lib = BeginClose(handle);
        if (lib == nullptr) {
            return kBadHandle;
        }
        // The handle is freed even when the close throws: nothing else could free it.
        const uint8_t result = Guarded(kCallFailed, [&] { return close(*lib); });
        FinishClose(handle);
        return result;
    });
}

}  // namespace

extern "C" {

OVRA_API signed char OFr_Open_Wrapper(const char* address)
{
    return OpenDevice([&](CommunicationLib& lib) { return lib.Fr_Open(address); }, [](signed char) {});
}

OVRA_API signed char OCAN_Open_Wrapper(const char* address, unsigned char canChannel)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    return OpenDevice([&](CommunicationLib& lib) { return lib.CAN_Open(address, canChannel); },
                      [](signed char handle) {
                          // The channel starts stopped and with an empty queue.
                          OCAN_Stop_Wrapper(handle);
                          ovra::platform::SleepMs(kCanSettleMs);
                          OCAN_ClearRcvBuffer_Wrapper(handle);
                      });
}

OVRA_API unsigned char OFr_Close_Wrapper(signed char handle)
{
    return CloseDevice(handle, [](CommunicationLib& lib) { return lib.Fr_Close(); });
}

OVRA_API unsigned char OCAN_Close_Wrapper(signed char handle)
{
    return CloseDevice(handle, [](CommunicationLib& lib) {
        lib.CAN_Close();
        return uint8_t{0};
    });
}

}  // extern "C"
