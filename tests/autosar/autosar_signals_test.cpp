// I-SIGNALs: the conversion method each data-type policy picks, and the numbers an I-SIGNAL
// carries. Every signal here rides in a framed PDU, so the frame step keeps it.

#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/ArxmlFragments.h"

#include <gtest/gtest.h>

#include <string>

using namespace ovra::autosar;
using namespace ovra::test;
using namespace ovra::test::arxml;

namespace {

const std::string kMethodRefPath =
    "<NETWORK-REPRESENTATION-PROPS><SW-DATA-DEF-PROPS-VARIANTS><SW-DATA-DEF-PROPS-CONDITIONAL>"
    "<COMPU-METHOD-REF>/Defs/Methods/@</COMPU-METHOD-REF></SW-DATA-DEF-PROPS-CONDITIONAL>"
    "</SW-DATA-DEF-PROPS-VARIANTS></NETWORK-REPRESENTATION-PROPS>";

// The I-SIGNAL's own network representation naming conversion method `method`.
std::string MethodRef(const std::string& method)
{
    std::string xml = kMethodRefPath;
    return xml.replace(xml.find('@'), 1, method);
}

std::string Policy(const std::string& policy)
{
    return Tag("DATA-TYPE-POLICY", policy);
}

std::string SystemSignalRef(const std::string& systemSignal)
{
    return Tag("SYSTEM-SIGNAL-REF", "/Defs/SystemSignals/" + systemSignal);
}

// Conversion methods Own and Port; a composition port "Rx" whose receiver COM-SPEC names Port;
// system signals Mapped (mapped to Rx) and Unmapped.
std::vector<std::string> Definitions()
{
    const std::string methods =
        "<COMPU-METHOD><SHORT-NAME>Own</SHORT-NAME><CATEGORY>LINEAR</CATEGORY></COMPU-METHOD>"
        "<COMPU-METHOD><SHORT-NAME>Port</SHORT-NAME><CATEGORY>TEXTTABLE</CATEGORY>"
        "</COMPU-METHOD>\n";
    const std::string composition =
        "<COMPOSITION-SW-COMPONENT-TYPE><SHORT-NAME>Comp</SHORT-NAME><PORTS><R-PORT-PROTOTYPE>"
        "<SHORT-NAME>Rx</SHORT-NAME><REQUIRED-COM-SPECS><NONQUEUED-RECEIVER-COM-SPEC>"
        "<NETWORK-REPRESENTATION><SW-DATA-DEF-PROPS-VARIANTS><SW-DATA-DEF-PROPS-CONDITIONAL>"
        "<COMPU-METHOD-REF>/Defs/Methods/Port</COMPU-METHOD-REF>"
        "</SW-DATA-DEF-PROPS-CONDITIONAL></SW-DATA-DEF-PROPS-VARIANTS></NETWORK-REPRESENTATION>"
        "</NONQUEUED-RECEIVER-COM-SPEC></REQUIRED-COM-SPECS></R-PORT-PROTOTYPE></PORTS>"
        "</COMPOSITION-SW-COMPONENT-TYPE>\n";
    const std::string systemSignals =
        "<SYSTEM-SIGNAL><SHORT-NAME>Mapped</SHORT-NAME></SYSTEM-SIGNAL>"
        "<SYSTEM-SIGNAL><SHORT-NAME>Unmapped</SHORT-NAME></SYSTEM-SIGNAL>\n";
    const std::string system =
        "<SYSTEM><SHORT-NAME>Sys</SHORT-NAME><MAPPINGS><SYSTEM-MAPPING><SHORT-NAME>Map"
        "</SHORT-NAME><DATA-MAPPINGS><SENDER-RECEIVER-TO-SIGNAL-MAPPING><DATA-ELEMENT-IREF>"
        "<CONTEXT-PORT-REF>/Defs/Comp/Rx</CONTEXT-PORT-REF></DATA-ELEMENT-IREF>"
        "<SYSTEM-SIGNAL-REF>/Defs/SystemSignals/Mapped</SYSTEM-SIGNAL-REF>"
        "</SENDER-RECEIVER-TO-SIGNAL-MAPPING></DATA-MAPPINGS></SYSTEM-MAPPING></MAPPINGS>"
        "</SYSTEM>\n";
    return {ArxmlPackage("Methods", methods), ArxmlPackage("Comp", composition),
            ArxmlPackage("SystemSignals", systemSignals),
            ArxmlPackage("Top", "", {ArxmlPackage("System", system)})};
}

}  // namespace

