// Reading step: the I-SIGNAL elements, each with the conversion method its data-type policy
// picks. Their places in PDUs and frames come from the two steps after this one.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarNumbers.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

namespace ovra::autosar {

namespace {

constexpr const char* kNetworkMethodRef =
    "NETWORK-REPRESENTATION-PROPS/SW-DATA-DEF-PROPS-VARIANTS/SW-DATA-DEF-PROPS-CONDITIONAL/"
    "COMPU-METHOD-REF";

using MethodChoice = tAutoSarCompuMethodInfo* (*)(tAutoSarDatabase&, const XmlNode&);

// A transformed signal is coded by its transformer, not by a conversion method.
tAutoSarCompuMethodInfo* NoMethod(tAutoSarDatabase&, const XmlNode&)
{
    return nullptr;
}

// The method of the port that a signal mapping gave the signal's system signal; none while the
// system signal has no port.
tAutoSarCompuMethodInfo* MethodOfComSpec(tAutoSarDatabase& db, const XmlNode& signal)
{
    const tAutoSarRPort* port = Referenced(db.systemSignals, signal, "SYSTEM-SIGNAL-REF").port;
    return port != nullptr ? port->compuMethod : nullptr;
}

// The method that the signal's own network representation names; none without that reference.
tAutoSarCompuMethodInfo* MethodOfNetworkRepresentation(tAutoSarDatabase& db,
                                                       const XmlNode& signal)
{
    if (!xml::HasElement(signal, kNetworkMethodRef)) {
        return nullptr;
    }
    return &Referenced(db.compuMethods, signal, kNetworkMethodRef);
}

struct Policy {
    const char* text;  // DATA-TYPE-POLICY, compared exactly
    MethodChoice choose;
};

constexpr Policy kPolicies[] = {
    {"TRANSFORMING-I-SIGNAL", &NoMethod},
    {"NETWORK-REPRESENTATION-FROM-COM-SPEC", &MethodOfComSpec},
};

// Every other policy text, the empty one included.
constexpr MethodChoice kOtherPolicies = &MethodOfNetworkRepresentation;

tAutoSarCompuMethodInfo* ChooseMethod(tAutoSarDatabase& db, const XmlNode& signal)
{
    const std::string policy = TextAt(signal, "DATA-TYPE-POLICY");
    for (const Policy& row : kPolicies) {
        if (policy == row.text) {
            return row.choose(db, signal);
        }
    }
    return kOtherPolicies(db, signal);
}

}  // namespace

uint32_t AutoSarReader::ParseSignals()
{
    const auto lists = SelectKindLists(Root(), PackageForm::SubPackages, {"ELEMENTS/I-SIGNAL"});
    xml::ForEachElement(lists.front(), [this](const XmlNode& element) {
        auto signal = FreshRecord<tAutoSarSignalInfo>();
        if (!ReadNameAndDesc(element, signal.name, signal.desc)) {
            return;
        }
        signal.initValue =
            xml::GetElementDouble(element, "INIT-VALUE/NUMERICAL-VALUE-SPECIFICATION/VALUE", 0.0);
        signal.length = UInt16At(element, "LENGTH");
        signal.compuMethod = ChooseMethod(*database, element);
        database->signals[signal.name] = signal;
    });
    return kLoadOk;
}

}  // namespace ovra::autosar
