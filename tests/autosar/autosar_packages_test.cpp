/*
 * Checks SelectKindLists, which chooses a package among the AR-PACKAGEs of an AUTOSAR document and
 * returns one node list per kind path, in the order the paths are given. Each table row builds a
 * document from package texts and runs the selection twice: once on the DOM root element and once
 * on the root node of an XmlIndex built from that same document. Both runs must give the same
 * result, printed as element labels joined by "," within a list and "|" between lists. The row
 * labels state each PackageForm's rule for which package is chosen.
 */
#include "autosar/AutoSarPackages.h"
#include "xml/XmlIndex.h"
#include "support/ArxmlFixture.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ovra::autosar::PackageForm;
using ovra::autosar::SelectKindLists;
using ovra::xml::XmlIndex;
using ovra::xml::XmlNode;
using ovra::xml::XmlNodeList;
using namespace ovra::test;

namespace {

// The kind paths are relative to a package. Ports uses two of them: R ports first, then P ports.
const char* const kSignal = "ELEMENTS/I-SIGNAL";
const char* const kMapping =
    "ELEMENTS/SYSTEM/MAPPINGS/SYSTEM-MAPPING/DATA-MAPPINGS/SENDER-RECEIVER-TO-SIGNAL-MAPPING";
const char* const kRPorts = "ELEMENTS/COMPOSITION-SW-COMPONENT-TYPE/PORTS/R-PORT-PROTOTYPE";
const char* const kPPorts = "ELEMENTS/COMPOSITION-SW-COMPONENT-TYPE/PORTS/P-PORT-PROTOTYPE";

// An element of kind `tag` that the lists name by `n`.
std::string Element(const std::string& tag, const std::string& n)
{
    // Test elements carry their label in an `n` attribute instead of a SHORT-NAME, so the chosen
    // lists can be read back directly.
    return "<" + tag + " n=\"" + n + "\"/>";
}

std::string Signals(const std::string& n)
{
    return Element("I-SIGNAL", n);
}

std::string Empty(const std::string& name)
{
    // A package with no elements, used as a filler sub-package.
    return ArxmlPackage(name, "");
}

// A package holding `count` empty sub-packages after `first`.
std::string WithSubPackages(const std::string& first, int count)
{
    // `first` counts as one of the `count` sub-packages. For example, count 5 gives `first`
    // followed by S1 to S4.
    std::vector<std::string> subPackages{first};
    for (int i = 1; i < count; ++i) {
        subPackages.push_back(Empty("S" + std::to_string(i)));
    }
    return ArxmlPackage("Top", "", subPackages);
}

std::string Composition(const std::string& ports)
{
    return "<COMPOSITION-SW-COMPONENT-TYPE><SHORT-NAME>C</SHORT-NAME><PORTS>" + ports +
           "</PORTS></COMPOSITION-SW-COMPONENT-TYPE>";
}

std::string System(const std::string& n)
{
    return "<SYSTEM><SHORT-NAME>Sys</SHORT-NAME><MAPPINGS><SYSTEM-MAPPING><DATA-MAPPINGS>" +
           Element("SENDER-RECEIVER-TO-SIGNAL-MAPPING", n) +
           "</DATA-MAPPINGS></SYSTEM-MAPPING></MAPPINGS></SYSTEM>";
}

// The two overloads read the `n` attribute of item `i` from either list type, so Chosen and Select
// work on both the DOM and the indexed form.
std::string N(const QDomNodeList& list, int i)
{
    return list.item(i).toElement().attribute("n").toStdString();
}

std::string N(const XmlNodeList& list, int i)
{
    return list.at(i).Attribute("n").toStdString();
}

// The chosen lists as "a,b|c": the `n` of each element, list by list.
template <typename List>
std::string Chosen(const std::vector<List>& lists)
{
    // Example: lists {a1,a2} and {} give "a1,a2|". A "|" is added before every list after the
    // first even when that list is empty, so "|" alone means two empty lists.
    std::string text;
    for (size_t i = 0; i < lists.size(); ++i) {
        text += i == 0 ? "" : "|";
        for (int j = 0; j < lists[i].count(); ++j) {
            text += (j == 0 ? "" : ",") + N(lists[i], j);
        }
    }
    return text;
}

// SelectKindLists with the kind paths of a table row (one to three), from a DOM element or
// from a node of an indexed document.
template <typename Root>
auto Select(const Root& root, PackageForm form, const std::vector<const char*>& kinds)
{
    // SelectKindLists takes a braced list, so the vector is spread out by its size. The table's
    // rows use one to three kinds, and the default branch handles three.
    switch (kinds.size()) {
    case 1:
        return SelectKindLists(root, form, {kinds[0]});
    case 2:
        return SelectKindLists(root, form, {kinds[0], kinds[1]});
    default:
        return SelectKindLists(root, form, {kinds.at(0), kinds.at(1), kinds.at(2)});
    }
}

}  // namespace

