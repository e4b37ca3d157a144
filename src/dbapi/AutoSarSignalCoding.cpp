// Decoding and encoding AUTOSAR signals by name.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"
#include "dbapi/SignalCoding.h"
#include "dbapi/SignalField.h"
#include "dbapi/SignalIndex.h"

#include <string_view>

namespace ovra::dbapi {

namespace {

using autosar::tAutoSarCompuMethodInfo;
using autosar::tAutoSarDatabase;
using autosar::tAutoSarFrameInfo;
using autosar::tAutoSarPDUInfo;
using autosar::tAutoSarSignalInfo;

// A method with an empty category is the empty record that a dangling reference, or a port
// without a conversion, leaves behind: no method at all.
const tAutoSarCompuMethodInfo* MethodOf(const tAutoSarSignalInfo& signal)
{
    const tAutoSarCompuMethodInfo* method = signal.compuMethod;
    return method == nullptr || method->category.empty() ? nullptr : method;
}

// Without a method, or with a linear one without scale, the number itself; a text table writes
// the value's low 32 bits; other categories decode the number but refuse to encode.
void SetConversion(const tAutoSarSignalInfo& signal, SignalCoding& out)
{
    const tAutoSarCompuMethodInfo* method = MethodOf(signal);
    out.decode = DecodeRule::Raw;
    out.encode = EncodeRule::Truncate;
    if (method == nullptr) {
        return;
    }
    if (IsLinearCategory(method->category)) {
        if (!method->compuScales.isEmpty()) {
            const auto& scale = method->compuScales.constFirst();
            out.scale = ScaleOf(scale.factor, scale.offset, scale.denominator);
            out.decode = DecodeRule::Linear;
            out.encode = EncodeRule::Linear;
        }
    } else if (method->category == "TEXTTABLE") {
        out.encode = EncodeRule::TruncateLow32;
    } else {
        out.encode = EncodeRule::Refuse;
    }
}

// The coding of the signal found under `name`. Every AUTOSAR field is unsigned.
SignalCoding CodingOf(const tAutoSarSignalInfo& signal, std::string_view name)
{
    if (signal.isDataSignal == 0 && HasUpdateBitSuffix(name)) {
        return UpdateBitCoding(signal.startPosition);
    }
    SignalCoding coding;
    coding.position = signal.startPosition;
    coding.length = signal.length;
    coding.msbFirst = signal.byteOrder;
    SetConversion(signal, coding);
    return coding;
}

void Enter(SignalIndex& index, uint32_t frame, const tAutoSarSignalInfo& signal)
{
    index.AddSignal(frame, signal.name, IndexedSignal{kDbOk, CodingOf(signal, signal.name)});
}

void IndexFrame(const tAutoSarFrameInfo& frame, uint32_t number, SignalIndex& index)
{
    for (const tAutoSarPDUInfo* pdu : frame.pdus) {
        if (pdu == nullptr) {
            continue;
        }
        for (const tAutoSarSignalInfo* signal : pdu->signals) {
            if (signal == nullptr) {
                continue;
            }
            Enter(index, number, *signal);
            if (signal->updateBitSignal != nullptr) {
                Enter(index, number, *signal->updateBitSignal);
            }
        }
    }
}

}  // namespace

void BuildSignalIndex(const tAutoSarDatabase& db, SignalIndex& index)
{
    index.Clear();
    for (const auto& [name, frame] : db.frames) {
        IndexFrame(frame, index.AddFrame(name), index);
    }
    index.AddSchedule(db.frameNameBySlotCycle);
}

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

unsigned char OFr_AutoSar_decodeSignal(const tFrRxHeader* header, const unsigned char* payload,
                                       const char* signalName, float* value)
{
    if (OpenAutoSarDatabase() == nullptr) {
        return kDbNotOpen;
    }
    return g_autosarSignalIndex.Decode(*header, payload, signalName, value);
}

unsigned char OFr_AutoSar_encodeSignal(const char* signalName, float value,
                                       unsigned char* payload, unsigned char payloadLength)
{
    return ovra::api::Guarded(kDbCallFailed, [&] {
        const tAutoSarDatabase* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tAutoSarSignalInfo* signal = FindRecord(db->signals, signalName);
        if (signal == nullptr) {
            return kDbNameNotFound;
        }
        if (signal->frameName.empty()) {
            return kDbNotApplicable;
        }
        return EncodeField(CodingOf(*signal, signalName), value, payload, payloadLength);
    });
}

}  // extern "C"
