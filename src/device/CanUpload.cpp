// 0x92: CAN frames uploaded by the device.
#include "device/OvraCommLib.h"
#include "device/UploadRecords.h"
#include "device/Uploads.h"

namespace ovra::device {

void HandleCanUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length)
{
    ForEachCanRecord(payload, length, [&](const uint8_t* r) {
        tCanRxRecord record;
        ReadCanRecord(r, record);
        QueueRecord(device.canRxQueue, device.canQueueLock, device.canQueueEvent, record);
    });
}

}  // namespace ovra::device
