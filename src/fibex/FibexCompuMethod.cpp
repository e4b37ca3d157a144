/*
 * Reads one COMPU-METHOD into a tCompuMethod. Name and category come first; only LINEAR, IDENTICAL
 * and TEXTTABLE go on to read their unit and scales. The scaled categories also read physical and
 * internal limits. Rational scales keep offset, factor and an optional denominator; text-table
 * scales keep their limits and text.
 */
#include "fibex/FibexCompuMethod.h"

#include "fibex/FibexElements.h"

#include <limits>

namespace ovra::fibex {

namespace {

// Limits that are absent read as the widest float range.
constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

// Elements at `path` below `from`; empty when a step is missing.
XmlNodeList ListAt(const XmlNode& from, const char* path)
{
    XmlNodeList list;
    ElementsAtPath(from, path, list);
    return list;
}

float FloatAt(const XmlNodeList& list, int index)
{
    // An index past the list's end reads 0.0, e.g. a numerator with a single V gives factor 0.
    return index < list.count() ? xml::TextToFloat(list.at(index).Element().text()) : 0.0f;
}

tUnitInfo* UnitOf(const XmlNode& method, std::map<std::string, tUnitInfo>& units)
{
    std::string reference;
    GetAttributeText(method, "ho:UNIT-REF", "ID-REF", reference, true);
    // An unknown reference inserts an empty unit for the unit element with that ID to fill. The
    // pointer stays valid because map nodes never move.
    return &units[reference];
}

void ReadLimits(const XmlNode& method, tCompuMethod& out)
{
    out.physLowerLimit =
        GetElementFloat(method, "ho:PHYS-CONSTRS/ho:SCALE-CONSTR/ho:LOWER-LIMIT", kLowest);
    out.physUpperLimit =
        GetElementFloat(method, "ho:PHYS-CONSTRS/ho:SCALE-CONSTR/ho:UPPER-LIMIT", kHighest);
    out.internalLowerLimit =
        GetElementFloat(method, "ho:INTERNAL-CONSTRS/ho:SCALE-CONSTR/ho:LOWER-LIMIT", kLowest);
    out.internalUpperLimit =
        GetElementFloat(method, "ho:INTERNAL-CONSTRS/ho:SCALE-CONSTR/ho:UPPER-LIMIT", kHighest);
}

// Physical value = factor * raw + offset: the numerator holds offset, then factor.
tCompuScale RationalScale(const XmlNode& element)
{
    tCompuScale scale;
    const XmlNodeList numerator =
        ListAt(element, "ho:COMPU-RATIONAL-COEFFS/ho:COMPU-NUMERATOR/ho:V");
    // E.g. V values 2 and 0.5 give offset 2 and factor 0.5, so raw 10 reads 0.5*10+2 = 7.
    scale.offset = FloatAt(numerator, 0);
    scale.factor = FloatAt(numerator, 1);
    const XmlNodeList denominator =
        ListAt(element, "ho:COMPU-RATIONAL-COEFFS/ho:COMPU-DENOMINATOR/ho:V");
    // The denominator is taken only with exactly one V; otherwise it keeps tCompuScale's default.
    if (denominator.count() == 1) {
        scale.denominator = FloatAt(denominator, 0);
    }
    return scale;
}

// A text-table scale counts only with its text; false drops it.
bool TextTableScale(const XmlNode& element, tCompuScale& scale)
{
    // Integer limits are read even for a scale that is then dropped; the float limits only for
    // kept ones.
    scale.lowerLimit = GetElementUInt(element, "ho:LOWER-LIMIT", 0);
    scale.upperLimit = GetElementUInt(element, "ho:UPPER-LIMIT", 0);
    if (!GetElementText(element, "ho:COMPU-CONST/ho:VT", scale.text, true)) {
        return false;
    }
    scale.lowerLimitFloat = GetElementFloat(element, "ho:LOWER-LIMIT", kLowest);
    scale.upperLimitFloat = GetElementFloat(element, "ho:UPPER-LIMIT", kHighest);
    return true;
}

void ReadScales(const XmlNode& method, bool textTable, tCompuMethod& out)
{
    const XmlNodeList scales =
        ListAt(method, "ho:COMPU-INTERNAL-TO-PHYS/ho:COMPU-SCALES/ho:COMPU-SCALE");
    // This counts every COMPU-SCALE element, including text-table scales dropped for lacking text,
    // so it can exceed the number appended.
    out.compuScaleCount = scales.count();
    for (const XmlNode element : scales) {
        if (!textTable) {
            out.compuScales.append(RationalScale(element));
            continue;
        }
        tCompuScale scale;
        if (TextTableScale(element, scale)) {
            out.compuScales.append(scale);
        }
    }
}

}  // namespace

tCompuMethod ReadCompuMethod(const XmlNode& element, std::map<std::string, tUnitInfo>& units)
{
    tCompuMethod method;
    GetElementText(element, "ho:SHORT-NAME", method.name, true);
    GetElementText(element, "ho:CATEGORY", method.category, true);
    // The category is compared exactly, so case matters.
    const bool scaled = method.category == "LINEAR" || method.category == "IDENTICAL";
    const bool textTable = method.category == "TEXTTABLE";
    if (!scaled && !textTable) {
        // Any other category keeps only its name and category; no unit is inserted.
        return method;
    }
    method.unit = UnitOf(element, units);
    if (scaled) {
        ReadLimits(element, method);
    }
    ReadScales(element, textTable, method);
    return method;
}

}  // namespace ovra::fibex
