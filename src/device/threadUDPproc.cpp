#include "device/threadUDPproc.h"

#include "device/OvraCommLib.h"

void threadUDPproc::run()
{
    // Datagrams that queue up while the receiver is busy are taken together, one call for all.
    constexpr size_t kBatchDatagrams = 64;
    constexpr size_t kDatagramBytes = 1500;
    ovra::platform::DatagramBatch batch(kBatchDatagrams, kDatagramBytes);
    ovra::link::LinkContext* const link = owner->link;
    while (running.load() != 0) {
        ovra::platform::SocketReceiveBatch(link->socket, batch);  // none on time-out or error
        for (size_t i = 0; i < batch.Count(); ++i) {
            // Only the device may speak: anyone else could forge answers or uploads.
            if (batch.Size(i) > 0 && owner->IsDeviceEndpoint(batch.From(i)))
                ovra::link::LinkReceiveBytes(link, batch.Bytes(i), batch.Size(i));
        }
    }
    MarkFinished();
}
