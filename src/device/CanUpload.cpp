// 0x92: CAN frames uploaded by the device.
#include "device/OvraCommLib.h"
#include "device/UploadRecords.h"
#include "device/Uploads.h"

namespace ovra::device {

// Runs on the receive thread for each 0x92 frame. Each record in the payload is decoded into the
// next slot the batch hands out.
void HandleCanUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    UploadBatch<tCanRxRecord> batch(device.canRxQueue, device.canQueueLock, device.canQueueEvent);
    ForEachCanRecord(payload, length, [&](const uint8_t* r) {
        if (tCanRxRecord* slot = batch.Next())
            ReadCanRecord(r, *slot);
    });
}

}  // namespace ovra::device
