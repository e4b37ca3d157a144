#pragma once
// Frames the device sends on its own: FlexRay and CAN uploads, status reports. Each parser reads
// only within the payload and stops at the first record that would run past it; the counts and
// lengths come from the device and are not trusted (record layouts: UploadRecords.h).

#include <cstdint>

#include "device/RecordQueue.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"

class OvraCommLib;

namespace ovra::device {

/// 0x73: FlexRay records, queued only while FlexRay upload is on.
void HandleFrUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length);
/// 0x92: CAN records, queued on any connection.
void HandleCanUpload(OvraCommLib& device, const uint8_t* payload, uint16_t length);
/// 0xD4: status reports; switch the device's transmit enable.
void HandleStatusReport(OvraCommLib& device, const uint8_t* payload, uint16_t length);

/// Appends an upload record under the queue's lock (a full queue drops it) and signals the
/// queue's event either way: one signal per record, so each record wakes one waiting receive.
template <typename Record>
void QueueRecord(RecordQueue<Record>& queue, ovra::platform::CriticalSection& lock, ovra::platform::Event& event,
                 const Record& record)
{
    {
        ovra::platform::CriticalSectionLock hold(lock);
        queue.Push(record);
    }
    event.Set();
}

}  // namespace ovra::device
