// Reading step: the UNIT elements.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"

namespace ovra::autosar {

uint32_t AutoSarReader::ParseUnits()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/UNIT"});
    const QDomNodeList& elements = lists.front();
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        auto unit = FreshRecord<tAutoSarUnitInfo>();
        if (!ReadNameAndDesc(element, unit.name, unit.desc)) {
            return kStepMissingName;
        }
        unit.displayName = TextAt(element, "DISPLAY-NAME");
        database->units[unit.name] = unit;
    }
    return kLoadOk;
}

}  // namespace ovra::autosar