// Only the exact policy texts TRANSFORMING-I-SIGNAL and NETWORK-REPRESENTATION-FROM-COM-SPEC
// have their own rule; every other text, none included, takes the signal's own reference. Rows
// run in file order, so nothing may carry over from the signal before.
TEST(AutoSarSignals, DataTypePolicyPicksTheConversionMethod)
{
    const struct {
        const char* name;
        std::string body;
        const char* method;  // key in compuMethods; nullptr for none
    } cases[] = {
        {"Transformed", Policy("TRANSFORMING-I-SIGNAL") + MethodRef("Own"), nullptr},
        {"ComSpec", Policy("NETWORK-REPRESENTATION-FROM-COM-SPEC") + SystemSignalRef("Mapped") +
                        MethodRef("Own"),
         "Port"},
        {"ComSpecUnmapped",
         Policy("NETWORK-REPRESENTATION-FROM-COM-SPEC") + SystemSignalRef("Unmapped"), nullptr},
        {"ComSpecUnknown",
         Policy("NETWORK-REPRESENTATION-FROM-COM-SPEC") + SystemSignalRef("Unknown"), nullptr},
        {"ComSpecNoRef", Policy("NETWORK-REPRESENTATION-FROM-COM-SPEC") + MethodRef("Own"),
         nullptr},
        {"Legacy", Policy("LEGACY") + MethodRef("Own"), "Own"},
        {"NoPolicy", MethodRef("Own"), "Own"},
        {"NoPolicyNoRef", "", nullptr},
        {"LowerCase", Policy("transforming-i-signal") + MethodRef("Own"), "Own"},
        {"Dangling", MethodRef("Undeclared"), "Undeclared"},
    };
    std::string signals;
    std::vector<std::string> names;
    for (const auto& c : cases) {
        signals += ISignal(c.name, c.body);
        names.push_back(c.name);
    }
    std::vector<std::string> packages = Definitions();
    packages.push_back(CarriedNetwork(signals, names));
    const LoadedAutoSar loaded = LoadArxml(ArxmlDocument(kSchema42, packages));
    ASSERT_EQ(loaded.code, 0u);
    tAutoSarDatabase& db = loaded.db();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tAutoSarSignalInfo& signal = db.signals.at(c.name);
        EXPECT_EQ(signal.compuMethod, c.method ? &db.compuMethods.at(c.method) : nullptr);
    }
    // Names that nothing defines come into their maps empty.
    EXPECT_EQ(db.compuMethods.at("Undeclared").category, "");
    EXPECT_EQ(db.systemSignals.at("Unknown").port, nullptr);
}

// LENGTH keeps its low 16 bits and INIT-VALUE is read in single precision; a repeated name
// replaces the earlier signal's contents, and an I-SIGNAL without SHORT-NAME is passed over.
TEST(AutoSarSignals, NumbersAndRepeatedNames)
{
    const std::string init =
        "<INIT-VALUE><NUMERICAL-VALUE-SPECIFICATION><VALUE>0.1</VALUE>"
        "</NUMERICAL-VALUE-SPECIFICATION></INIT-VALUE>";
    const std::string signals =
        ISignal("Long", Tag("DESC", Tag("L-2", " Long one ")) + Tag("LENGTH", "70000") + init) +
        ISignal("Twice", Tag("LENGTH", "8")) + ISignal("", Tag("LENGTH", "3")) +
        ISignal("Twice", Tag("LENGTH", "12") + MethodRef("Own"));
    const LoadedAutoSar loaded =
        LoadArxml(ArxmlDocument(kSchema42, {CarriedNetwork(signals, {"Long", "Twice"})}));
    ASSERT_EQ(loaded.code, 0u);
    const tAutoSarDatabase& db = loaded.db();
    const tAutoSarSignalInfo& longOne = db.signals.at("Long");
    EXPECT_EQ(longOne.length, 4464);
    EXPECT_EQ(longOne.initValue, 0.10000000149011612);
    EXPECT_EQ(longOne.desc, "Long one");
    EXPECT_EQ(longOne.isDataSignal, 1);
    EXPECT_EQ(longOne.compuMethod, nullptr);
    const tAutoSarSignalInfo& twice = db.signals.at("Twice");
    EXPECT_EQ(twice.length, 12);
    EXPECT_EQ(twice.compuMethod, &db.compuMethods.at("Own"));
    EXPECT_EQ(db.signals.size(), 2u);
}
