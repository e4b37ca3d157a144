// 0x73: FlexRay frames uploaded by the device.
#include "device/OvraCommLib.h"
#include "device/UploadRecords.h"
#include "device/Uploads.h"

namespace ovra::device {

void HandleFrUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    // Frames that arrive while the upload is off are dropped without touching the queue.
    if (device.frUploadOn.load() == 0)
        return;
    UploadBatch<tFrRxRecord> batch(device.frRxQueue, device.frQueueLock, device.frQueueEvent);
    // Each record is decoded into the next slot the batch hands out; a record for which Next gives
    // no slot is skipped.
    ForEachFrRecord(payload, length, [&](const uint8_t* r) {
        if (tFrRxRecord* slot = batch.Next())
            ReadFrRecord(r, *slot);
    });
}

}  // namespace ovra::device
