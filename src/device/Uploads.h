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

/// The records of one upload frame on their way into a queue: the queue's lock is taken at the
/// first record and held while each is written into its slot, and the queue's event is signalled
/// once at the end for every record offered (a record the full queue drops included), so each
/// record still releases one waiting receive and a waiting receive finds them all in order.
template <typename Record>
class UploadBatch {
public:
    UploadBatch(RecordQueue<Record>& queue, ovra::platform::CriticalSection& lock, ovra::platform::Event& event)
        : queue_(queue), lock_(lock), event_(event)
    {
    }
    ~UploadBatch()
    {
        if (offered_ == 0)
            return;
        lock_.Leave();
        event_.Set(offered_);
    }
    UploadBatch(const UploadBatch&) = delete;
    UploadBatch& operator=(const UploadBatch&) = delete;

    /// The slot to write the next record into in full, or null when the record is dropped.
    Record* Next()
    {
        if (offered_++ == 0)
            lock_.Enter();
        return queue_.Append();
    }

private:
    RecordQueue<Record>& queue_;
    ovra::platform::CriticalSection& lock_;
    ovra::platform::Event& event_;
    size_t offered_ = 0;
};

}  // namespace ovra::device
