// One row per awaited command type. To add a command: add its row here (status position,
// minimum length covering every byte read, store function or nullptr); see OvraCommLib.h.
#include "device/AnswerTable.h"

#include <cstring>

#include "device/AnswerTypes.h"
#include "device/OvraCommLib.h"

namespace ovra::device {
namespace {

constexpr AnswerRow kAnswerRows[] = {
    // Fr_Close: status only.
    {kTypeClose, 0, 1, nullptr},
    // GetDeviceInfo: the whole 72-byte block; its last byte is the status.
    {kTypeDeviceInfo, offsetof(tDeviceInfo, status), sizeof(tDeviceInfo),
     [](OvraCommLib& device, const uint8_t* payload, uint16_t length) {
         tDeviceInfo info = device.deviceInfo;
         std::memcpy(&info, payload, length < sizeof info ? length : sizeof info);
         device.SetDeviceInfo(&info);
     }},
};

constexpr bool EveryRowIsAwaitedAndReadsItsStatus()
{
    for (const AnswerRow& row : kAnswerRows)
        if (AnswerSlot(row.type) < 0 || row.minLength <= row.statusOffset)
            return false;
    return true;
}
static_assert(EveryRowIsAwaitedAndReadsItsStatus(),
              "answer rows need an awaited type and a minimum length covering the status byte");

}  // namespace

const AnswerRow* FindAnswerRow(uint8_t type)
{
    for (const AnswerRow& row : kAnswerRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

}  // namespace ovra::device
