// Reading step: the sender-receiver-to-signal mappings of the system, which give each mapped
// system signal its port (and so, through the port, its conversion method).

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"

namespace ovra::autosar {

uint32_t AutoSarReader::ParseSignalMappings()
{
    const auto lists = SelectKindLists(Root(), PackageForm::Mappings,
                                       {"ELEMENTS/SYSTEM/MAPPINGS/SYSTEM-MAPPING/DATA-MAPPINGS/"
                                        "SENDER-RECEIVER-TO-SIGNAL-MAPPING"});
    tAutoSarDatabase& db = *database;
    // A later mapping of the same system signal replaces its port.
    xml::ForEachElement(lists.front(), [&db](const XmlNode& mapping) {
        tAutoSarRPort& port = Referenced(db.ports, mapping, "DATA-ELEMENT-IREF/CONTEXT-PORT-REF");
        Referenced(db.systemSignals, mapping, "SYSTEM-SIGNAL-REF").port = &port;
    });
    return kLoadOk;
}

}  // namespace ovra::autosar
