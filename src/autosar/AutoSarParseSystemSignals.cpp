// Reading step: the SYSTEM-SIGNAL elements. Their ports come from the signal mappings.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"

namespace ovra::autosar {

uint32_t AutoSarReader::ParseSystemSignals()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Plain, {"ELEMENTS/SYSTEM-SIGNAL"});
    return ReadNamedElements(lists.front(), database->systemSignals) ? kLoadOk
                                                                     : kStepMissingName;
}

}  // namespace ovra::autosar
