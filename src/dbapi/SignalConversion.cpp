// Built without contracting multiply and add: the scaled value is the product rounded to single
// precision, then the sum rounded again.

#include "dbapi/SignalConversion.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace ovra::dbapi {

namespace {

// The memcpy of a field's bits into a float or double reads them as IEEE numbers only on a
// platform whose types have that layout.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "float fields carry IEEE bits");

constexpr float kInt64Limit = 9223372036854775808.0f;  // 2^63

bool IsWhole(float number)
{
    return std::fmod(static_cast<double>(number), 1.0) == 0.0;
}

// `whole` (already without fraction) as a signed 64-bit number; false outside that range or
// for a value that is not a number.
bool ToInt64(float whole, int64_t& raw)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. −2^63 is accepted and 2^63 refused, matching the ends of int64_t.
    if (!(whole >= -kInt64Limit && whole < kInt64Limit)) {
        return false;
    }
    raw = static_cast<int64_t>(whole);
    return true;
}

float IntegerPhysical(const SignalCoding& coding, int64_t raw)
{
    // For an unsigned field the raw bits are first read as uint64_t, so a 64-bit field with its
    // top bit set reads as a large positive number: raw −1 gives about 1.8447e19, not −1.
    const float number = coding.isSigned != 0 ? static_cast<float>(raw)
                                              : static_cast<float>(static_cast<uint64_t>(raw));
    if (coding.decode != DecodeRule::Linear) {
        return number;
    }
    const LinearScale& scale = coding.scale;
    const float scaled = number * scale.factor + scale.offset;
    // Whole coefficients give a whole value: the rounding error of a large product is cut off.
    return IsWhole(scale.factor) && IsWhole(scale.offset) ? std::trunc(scaled) : scaled;
}

float Float32Physical(const SignalCoding& coding, int64_t raw)
{
    // Only the low 32 bits carry the float; DecodeField reads float fields unsigned, so there are
    // no sign-extended upper bits here in any case.
    const uint32_t bits = static_cast<uint32_t>(static_cast<uint64_t>(raw) & 0xFFFFFFFFu);
    float number = 0.0f;
    std::memcpy(&number, &bits, sizeof number);
    if (coding.decode != DecodeRule::Linear) {
        return number;
    }
    return number * coding.scale.factor + coding.scale.offset;
}

float Float64Physical(const SignalCoding& coding, int64_t raw)
{
    const uint64_t bits = static_cast<uint64_t>(raw);
    double number = 0.0;
    std::memcpy(&number, &bits, sizeof number);
    if (coding.decode == DecodeRule::Linear) {
        // For a double field the scaling is done in double precision, and precision is lost only
        // when the result is narrowed to float.
        number = number * static_cast<double>(coding.scale.factor) +
                 static_cast<double>(coding.scale.offset);
    }
    return static_cast<float>(number);
}

bool IntegerRaw(const SignalCoding& coding, float value, int64_t& raw)
{
    switch (coding.encode) {
    case EncodeRule::Linear:
        // std::round takes halves away from zero: with factor 1 and offset 0, 7.5 gives 8 and −2.5
        // gives −3. A factor of 0 makes the quotient infinite or NaN, which ToInt64 refuses.
        return ToInt64(std::round((value - coding.scale.offset) / coding.scale.factor), raw);
    case EncodeRule::Truncate:
        return ToInt64(std::trunc(value), raw);
    case EncodeRule::TruncateLow32:
        if (!ToInt64(std::trunc(value), raw)) {
            return false;
        }
        // The masking keeps the low 32 bits: a value of −1 becomes raw 4294967295.
        raw = static_cast<int64_t>(static_cast<uint64_t>(raw) & 0xFFFFFFFFu);
        return true;
    case EncodeRule::Refuse:
        break;
    }
    return false;
}

bool Float32Raw(const SignalCoding& coding, float value, int64_t& raw)
{
    const float number = coding.encode == EncodeRule::Linear
                             ? (value - coding.scale.offset) / coding.scale.factor
                             : value;
    // This refuses NaN and infinity, among them the quotient of a zero factor under the Linear
    // rule.
    if (!std::isfinite(number)) {
        return false;
    }
    uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    raw = static_cast<int64_t>(bits);
    return true;
}

bool Float64Raw(const SignalCoding& coding, float value, int64_t& raw)
{
    // The float value is widened first, so the offset subtraction and the division by the factor
    // are done in double.
    double number = static_cast<double>(value);
    if (coding.encode == EncodeRule::Linear) {
        number = (number - static_cast<double>(coding.scale.offset)) /
                 static_cast<double>(coding.scale.factor);
    }
    if (!std::isfinite(number)) {
        return false;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    raw = static_cast<int64_t>(bits);
    return true;
}

}  // namespace

float PhysicalValue(const SignalCoding& coding, int64_t raw)
{
    // Integer, and any value outside the three named representations, reaches IntegerPhysical
    // after the switch.
    switch (coding.representation) {
    case FieldRepresentation::Float32:
        return Float32Physical(coding, raw);
    case FieldRepresentation::Float64:
        return Float64Physical(coding, raw);
    case FieldRepresentation::Integer:
        break;
    }
    return IntegerPhysical(coding, raw);
}

bool RawValue(const SignalCoding& coding, float value, int64_t& raw)
{
    // Checked before the representation, so a float field refuses under Refuse even though
    // Float32Raw and Float64Raw never look at that rule.
    if (coding.encode == EncodeRule::Refuse) {
        return false;
    }
    switch (coding.representation) {
    case FieldRepresentation::Float32:
        return Float32Raw(coding, value, raw);
    case FieldRepresentation::Float64:
        return Float64Raw(coding, value, raw);
    case FieldRepresentation::Integer:
        break;
    }
    return IntegerRaw(coding, value, raw);
}

}  // namespace ovra::dbapi
