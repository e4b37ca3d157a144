// Decoding and encoding FIBEX signals by name.

#include "OvraCommLib.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseState.h"
#include "dbapi/SignalCoding.h"
#include "dbapi/SignalField.h"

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

// The coding of `signal` placed at `position` in that numbering. False for a real signal
// without coding (its reference dangled), which cannot be coded.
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

const tFrameInfo* ScheduledFrame(const tFibexDatabase& db, const tFrRxHeader& header)
{
    const std::string& name = db.frameNameBySlotCycle.At(header.slotId, header.cycle);
    if (name.empty()) {
        return nullptr;
    }
    const auto found = db.framesByName.find(name);
    return found == db.framesByName.end() ? nullptr : found->second;
}

// Finds `name` among the signals and update bits the frame's PDUs place, the first in list
// order winning, and codes it with the placement of the instance that carries it: a signal
// placed in several PDUs keeps only its last placement in its own record.
uint8_t FindInFrame(const tFrameInfo& frame, std::string_view name, SignalCoding& out)
{
    for (const tPDUInstance* pduInstance : frame.pduInstances) {
        if (pduInstance == nullptr || pduInstance->pdu == nullptr) {
            continue;
        }
        for (const tSignalInstance* instance : pduInstance->pdu->signalInstances) {
            if (instance == nullptr) {
                continue;
            }
            const tSignalInfo* signal = instance->signal;
            if (signal != nullptr && signal->name == name) {
                return CodingAt(*signal, instance->bitPosition, instance->isHighLowByteOrder, out)
                           ? kDbOk
                           : kDbNotApplicable;
            }
            const tSignalInfo* updateBit = instance->updateBitSignal;
            if (updateBit != nullptr && updateBit->name == name) {
                return CodingAt(*updateBit, instance->signalUpdateBitPosition, 0, out)
                           ? kDbOk
                           : kDbNotApplicable;
            }
        }
    }
    return kDbNotApplicable;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

unsigned char OFr_Fibex_decodeSignal(const tFrRxHeader* header, const unsigned char* payload,
                                     const char* signalName, float* value)
{
    const tFibexDatabase* db = OpenFibexDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    const tFrameInfo* frame = ScheduledFrame(*db, *header);
    if (frame == nullptr) {
        return kDbFrameNotFound;
    }
    SignalCoding coding;
    const uint8_t found = FindInFrame(*frame, signalName, coding);
    if (found != kDbOk) {
        return found;
    }
    return DecodeField(coding, payload, ReceivedPayloadBytes(*header), value);
}

unsigned char OFr_Fibex_encodeSignal(const char* signalName, float value, unsigned char* payload,
                                     unsigned char payloadLength)
{
    const tFibexDatabase* db = OpenFibexDatabase();
    if (db == nullptr) {
        return kDbNotOpen;
    }
    const auto found = db->signalsByName.find(signalName);
    if (found == db->signalsByName.end() || found->second == nullptr) {
        return kDbNameNotFound;
    }
    const tSignalInfo& signal = *found->second;
    if (signal.txFrame == nullptr && signal.rxFrame == nullptr) {
        return kDbNotApplicable;
    }
    SignalCoding coding;
    if (!CodingAt(signal, signal.bitPosition, signal.isHighLowByteOrder, coding)) {
        return kDbNotApplicable;
    }
    return EncodeField(coding, value, payload, payloadLength);
}

}  // extern "C"
