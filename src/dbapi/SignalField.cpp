/*
 * Bounds-checks a signal's field against a payload, then reads or writes its raw number through
 * the bit-field codec and converts it with PhysicalValue or RawValue. Both directions run the same
 * CheckField first, so a bad length or a misplaced field is reported before any conversion is
 * tried.
 */
#include "dbapi/SignalField.h"

#include "dbapi/BitFieldCodec.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/SignalConversion.h"

#include <algorithm>

namespace ovra::dbapi {

namespace {

constexpr uint32_t kMaxFieldLength = 64;
constexpr uint32_t kMaxReceivedWords = 127;

// 0 when the field has a usable length and lies within the payload, else its code.
uint8_t CheckField(const SignalCoding& coding, uint32_t payloadBytes)
{
    // 64 is the width of the int64_t that carries the field's raw number.
    if (coding.length == 0 || coding.length > kMaxFieldLength) {
        return kDbNotApplicable;
    }
    // An end equal to payloadBytes passes, so a field may reach the payload's last byte.
    if (FieldEnd(coding.position, coding.length, coding.msbFirst) > payloadBytes) {
        return kDbOutsidePayload;
    }
    return kDbOk;
}

}  // namespace

uint32_t ReceivedPayloadBytes(const tFrRxHeader& header)
{
    // payloadLength counts 16-bit words: 10 words give 20 bytes, and 200 words are capped at 127
    // and give 254 bytes.
    return 2u * std::min<uint32_t>(header.payloadLength, kMaxReceivedWords);
}

uint8_t DecodeField(const SignalCoding& coding, const uint8_t* payload, uint32_t payloadBytes,
                    float* value)
{
    const uint8_t check = CheckField(coding, payloadBytes);
    if (check != kDbOk) {
        return check;
    }
    // Tested after the field checks, so a misplaced field reports 15 even when its conversion is
    // refused.
    if (coding.decode == DecodeRule::Refuse) {
        return kDbNotApplicable;
    }
    // Float bits are read as they stand; only integers are sign-extended.
    const uint8_t isSigned =
        coding.representation == FieldRepresentation::Integer ? coding.isSigned : 0;
    const int64_t raw =
        ExtractRawValue(payload, coding.position, coding.length, coding.msbFirst, isSigned);
    *value = PhysicalValue(coding, raw);
    return kDbOk;
}

uint8_t EncodeField(const SignalCoding& coding, float value, uint8_t* payload,
                    uint32_t payloadBytes)
{
    const uint8_t check = CheckField(coding, payloadBytes);
    if (check != kDbOk) {
        return check;
    }
    int64_t raw = 0;
    // Nothing has been written to the payload yet, so a refused value leaves it unchanged.
    if (!RawValue(coding, value, raw)) {
        return kDbNotApplicable;
    }
    InsertRawValue(payload, coding.position, coding.length, coding.msbFirst, raw);
    return kDbOk;
}

}  // namespace ovra::dbapi
