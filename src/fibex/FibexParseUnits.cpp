/*
 * Reads the unit definitions into db.units, keyed by element ID; a file without units passes.
 */
#include "fibex/FibexReader.h"

#include "fibex/FibexElements.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kUnitWithoutName = 2;

}  // namespace

uint32_t FibexReader::ParseUnits()
{
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:PROCESSING-INFORMATION/ho:UNIT-SPEC/ho:UNITS/ho:UNIT",
                        elements)) {
        return 0;
    }
    for (const XmlNode element : elements) {
        tUnitInfo unit;
        if (!GetElementText(element, "ho:SHORT-NAME", unit.name, true)) {
            // The first unit without a name stops the step. Units read before it stay, later ones
            // are never read, and RunSteps ends the load with this code.
            return kUnitWithoutName;
        }
        GetElementText(element, "ho:DESC", unit.desc, true);
        GetElementText(element, "ho:DISPLAY-NAME", unit.displayName, true);
        database->units[ElementId(element)] = unit;
    }
    return 0;
}

}  // namespace ovra::fibex
