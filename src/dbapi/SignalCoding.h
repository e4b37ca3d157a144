#pragma once
// What decoding or encoding one signal needs, whatever kind of database describes it: where its
// field lies, how the field's bits hold a number, and the conversion each direction applies.
// The database functions build one from their records; SignalField applies it to a payload.

#include <cstdint>
#include <string>
#include <string_view>

namespace ovra::dbapi {

/// How the field's bits hold the value.
enum class FieldRepresentation : uint8_t {
    Integer,  // two's complement when `isSigned`, else unsigned
    Float32,  // the bits of an IEEE single-precision number
    Float64,  // the bits of an IEEE double-precision number
};

/// From the field's number to the physical value.
enum class DecodeRule : uint8_t {
    Raw,     // the number itself
    Linear,  // factor × number + offset
    Refuse,  // the conversion cannot be applied
};

/// From the physical value to the field's number. A float field takes the value itself under
/// the two truncating rules, unrounded.
enum class EncodeRule : uint8_t {
    Linear,         // (value − offset) ÷ factor, rounded to the nearest, halves away from zero
    Truncate,       // the value truncated toward zero
    TruncateLow32,  // the value truncated toward zero, its low 32 bits taken as unsigned
    Refuse,         // the conversion cannot be applied
};

/// factor and offset of physical = factor × raw + offset.
struct LinearScale {
    float factor = 1.0f;
    float offset = 0.0f;
};

struct SignalCoding {
    uint32_t position = 0;
    uint32_t length = 0;
    uint8_t msbFirst = 0;
    uint8_t isSigned = 0;
    FieldRepresentation representation = FieldRepresentation::Integer;
    DecodeRule decode = DecodeRule::Raw;
    EncodeRule encode = EncodeRule::Truncate;
    LinearScale scale;
};

/// The scale of the rational form (offset + factor × raw) ÷ denominator. A denominator of 0
/// stands for none.
LinearScale ScaleOf(float factor, float offset, float denominator);

/// Whether a conversion category scales linearly.
bool IsLinearCategory(const std::string& category);

/// Whether `name` is that of an update bit: it ends in "_UB".
bool HasUpdateBitSuffix(std::string_view name);

/// An update bit at `position`: read as 0 or 1, written with the lowest bit of the value
/// truncated toward zero. One bit is the same bit in both numberings.
SignalCoding UpdateBitCoding(uint32_t position);

}  // namespace ovra::dbapi
