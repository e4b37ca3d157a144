#include "fibex/FibexCompuMethod.h"

#include "xml/XmlGetters.h"
#include "xml/XmlPath.h"

#include <QDomNodeList>

#include <limits>
#include <vector>

namespace ovra::fibex {

namespace {

using namespace ovra::xml;

constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

// Elements at `path` below `from`; empty when a step is missing.
QDomNodeList ListAt(const QDomElement& from, const char* path)
{
    QDomNodeList list;
    ElementsByPath(from, QString::fromLatin1(path), list);
    return list;
}

float ValueAt(const std::vector<float>& values, size_t index)
{
    return index < values.size() ? values[index] : 0.0f;
}

tUnitInfo* UnitOf(const QDomElement& method, std::map<std::string, tUnitInfo>& units)
{
    std::string reference;
    GetAttributeText(method, "ho:UNIT-REF", "ID-REF", reference, true);
    return &units[reference];
}

void ReadLimits(const QDomElement& method, tCompuMethod& out)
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
tCompuScale RationalScale(const QDomElement& element)
{
    tCompuScale scale;
    const std::vector<float> numerator =
        FloatsAt(element, "ho:COMPU-RATIONAL-COEFFS/ho:COMPU-NUMERATOR/ho:V");
    scale.offset = ValueAt(numerator, 0);
    scale.factor = ValueAt(numerator, 1);
    const std::vector<float> denominator =
        FloatsAt(element, "ho:COMPU-RATIONAL-COEFFS/ho:COMPU-DENOMINATOR/ho:V");
    if (denominator.size() == 1) {
        scale.denominator = denominator.front();
    }
    return scale;
}

// A text-table scale counts only with its text; false drops it.
bool TextTableScale(const QDomElement& element, tCompuScale& scale)
{
    scale.lowerLimit = GetElementUInt(element, "ho:LOWER-LIMIT", 0);
    scale.upperLimit = GetElementUInt(element, "ho:UPPER-LIMIT", 0);
    if (!GetElementText(element, "ho:COMPU-CONST/ho:VT", scale.text, true)) {
        return false;
    }
    scale.lowerLimitFloat = GetElementFloat(element, "ho:LOWER-LIMIT", kLowest);
    scale.upperLimitFloat = GetElementFloat(element, "ho:UPPER-LIMIT", kHighest);
    return true;
}

void ReadScales(const QDomElement& method, bool textTable, tCompuMethod& out)
{
    const QDomNodeList scales =
        ListAt(method, "ho:COMPU-INTERNAL-TO-PHYS/ho:COMPU-SCALES/ho:COMPU-SCALE");
    out.compuScaleCount = scales.count();
    for (int i = 0; i < scales.count(); ++i) {
        const QDomElement element = scales.item(i).toElement();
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

tCompuMethod ReadCompuMethod(const QDomElement& element, std::map<std::string, tUnitInfo>& units)
{
    tCompuMethod method;
    GetElementText(element, "ho:SHORT-NAME", method.name, true);
    GetElementText(element, "ho:CATEGORY", method.category, true);
    const bool scaled = method.category == "LINEAR" || method.category == "IDENTICAL";
    const bool textTable = method.category == "TEXTTABLE";
    if (!scaled && !textTable) {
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
