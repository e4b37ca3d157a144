// Reading step: the port prototypes of the software composition, each with the conversion
// method of its COM-SPEC. The signal mappings tie system signals to these ports.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"

namespace ovra::autosar {

namespace {

constexpr const char* kRequiredPorts =
    "ELEMENTS/COMPOSITION-SW-COMPONENT-TYPE/PORTS/R-PORT-PROTOTYPE";
constexpr const char* kProvidedPorts =
    "ELEMENTS/COMPOSITION-SW-COMPONENT-TYPE/PORTS/P-PORT-PROTOTYPE";

constexpr const char* kReceiverMethod =
    "REQUIRED-COM-SPECS/NONQUEUED-RECEIVER-COM-SPEC/NETWORK-REPRESENTATION/"
    "SW-DATA-DEF-PROPS-VARIANTS/SW-DATA-DEF-PROPS-CONDITIONAL/COMPU-METHOD-REF";
constexpr const char* kSenderMethod =
    "PROVIDED-COM-SPECS/NONQUEUED-SENDER-COM-SPEC/NETWORK-REPRESENTATION/"
    "SW-DATA-DEF-PROPS-VARIANTS/SW-DATA-DEF-PROPS-CONDITIONAL/COMPU-METHOD-REF";

// Where a port finds its conversion method reference. A provided port rarely has a receiver
// COM-SPEC; without one it takes its sender COM-SPEC's, so the signals it sends keep their scaling.
const char* MethodReferencePath(const XmlNode& port, bool provided)
{
    return provided && !xml::HasElement(port, kReceiverMethod) ? kSenderMethod : kReceiverMethod;
}

}  // namespace

uint32_t AutoSarReader::ParsePorts()
{
    // R ports when the composition has any, else its P ports: one of the two lists is empty.
    const auto lists =
        SelectKindLists(Root(), PackageForm::Ports, {kRequiredPorts, kProvidedPorts});
    const bool provided = lists.front().isEmpty();
    auto& methods = database->compuMethods;
    const bool read = ReadNamedElements(
        provided ? lists.back() : lists.front(), database->ports,
        [&methods, provided](const XmlNode& element, tAutoSarRPort& port) {
            port.compuMethod =
                &Referenced(methods, element, MethodReferencePath(element, provided));
            return true;
        });
    return read ? kLoadOk : kStepMissingName;
}

}  // namespace ovra::autosar
