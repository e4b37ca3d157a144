/*
 * Helpers that fill a SignalCoding from database records: a rational conversion's scale, the
 * linear categories, and an update bit's one-bit coding.
 */
#include "dbapi/SignalCoding.h"

namespace ovra::dbapi {

LinearScale ScaleOf(float factor, float offset, float denominator)
{
    if (denominator == 0.0f) {
        return LinearScale{factor, offset};
    }
    // Both terms are divided by the denominator: factor 3, offset 6 and denominator 2 give 1.5 ×
    // raw + 3.
    return LinearScale{factor / denominator, offset / denominator};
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
