// Opening and closing the connection, and stopping its workers.
#include <cstring>

#include "device/OvraCommLib.h"
#include "device/threadKeepAliveproc.h"
#include "device/threadTFtickproc.h"
#include "device/threadUDPproc.h"

namespace {

constexpr uint16_t kSocketsVersion = 0x0202;
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
constexpr uint32_t kLinkRole = 1;  // sent frame ids carry bit 15

template <typename Thread>
void Join(Thread*& thread)
{
    if (thread == nullptr)
        return;
    thread->quit();
    thread->wait();
    (void)thread->finished.load(std::memory_order_acquire);
    delete thread;
    thread = nullptr;
}

template <typename Thread>
Thread* StartThread(OvraCommLib* owner, QThread::Priority priority)
{
    auto* thread = new Thread(owner);
    thread->running = 1;
    thread->start(priority);
    return thread;
}

/// The socket steps of connecting; false (socket closed again) when one that matters fails.
bool OpenSocket(ovra::link::LinkContext& link, uint32_t receiveTimeoutMs)
{
    using namespace ovra::platform;
    link.winsockVersion = kSocketsVersion;
    if (SocketStartup(kSocketsVersion) != 0)
        return false;
    link.socket = SocketOpenUdp();
    if (link.socket == kNoSocket)
        return false;
    SocketSetReceiveBuffer(link.socket, kReceiveBufferBytes);  // a smaller buffer still works
    if (!SocketSetReceiveTimeout(link.socket, receiveTimeoutMs) || !SocketSetBlocking(link.socket, true)) {
        SocketClose(link.socket);
        return false;
    }
    return true;
}

}  // namespace

uint8_t OvraCommLib::Open(const char* address)
{
    if (address == nullptr || strnlen(address, kAddressSize) >= kAddressSize)
        return 3;  // the address field holds 49 characters; nothing is touched
    const uint8_t result = Connect(address);
    // Only a complete open flags the object open. After a failed one nothing of either kind is
    // connected, so receives of both kinds report a closed connection.
    connectionOpen = result == 0 ? 1 : 0;
    if (result != 0)
        canOpen = 0;
    return result;
}

uint8_t OvraCommLib::Connect(const char* address)
{
    if (link != nullptr || udpThread != nullptr || tickThread != nullptr || keepAliveThread != nullptr)
        StopWorkers();  // already (half-)open: start afresh, with a new context

    std::strcpy(deviceAddress, address);
    deviceEndpoint_ = {ovra::platform::ParseIpv4(address).value_or(0), LinkDevicePort()};
    frUploadOn = 0;

    link = ovra::link::LinkCreate(kLinkRole);
    if (link == nullptr)
        return 3;
    link->owner = this;
    if (!OpenSocket(*link, receiveTimeoutMs))
        return 3;
    // A wake-up left behind by an earlier close must not end the first receive wait.
    frQueueEvent.Reset();
    canQueueEvent.Reset();

    // Registered before the receive thread runs: the handler table is not shared with it yet.
    ovra::link::LinkAddCatchAllHandler(link, &OvraCommLib::OnLinkFrame);
    udpThread = StartThread<threadUDPproc>(this, QThread::TimeCriticalPriority);
    tickThread = StartThread<threadTFtickproc>(this, QThread::TimeCriticalPriority);

    tDeviceInfo info{};
    uint8_t result = 0;
    for (int attempt = 0; attempt < kDeviceInfoTries; ++attempt)
        if ((result = GetDeviceInfo(&info)) == 0)
            break;
    if (result != 0) {
        // The socket and the context stay for the close; the two threads end now. Shutting the
        // socket's receiving side wakes the receive thread at once rather than after its
        // time-out, and still lets the close send its request.
        udpThread->RequestStop();
        tickThread->RequestStop();
        ovra::platform::SocketShutdown(link->socket);
        Join(udpThread);
        Join(tickThread);
        return result;
    }
    deviceVersion = info.softwareVersion;
    keepAliveThread = StartThread<threadKeepAliveproc>(this, QThread::NormalPriority);
    return 0;
}

uint8_t OvraCommLib::Fr_Open(const char* address)
{
    const uint8_t result = Open(address);
    if (result != 0)
        return result;
    if (frQueueReserved == 0) {
        ovra::platform::CriticalSectionLock lock(frQueueLock);
        frQueueReserved = frRxQueue.Reserve(kFrQueueBound) ? 1 : 0;
    }
    return 0;
}

uint8_t OvraCommLib::CAN_Open(const char* address, uint8_t channel)
{
    canChannel = channel;
    const uint8_t result = Open(address);
    if (result == 0)
        canOpen = 1;
    return result;
}

uint8_t OvraCommLib::Fr_Close()
{
    const uint8_t result = SendCommand(ovra::device::kTypeClose, nullptr, 0)
                               ? AwaitAnswer(ovra::device::kTypeClose, kAnswerTimeoutMs)
                               : 3;
    connectionOpen = 0;
    frQueueEvent.Set();  // waiting receives pass the wake-up on to each other
    StopWorkers();
    OvraCommLib::Fr_ClearRcvBuffer(0);
    return result;
}

uint8_t OvraCommLib::CAN_Close()
{
    canOpen = 0;
    canQueueEvent.Set();
    StopWorkers();
    return 0;
}

void OvraCommLib::StopWorkers()
{
    for (WorkerThread* thread : {static_cast<WorkerThread*>(udpThread), static_cast<WorkerThread*>(tickThread),
                                 static_cast<WorkerThread*>(keepAliveThread)})
        if (thread)
            thread->RequestStop();
    // Wakes the receive thread from its socket wait, so a close does not wait out the time-out.
    if (link)
        ovra::platform::SocketShutdown(link->socket);
    Join(tickThread);
    Join(keepAliveThread);
    Join(udpThread);
    if (link) {
        ovra::platform::SocketClose(link->socket);
        ovra::link::LinkFree(link);
        link = nullptr;
    }
}
