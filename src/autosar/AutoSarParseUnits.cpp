// Reading step: the UNIT elements.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"

namespace ovra::autosar {

// Runs first because compu methods look their units up by name in the map this step fills.
uint32_t AutoSarReader::ParseUnits()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/UNIT"});
    const bool read = ReadNamedElements(
        lists.front(), database->units, [](const XmlNode& element, tAutoSarUnitInfo& unit) {
            unit.displayName = TextAt(element, "DISPLAY-NAME");
            // Always true, so only the name check in ReadNamedElements can fail this step.
            return true;
        });
    return read ? kLoadOk : kStepMissingName;
}

}  // namespace ovra::autosar