TEST(AutoSarPackages, EachFormReadsOnePackage)
{
    // Both rows with a nested package share this text.
    const std::string nested = ArxmlPackage("Nested", Signals("n"));
    const struct {
        const char* label;
        PackageForm form;
        std::vector<const char*> kinds;
        std::vector<std::string> packages;
        const char* chosen;
    } cases[] = {
        {"plain: a package without ELEMENTS is passed over, depth below ELEMENTS counts",
         PackageForm::Plain, {kSignal},
         {"<AR-PACKAGE><SHORT-NAME>Bare</SHORT-NAME>" + Signals("bare") + "</AR-PACKAGE>",
          ArxmlPackage("A", Signals("a1") + "<X>" + Signals("a2") + "</X>"),
          ArxmlPackage("B", Signals("b"))},
         "a1,a2"},
        {"plain: a package is read before the packages nested in it", PackageForm::Plain,
         {kSignal}, {ArxmlPackage("Outer", Signals("outer"), {nested})}, "outer"},
        {"plain: a nested package is in the package list", PackageForm::Plain, {kSignal},
         {ArxmlPackage("Outer", "", {nested})}, "n"},
        {"plain: nothing anywhere", PackageForm::Plain, {kSignal}, {Empty("A")}, ""},
        {"sub-packages: four are too few", PackageForm::SubPackages, {kSignal},
         {WithSubPackages(ArxmlPackage("S0", Signals("s")), 4)}, ""},
        {"sub-packages: a fifth, empty one makes them count", PackageForm::SubPackages, {kSignal},
         {WithSubPackages(ArxmlPackage("S0", Signals("s")), 5)}, "s"},
        {"sub-packages: nested ones count towards five", PackageForm::SubPackages, {kSignal},
         {WithSubPackages(ArxmlPackage("S0", Signals("s"), {Empty("Deep")}), 4)}, "s"},
        {"sub-packages: of two qualifying sub-packages the first is read",
         PackageForm::SubPackages, {kSignal},
         {ArxmlPackage("Top", "",
                       {Empty("S0"), ArxmlPackage("S1", Signals("first")), Empty("S2"),
                        ArxmlPackage("S3", Signals("second")), Empty("S4")})},
         "first"},
        {"sub-packages: any of several kinds qualifies, all of its lists are read",
         PackageForm::SubPackages, {"ELEMENTS/I-SIGNAL-I-PDU", "ELEMENTS/N-PDU", "ELEMENTS/NM-PDU"},
         {WithSubPackages(ArxmlPackage("S0", Element("N-PDU", "n") + Element("NM-PDU", "m")), 5)},
         "|n|m"},
        {"mappings: a SYSTEM in a top-level package is not read", PackageForm::Mappings,
         {kMapping}, {ArxmlPackage("System", System("top"))}, ""},
        {"mappings: one level deeper it is, whatever the number of sub-packages",
         PackageForm::Mappings, {kMapping},
         {ArxmlPackage("Top", "", {ArxmlPackage("System", System("deeper"))})}, "deeper"},
        {"ports: R ports before P ports", PackageForm::Ports, {kRPorts, kPPorts},
         {ArxmlPackage("A", Composition(Element("P-PORT-PROTOTYPE", "p") +
                                        Element("R-PORT-PROTOTYPE", "r1") +
                                        Element("R-PORT-PROTOTYPE", "r2")))},
         "r1,r2|"},
        {"ports: P ports when there is no R port", PackageForm::Ports, {kRPorts, kPPorts},
         {ArxmlPackage("A", Composition(Element("P-PORT-PROTOTYPE", "p")))}, "|p"},
        {"ports: a composition without ports sends the search on", PackageForm::Ports,
         {kRPorts, kPPorts},
         {ArxmlPackage("A", Composition("")),
          ArxmlPackage("B", Composition(Element("R-PORT-PROTOTYPE", "r")))},
         "r|"},
        {"ports: only the first composition of a package counts", PackageForm::Ports,
         {kRPorts, kPPorts},
         {ArxmlPackage("A", Composition(Element("P-PORT-PROTOTYPE", "first")) +
                                Composition(Element("R-PORT-PROTOTYPE", "second")))},
         "|first"},
    };
    // Each row is checked on the DOM and then on the index, and the message names which run
    // failed.
    for (const auto& c : cases) {
        const std::string text = ArxmlDocument(kSchema42, c.packages);
        const QDomDocument document = XmlTestDocument(text.c_str());
        EXPECT_EQ(Chosen(Select(document.documentElement(), c.form, c.kinds)), c.chosen)
            << c.label;
        XmlIndex index;
        index.Build(document);
        EXPECT_EQ(Chosen(Select(index.Root("AUTOSAR"), c.form, c.kinds)), c.chosen)
            << c.label << " (indexed)";
    }
}

TEST(AutoSarPackages, NoRootOrNoPackagesChooseNothing)
{
    // "<AUTOSAR/>" has a root element but no packages.
    const QDomDocument document = XmlTestDocument("<AUTOSAR/>");
    EXPECT_EQ(Chosen(SelectKindLists(document.documentElement(), PackageForm::Plain, {kSignal})),
              "");
    // A null element has no packages at all. Ports still returns one empty list per kind, which
    // prints as "|"; Plain's single empty list prints as "".
    EXPECT_EQ(Chosen(SelectKindLists(QDomElement(), PackageForm::Ports, {kRPorts, kPPorts})),
              "|");

    XmlIndex index;
    index.Build(document);
    EXPECT_EQ(Chosen(SelectKindLists(index.Root("AUTOSAR"), PackageForm::Plain, {kSignal})), "");
    // A default XmlNode stands in for the missing root on the indexed side and must give the same
    // "|".
    EXPECT_EQ(Chosen(SelectKindLists(XmlNode(), PackageForm::Ports, {kRPorts, kPPorts})), "|");
}
