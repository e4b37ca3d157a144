// Where a PDU instance sits in a FIBEX frame: its bit position and its update bit.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"
#include "device/ByteOrder.h"

namespace ovra::dbapi {

namespace {

using ovra::fibex::tFrameInfo;
using ovra::fibex::tPDUInstance;

// The instance at `index`. The frame's count includes instances the reader skipped, so the
// index must lie below both the count and the list it indexes.
const tPDUInstance* InstanceAt(const tFrameInfo& frame, int index)
{
    if (index < 0 || index >= frame.pduInstanceCount || index >= frame.pduInstances.size()) {
        return nullptr;
    }
    return frame.pduInstances.at(index);
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

OVRA_API unsigned char OFr_Fibex_GetPDUinfo(const char* frameId, int pduIndex, unsigned char* out)
{
    return ovra::api::Guarded(kDbCallFailed, [&] {
        const auto* db = OpenFibexDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tFrameInfo* frame = FindRecord(db->frames, frameId);  // by FIBEX ID, not by name
        const tPDUInstance* instance = frame == nullptr ? nullptr : InstanceAt(*frame, pduIndex);
        if (instance == nullptr) {
            return kDbUnknownName;
        }
        ovra::device::WriteLe16(out, instance->bitPosition);
        ovra::device::WriteLe16(out + 2, instance->pduUpdateBitPosition);
        return kDbOk;
    });
}

}  // extern "C"
