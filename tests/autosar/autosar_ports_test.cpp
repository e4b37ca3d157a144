#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarReader.h"
#include "support/ArxmlFixture.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra::autosar;
using namespace ovra::test;

namespace {

const std::string kMethods =
    "<COMPU-METHOD><SHORT-NAME>M1</SHORT-NAME><CATEGORY>LINEAR</CATEGORY></COMPU-METHOD>"
    "<COMPU-METHOD><SHORT-NAME>M2</SHORT-NAME><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>\n";

// A COM-SPEC whose network representation names the conversion method `method`.
std::string ComSpec(const char* comSpecs, const char* comSpec, const char* method)
{
    if (method == nullptr) {
        return "";
    }
    return std::string("<") + comSpecs + "><" + comSpec +
           "><NETWORK-REPRESENTATION><SW-DATA-DEF-PROPS-VARIANTS><SW-DATA-DEF-PROPS-CONDITIONAL>"
           "<COMPU-METHOD-REF DEST=\"COMPU-METHOD\">/Pkg/Methods/" + method +
           "</COMPU-METHOD-REF></SW-DATA-DEF-PROPS-CONDITIONAL></SW-DATA-DEF-PROPS-VARIANTS>"
           "</NETWORK-REPRESENTATION></" + comSpec + "></" + comSpecs + ">";
}

// A port prototype of kind `tag` with optional receiver and sender conversion methods.
std::string Port(const char* tag, const std::string& name, const char* receiver = nullptr,
                 const char* sender = nullptr)
{
    return std::string("<") + tag + "><SHORT-NAME>" + name + "</SHORT-NAME>" +
           ComSpec("REQUIRED-COM-SPECS", "NONQUEUED-RECEIVER-COM-SPEC", receiver) +
           ComSpec("PROVIDED-COM-SPECS", "NONQUEUED-SENDER-COM-SPEC", sender) + "</" + tag +
           ">\n";
}

std::string Composition(const std::string& ports)
{
    return "<COMPOSITION-SW-COMPONENT-TYPE><SHORT-NAME>Comp</SHORT-NAME><PORTS>" + ports +
           "</PORTS></COMPOSITION-SW-COMPONENT-TYPE>\n";
}

std::string SystemSignal(const std::string& name)
{
    return "<SYSTEM-SIGNAL><SHORT-NAME>" + name + "</SHORT-NAME></SYSTEM-SIGNAL>\n";
}

// A mapping of system signal `signal` to port `port`; nullptr leaves that reference out.
std::string Mapping(const char* port, const char* signal)
{
    std::string xml = "<SENDER-RECEIVER-TO-SIGNAL-MAPPING>";
    if (port != nullptr) {
        xml += std::string("<DATA-ELEMENT-IREF><CONTEXT-PORT-REF DEST=\"R-PORT-PROTOTYPE\">"
                           "/Pkg/Comp/") + port + "</CONTEXT-PORT-REF></DATA-ELEMENT-IREF>";
    }
    if (signal != nullptr) {
        xml += std::string("<SYSTEM-SIGNAL-REF DEST=\"SYSTEM-SIGNAL\">/Pkg/Signals/") + signal +
               "</SYSTEM-SIGNAL-REF>";
    }
    return xml + "</SENDER-RECEIVER-TO-SIGNAL-MAPPING>\n";
}

// A file with the conversion methods M1 and M2, the composition's `ports`, the system
// `signals` and, in a nested package, the system's `mappings`.
LoadedAutoSar LoadPorts(const std::string& ports, const std::string& signals = "",
                        const std::string& mappings = "")
{
    const std::string system =
        "<SYSTEM><SHORT-NAME>Sys</SHORT-NAME><MAPPINGS><SYSTEM-MAPPING><SHORT-NAME>Map"
        "</SHORT-NAME><DATA-MAPPINGS>" + mappings +
        "</DATA-MAPPINGS></SYSTEM-MAPPING></MAPPINGS></SYSTEM>";
    return LoadArxml(ArxmlDocument(
        kSchema42, {ArxmlPackage("Methods", kMethods), ArxmlPackage("Comp", Composition(ports)),
                    ArxmlPackage("Signals", signals),
                    ArxmlPackage("Top", "", {ArxmlPackage("System", system)})}));
}

}  // namespace

// R ports read only the receiver COM-SPEC. P ports read it too and, without it, the sender
// COM-SPEC; with neither a port takes the empty-named method. Nothing carries over from the port
// read before.
TEST(AutoSarPorts, ConversionMethodComesFromTheComSpecOfThePortsKind)
{
    const struct {
        const char* tag;
        const char* name;
        const char* receiver;
        const char* sender;
        const char* method;
    } cases[] = {
        {"R-PORT-PROTOTYPE", "r1", "M1", nullptr, "M1"},
        {"R-PORT-PROTOTYPE", "r2", nullptr, "M2", ""},
        {"R-PORT-PROTOTYPE", "r3", "M2", "M1", "M2"},
        {"R-PORT-PROTOTYPE", "r4", nullptr, nullptr, ""},
        {"P-PORT-PROTOTYPE", "p1", "M1", "M2", "M1"},
        {"P-PORT-PROTOTYPE", "p2", nullptr, "M2", "M2"},
        {"P-PORT-PROTOTYPE", "p3", nullptr, nullptr, ""},
        {"P-PORT-PROTOTYPE", "p4", "Ghost", nullptr, "Ghost"},
    };
    for (const char* kind : {"R-PORT-PROTOTYPE", "P-PORT-PROTOTYPE"}) {
        std::string ports;
        for (const auto& c : cases) {
            if (std::string(c.tag) == kind) {
                ports += Port(c.tag, c.name, c.receiver, c.sender);
            }
        }
        const LoadedAutoSar loaded = LoadPorts(ports);
        ASSERT_EQ(loaded.code, 0u) << kind;
        auto& db = loaded.db();
        EXPECT_EQ(db.ports.size(), 4u) << kind;
        for (const auto& c : cases) {
            if (std::string(c.tag) == kind) {
                EXPECT_EQ(db.ports.at(c.name).compuMethod, &db.compuMethods.at(c.method))
                    << c.name;
            }
        }
    }
}

