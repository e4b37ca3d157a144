#include "fibex/FibexReader.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kUnitWithoutName = 2;

}  // namespace

uint32_t FibexReader::ParseUnits()
{
    QDomNodeList elements;
    if (ElementsByPath(FibexRoot(), "fx:PROCESSING-INFORMATION/ho:UNIT-SPEC/ho:UNITS/ho:UNIT",
                       elements) != xml::kPathFound) {
        return 0;
    }
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        tUnitInfo unit;
        if (!GetElementText(element, "ho:SHORT-NAME", unit.name, true)) {
            return kUnitWithoutName;
        }
        GetElementText(element, "ho:DESC", unit.desc, true);
        GetElementText(element, "ho:DISPLAY-NAME", unit.displayName, true);
        database->units[element.attribute(QStringLiteral("ID")).toStdString()] = unit;
    }
    return 0;
}

}  // namespace ovra::fibex
