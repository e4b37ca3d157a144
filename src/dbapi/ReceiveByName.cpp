// Receiving a frame named from the database's schedule, and naming a received header.

#include "OvraCommLib.h"
#include "api/DeviceTable.h"
#include "api/FlexRayReceive.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"

namespace ovra::dbapi {

namespace {

// The frame scheduled in the header's slot and cycle; "" for none, and for a slot or cycle
// beyond the table.
template <typename Database>
uint8_t NameFrame(const Database* db, const tFrRxHeader& header, char* frameName)
{
    if (db == nullptr) {
        return kDbNotOpen;
    }
    CopyName(db->frameNameBySlotCycle.At(header.slotId, header.cycle), frameName);
    return kDbOk;
}

// The frame is taken from the queue and handed over before the database is asked: with no
// database open the host still has it, unnamed.
template <typename OpenDatabase>
uint8_t ReceiveNamed(OpenDatabase openDatabase, signed char handle, tFrRxHeader* header, unsigned char* data,
                     char* frameName, uint32_t milliseconds)
{
    const uint8_t received = ovra::api::WithDevice(handle, [&](CommunicationLib& device) {
        return ovra::api::TakeFlexRayFrame(device, header, data, milliseconds);
    });
    if (received != 0) {
        return received;
    }
    return NameFrame(openDatabase(), *header, frameName);
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

OVRA_API unsigned char OFr_Fibex_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                                 char* frameName, uint32_t milliseconds)
{
    return ReceiveNamed(&OpenFibexDatabase, handle, header, data, frameName, milliseconds);
}

OVRA_API unsigned char OFr_AutoSar_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                                   char* frameName, uint32_t milliseconds)
{
    return ReceiveNamed(&OpenAutoSarDatabase, handle, header, data, frameName, milliseconds);
}

OVRA_API unsigned char OFr_Fibex_GetFrameName(const tFrRxHeader* header, char* frameName)
{
    return NameFrame(OpenFibexDatabase(), *header, frameName);
}

OVRA_API unsigned char OFr_AutoSar_GetFrameName(const tFrRxHeader* header, char* frameName)
{
    return NameFrame(OpenAutoSarDatabase(), *header, frameName);
}

}  // extern "C"