// A PORTS with both kinds yields only the R ports; a mapping that names one of its P ports
// creates an empty port, so the system signal gets a port without conversion method.
TEST(AutoSarPorts, PPortsBesideRPortsAreNotRead)
{
    const LoadedAutoSar loaded =
        LoadPorts(Port("P-PORT-PROTOTYPE", "Out", nullptr, "M2") +
                      Port("R-PORT-PROTOTYPE", "In", "M1"),
                  SystemSignal("Sent") + SystemSignal("Received"),
                  Mapping("Out", "Sent") + Mapping("In", "Received"));
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();
    EXPECT_EQ(db.ports.at("In").compuMethod, &db.compuMethods.at("M1"));
    const tAutoSarRPort& out = db.ports.at("Out");
    EXPECT_EQ(out.name, "");
    EXPECT_EQ(out.compuMethod, nullptr);
    EXPECT_EQ(db.systemSignals.at("Sent").port, &out);
    EXPECT_EQ(db.systemSignals.at("Received").port, &db.ports.at("In"));
}

// The last mapping of a system signal wins; a missing reference resolves to the record under
// the empty name, never to the previous mapping's; a name no element defines gets an empty
// record; a signal no mapping names keeps no port.
TEST(AutoSarSignalMappings, EachMappingSetsItsSystemSignalsPort)
{
    const LoadedAutoSar loaded =
        LoadPorts(Port("R-PORT-PROTOTYPE", "A", "M1") + Port("R-PORT-PROTOTYPE", "B", "M2"),
                  SystemSignal("Twice") + SystemSignal("Unmapped"),
                  Mapping("A", "Twice") + Mapping("B", "Twice") + Mapping("A", nullptr) +
                      Mapping(nullptr, "Twice") + Mapping("B", "Ghost"));
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();
    EXPECT_EQ(db.systemSignals.at("").port, &db.ports.at("A"));
    EXPECT_EQ(db.systemSignals.at("Twice").port, &db.ports.at(""));  // the last mapping
    EXPECT_EQ(db.ports.at("").compuMethod, nullptr);
    EXPECT_EQ(db.systemSignals.at("Ghost").port, &db.ports.at("B"));
    EXPECT_EQ(db.systemSignals.at("Ghost").name, "");
    EXPECT_EQ(db.systemSignals.at("Unmapped").port, nullptr);
    EXPECT_EQ(db.systemSignals.size(), 4u);
}

// A port or system signal without SHORT-NAME ends the load with 2; what was read before stays
// and the later steps do not run.
TEST(AutoSarPorts, NamelessPortOrSystemSignalEndsTheLoadWith2)
{
    const std::string port = Port("R-PORT-PROTOTYPE", "A", "M1");
    const std::string nameless = "<R-PORT-PROTOTYPE><DESC><L-2>x</L-2></DESC></R-PORT-PROTOTYPE>";
    {
        const LoadedAutoSar loaded = LoadPorts(port + nameless, SystemSignal("S"));
        EXPECT_EQ(loaded.code, AutoSarReader::kStepMissingName);
        EXPECT_EQ(loaded.db().ports.size(), 1u);
        EXPECT_TRUE(loaded.db().systemSignals.empty());
    }
    {
        const LoadedAutoSar loaded =
            LoadPorts(port, SystemSignal("S") + "<SYSTEM-SIGNAL/>", Mapping("A", "S"));
        EXPECT_EQ(loaded.code, AutoSarReader::kStepMissingName);
        EXPECT_EQ(loaded.db().systemSignals.size(), 1u);
        EXPECT_EQ(loaded.db().systemSignals.at("S").port, nullptr);  // mappings not read
    }
}

// A record a reference creates stays value-initialised: the three parse defaults that differ
// from zero come only with a record read from its own element.
TEST(AutoSarRecords, RecordsMadeByAReferenceHoldZeroForTheParseDefaults)
{
    const QDomDocument document = XmlTestDocument("<r><REF>/E/C</REF></r>");
    const QDomElement element = document.documentElement();
    const auto db = tAutoSarDatabase::Create();
    EXPECT_EQ(Referenced(db->controllers, element, "REF", 2).wakeUpChannel, 0u);
    EXPECT_EQ(db->controllers.count("E/C"), 1u);
    EXPECT_EQ(Referenced(db->signals, element, "REF").isDataSignal, 0);
    EXPECT_EQ(Referenced(db->pdus, element, "MISSING").transmissionMode, 0);
    EXPECT_EQ(db->pdus.count(""), 1u);

    EXPECT_EQ(FreshRecord<tAutoSarController>().wakeUpChannel, 1u);
    EXPECT_EQ(FreshRecord<tAutoSarSignalInfo>().isDataSignal, 1);
    EXPECT_EQ(FreshRecord<tAutoSarPDUInfo>().transmissionMode, 1);
}
