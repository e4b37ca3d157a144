#include "dbapi/SignalCoding.h"

#include <cmath>

namespace ovra::dbapi {

namespace {

bool IsWhole(float number)
{
    return std::fmod(static_cast<double>(number), 1.0) == 0.0;
}

}  // namespace

LinearScale ScaleOf(float factor, float offset, float denominator)
{
    LinearScale scale{factor, offset, true};
    if (denominator != 0.0f) {
        scale.factor = factor / denominator;
        scale.offset = offset / denominator;
    }
    scale.whole = IsWhole(scale.factor) && IsWhole(scale.offset);
    return scale;
}

bool IsLinearCategory(const std::string& category)
{
    return category == "LINEAR" || category == "IDENTICAL";
}

bool HasUpdateBitSuffix(std::string_view name)
{
    constexpr std::string_view kSuffix = "_UB";
    return name.size() >= kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix;
}

SignalCoding UpdateBitCoding(uint32_t position)
{
    SignalCoding coding;
    coding.position = position;
    coding.length = 1;
    return coding;
}

}  // namespace ovra::dbapi
