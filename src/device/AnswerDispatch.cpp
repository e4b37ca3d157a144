// Everything the device sends arrives here, on the UDP receive thread.
#include "device/AnswerTable.h"
#include "device/OvraCommLib.h"
#include "device/Uploads.h"

namespace ovra::device {
namespace {

void StoreAnswer(OvraCommLib& device, const AnswerRow& row, const uint8_t* payload, uint16_t length)
{
    const int slot = AnswerSlot(row.type);
    uint8_t status = kNoAnswer;  // a short answer reads as refused and leaves the fields alone
    if (length >= row.minLength) {
        // The store function and the status read both run under answerDataLock.
        ovra::platform::CriticalSectionLock lock(device.answerDataLock);
        if (row.store)
            row.store(device, payload, length);
        status = payload[row.statusOffset];
    }
    // The status is stored before the event is set, so a thread woken by the event finds this
    // answer's status.
    device.answerStatus[slot].store(status);
    device.answerEvents[slot].Set();
}

void Dispatch(OvraCommLib& device, uint8_t type, const uint8_t* payload, uint16_t length)
{
    // Uploads and status reports have their own handlers and never touch the answer table.
    switch (type) {
    case kTypeFrUpload:
        HandleFrUpload(device, payload, length);
        return;
    case kTypeCanUpload:
        HandleCanUpload(device, payload, length);
        return;
    case kTypeStatusReport:
        HandleStatusReport(device, payload, length);
        return;
    default:
        if (const AnswerRow* row = FindAnswerRow(type))
            StoreAnswer(device, *row, payload, length);
        return;  // keep-alive answers and unknown types change nothing
    }
}

}  // namespace
}  // namespace ovra::device

uint32_t OvraCommLib::OnLinkFrame(ovra::link::LinkContext* context, ovra::link::LinkFrame* frame)
{
    // Every path returns 1, whether the frame was dispatched or rejected.
    if (context == nullptr || context->owner == nullptr || frame == nullptr)
        return 1;
    auto& device = *static_cast<OvraCommLib*>(context->owner);
    // Null data is passed on with length 0; every answer row's minimum length exceeds its status
    // offset, so such an answer is marked refused without reading the payload.
    const uint16_t length = frame->data != nullptr ? frame->length : 0;
    ovra::device::Dispatch(device, frame->type, frame->data, length);
    return 1;
}

bool OvraCommLib::IsDeviceEndpoint(const ovra::platform::Ipv4Endpoint& from) const
{
    // Both the address and the port must match the device's endpoint.
    return from.address == deviceEndpoint_.address && from.port == deviceEndpoint_.port;
}
