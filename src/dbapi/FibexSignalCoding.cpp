// Decoding and encoding FIBEX signals by name.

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

using fibex::tCodingInfo;
using fibex::tCompuMethod;
using fibex::tFibexDatabase;
using fibex::tFrameInfo;
using fibex::tPDUInstance;
using fibex::tSignalInfo;
using fibex::tSignalInstance;

constexpr uint16_t kFloat32Code = 10;
constexpr uint16_t kFloat64Code = 11;

// An update-bit pseudo-signal has no coding of its own.
bool IsUpdateBitSignal(const tSignalInfo& signal)
{
    return signal.coding == nullptr && HasUpdateBitSuffix(signal.name);
}

FieldRepresentation RepresentationOf(const tCodingInfo& coding)
{
    if (coding.typeCode == kFloat32Code && coding.bitLength == 32) {
        return FieldRepresentation::Float32;
    }
    if (coding.typeCode == kFloat64Code && coding.bitLength == 64) {
        return FieldRepresentation::Float64;
    }
    return FieldRepresentation::Integer;
}

// The first conversion method decides: a linear one needs a scale in both directions; any
// other, or none, carries the number itself and writes the value's low 32 bits.
void SetConversion(const tCodingInfo& coding, SignalCoding& out)
{
    const tCompuMethod* method =
        coding.compuMethods.isEmpty() ? nullptr : &coding.compuMethods.constFirst();
    if (method == nullptr || !IsLinearCategory(method->category)) {
        out.decode = DecodeRule::Raw;
        out.encode = EncodeRule::TruncateLow32;
    } else if (method->compuScales.isEmpty()) {
        out.decode = DecodeRule::Refuse;
        out.encode = EncodeRule::Refuse;
    } else {
        const auto& scale = method->compuScales.constFirst();
        out.scale = ScaleOf(scale.factor, scale.offset, scale.denominator);
        out.decode = DecodeRule::Linear;
        out.encode = EncodeRule::Linear;
    }
}

// The coding of `signal` placed at `position` in that numbering. False for a signal without
// coding that is no update bit: the nameless record that a dangling signal reference leaves.
bool CodingAt(const tSignalInfo& signal, uint32_t position, uint8_t msbFirst, SignalCoding& out)
{
    if (IsUpdateBitSignal(signal)) {
        out = UpdateBitCoding(position);
        return true;
    }
    if (signal.coding == nullptr) {
        return false;
    }
    const tCodingInfo& coding = *signal.coding;
    out.position = position;
    out.length = coding.bitLength;
    out.msbFirst = msbFirst;
    out.isSigned = coding.isSigned;
    out.representation = RepresentationOf(coding);
    SetConversion(coding, out);
    return true;
}

// Enters the signal found under its name with the placement of the instance that carries it:
// a signal placed in several PDUs keeps only its last placement in its own record.
void Enter(SignalIndex& index, uint32_t frame, const tSignalInfo& signal, uint32_t position,
           uint8_t msbFirst)
{
    IndexedSignal indexed;
    if (!CodingAt(signal, position, msbFirst, indexed.coding)) {
        indexed.status = kDbNotApplicable;
    }
    index.AddSignal(frame, signal.name, indexed);
}

void IndexFrame(const tFrameInfo& frame, uint32_t number, SignalIndex& index)
{
    for (const tPDUInstance* pduInstance : frame.pduInstances) {
        if (pduInstance == nullptr || pduInstance->pdu == nullptr) {
            continue;
        }
        for (const tSignalInstance* instance : pduInstance->pdu->signalInstances) {
            if (instance == nullptr) {
                continue;
            }
            if (instance->signal != nullptr) {
                Enter(index, number, *instance->signal, instance->bitPosition,
                      instance->isHighLowByteOrder);
            }
            if (instance->updateBitSignal != nullptr) {
                Enter(index, number, *instance->updateBitSignal,
                      instance->signalUpdateBitPosition, 0);
            }
        }
    }
}

}  // namespace

void BuildSignalIndex(const tFibexDatabase& db, SignalIndex& index)
{
    index.Clear();
    for (const auto& [name, frame] : db.framesByName) {
        if (frame != nullptr) {
            IndexFrame(*frame, index.AddFrame(name), index);
        }
    }
    index.AddSchedule(db.frameNameBySlotCycle);
}

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

unsigned char OFr_Fibex_decodeSignal(const tFrRxHeader* header, const unsigned char* payload,
                                     const char* signalName, float* value)
{
    if (OpenFibexDatabase() == nullptr) {
        return kDbNotOpen;
    }
    return g_fibexSignalIndex.Decode(*header, payload, signalName, value);
}

unsigned char OFr_Fibex_encodeSignal(const char* signalName, float value, unsigned char* payload,
                                     unsigned char payloadLength)
{
    return ovra::api::Guarded(kDbCallFailed, [&] {
        const tFibexDatabase* db = OpenFibexDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        const tSignalInfo* signal = FindRecord(db->signalsByName, signalName);
        if (signal == nullptr) {
            return kDbNameNotFound;
        }
        if (signal->txFrame == nullptr && signal->rxFrame == nullptr) {
            return kDbNotApplicable;
        }
        SignalCoding coding;
        if (!CodingAt(*signal, signal->bitPosition, signal->isHighLowByteOrder, coding)) {
            return kDbNotApplicable;
        }
        return EncodeField(coding, value, payload, payloadLength);
    });
}

}  // extern "C"
