// Reading step: the COMPU-METHOD elements, each with its unit and its scales of rational
// coefficients.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

#include <map>
#include <string>
#include <vector>

namespace ovra::autosar {

namespace {

constexpr const char* kScalesPath = "COMPU-INTERNAL-TO-PHYS/COMPU-SCALES/COMPU-SCALE";

// physical = (offset + factor * raw) / denominator. Only the complete forms count: a numerator
// of exactly two values (offset, factor) and a denominator of exactly one; any other count
// leaves that side as the identity.
void ReadCoefficients(const XmlNode& element, tAutoSarCompuScale& scale)
{
    const std::vector<float> numerator =
        xml::FloatsAt(element, "COMPU-RATIONAL-COEFFS/COMPU-NUMERATOR/V");
    const bool complete = numerator.size() == 2;
    scale.offset = complete ? numerator[0] : 0.0f;
    scale.factor = complete ? numerator[1] : 1.0f;
    const std::vector<float> denominator =
        xml::FloatsAt(element, "COMPU-RATIONAL-COEFFS/COMPU-DENOMINATOR/V");
    scale.denominator = denominator.size() == 1 ? denominator.front() : 1.0f;
}

tAutoSarCompuScale ReadScale(const XmlNode& element)
{
    auto scale = FreshRecord<tAutoSarCompuScale>();
    ReadCoefficients(element, scale);
    scale.lowerLimit = xml::GetElementUInt(element, "LOWER-LIMIT", 0);
    scale.upperLimit = xml::GetElementUInt(element, "UPPER-LIMIT", 0);
    scale.text = TextAt(element, "COMPU-CONST/VT");
    return scale;
}

// The method's own children; false without CATEGORY. The unit is resolved by insert-on-lookup,
// so a method without UNIT-REF points at the unit under the empty name.
bool ReadMethod(const XmlNode& element, std::map<std::string, tAutoSarUnitInfo>& units,
                tAutoSarCompuMethodInfo& method)
{
    if (!xml::GetElementText(element, "CATEGORY", method.category, true)) {
        return false;
    }
    method.unit = &Referenced(units, element, "UNIT-REF");
    XmlNodeList scales;
    xml::ElementsAtPath(element, kScalesPath, scales);
    method.compuScaleCount = scales.count();
    xml::ForEachElement(scales, [&method](const XmlNode& scale) {
        method.compuScales.append(ReadScale(scale));
    });
    return true;
}

}  // namespace

uint32_t AutoSarReader::ParseCompuMethods()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/COMPU-METHOD"});
    auto& units = database->units;
    const bool read = ReadNamedElements(
        lists.front(), database->compuMethods,
        [&units](const XmlNode& element, tAutoSarCompuMethodInfo& method) {
            return ReadMethod(element, units, method);
        });
    return read ? kLoadOk : kStepMissingName;
}

}  // namespace ovra::autosar
