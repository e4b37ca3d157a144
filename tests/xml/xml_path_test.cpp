/*
 * Pins down the two path lookups on QDomElement: FindElementByPath follows one element per step,
 * and ElementsByPath returns every descendant matching the last step. A fixed tree, with an n
 * attribute on most elements, lets each case be read as a short string, where kPathEmpty and
 * kPathMissing show up as code 4 and code 5. A plain reference walk, built from QStringList steps
 * and Qt's own lookups, is then checked against the QString and Latin1 overloads on seeded random
 * documents.
 */
#include "xml/XmlPath.h"
#include "support/RandomXml.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

using ovra::test::XmlTestDocument;
using ovra::xml::ElementsByLatin1Path;
using ovra::xml::ElementsByPath;
using ovra::xml::FindElementByLatin1Path;
using ovra::xml::FindElementByPath;
using ovra::xml::kPathEmpty;
using ovra::xml::kPathFound;
using ovra::xml::kPathMissing;

namespace {

// Repeated names make the lookup rules visible: the first a has no b, the X elements nest three
// deep with a fourth under Y, and S2 comes before s2 inside G, so matching must respect case.
const char* const kTree = R"(<root>
  <a n="a1"><c n="c1"/></a>
  <a n="a2"><b n="b2"/></a>
  <e><x n="x1"><b n="bx"/></x><y n="y1"><b n="by"/></y></e>
  <fx:A n="fxA"><ho:B n="hoB"/></fx:A>
  <list><X n="1"><X n="2"><X n="3"/></X></X><Y><X n="4"/></Y></list>
  <SIGNALS>
    <SIGNAL ID="s1"><NAME n="name1"/></SIGNAL>
    <G><SIGNAL ID="S2"><NAME n="upper"/></SIGNAL><SIGNAL ID="s2"><NAME n="name2"/></SIGNAL></G>
    <SIGNAL ID="s3"/>
  </SIGNALS>
</root>)";

// The "n" attribute of the element the path leads to, or the code when it leads nowhere.
std::string Find(const char* path)
{
    // Parsed again on each call, so no case depends on another.
    const QDomDocument document = XmlTestDocument(kTree);
    QDomElement out;
    const uint32_t code = FindElementByPath(document.documentElement(), path, out);
    return code == kPathFound ? out.attribute("n").toStdString() : "code " + std::to_string(code);
}

// The "n" attributes of the listed elements, comma-separated, or the code.
std::string List(const char* path)
{
    const QDomDocument document = XmlTestDocument(kTree);
    QDomNodeList out;
    const uint32_t code = ElementsByPath(document.documentElement(), path, out);
    if (code != kPathFound) {
        return "code " + std::to_string(code);
    }
    QStringList names;
    for (int i = 0; i < out.count(); ++i) {
        names << out.item(i).toElement().attribute("n");
    }
    return names.join(",").toStdString();
}

}  // namespace

TEST(FindElementByPath, WalksFirstChildrenWithoutBacktracking)
{
    // Each step takes the first child element with that name, and a miss ends the walk: later
    // siblings are never tried.
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"a", "a1"},
        {"a/c", "c1"},
        {"a/b", "code 5"},      // b lies only below the second a
        {"e//b", "bx"},         // empty step: the first child element whatever its name
        {"e/y/b", "by"},
        {"fx:A/ho:B", "hoB"},   // prefixes are part of the name
        {"A/B", "code 5"},
        {"fx:a", "code 5"},     // case-sensitive
        {"", "code 4"},
        {"nothing", "code 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.path), c.result) << c.path;
    }
}

TEST(FindElementByPath, PredicateStepSelectsADescendantAndTheWalkContinues)
{
    // A [@attr='value'] step searches all descendants of the current element with that tag and
    // takes the first match in document order. The remaining steps continue from that element.
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"SIGNALS/SIGNAL[@ID='s2']/NAME", "name2"},  // at any depth, exact case
        {"SIGNALS/SIGNAL[@ID='S2']/NAME", "upper"},
        {"SIGNALS/SIGNAL[@ID='s1']/NAME", "name1"},
        {"SIGNALS/SIGNAL[@ID='s3']/NAME", "code 5"},  // a later step is missing
        {"SIGNALS/SIGNAL[@ID='s4']", "code 5"},
        {"SIGNAL[@ID='s2']/NAME", "name2"},            // from the start element too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.path), c.result) << c.path;
    }
}

TEST(FindElementByPath, LeavesTheOutputAloneWhenNothingIsFound)
{
    const QDomDocument document = XmlTestDocument(kTree);
    const QDomElement root = document.documentElement();
    // Preset to e so that an untouched output can be told apart from a cleared one.
    QDomElement out = root.firstChildElement("e");
    EXPECT_EQ(FindElementByPath(root, "a/b", out), kPathMissing);
    EXPECT_EQ(out.tagName(), "e");
    EXPECT_EQ(FindElementByPath(root, "", out), kPathEmpty);
    EXPECT_EQ(out.tagName(), "e");
}

TEST(ElementsByPath, ListsEveryDescendantOfTheLastStepInDocumentOrder)
{
    // Steps before the last walk first children without predicates. A found parent with no match
    // for the last step is success with an empty list.
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"list/X", "1,2,3,4"},   // each parent before its own descendants, at any depth
        {"e/b", "bx,by"},
        {"a/b", ""},             // the first a has none: an empty list is found
        {"a/c", "c1"},
        {"a", "a1,a2"},
        {"nothing/X", "code 5"},
        {"list/Y/Z/X", "code 5"},
        {"", "code 4"},
        {"SIGNALS/SIGNAL[@ID='s1']/NAME", "code 5"},  // brackets are a literal name here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(List(c.path), c.result) << c.path;
    }
}

TEST(ElementsByPath, LeavesTheOutputAloneWhenAStepIsMissing)
{
    const QDomDocument document = XmlTestDocument(kTree);
    const QDomElement root = document.documentElement();
    // Two a elements are preset, so a miss that cleared or replaced the list would change the
    // count.
    QDomNodeList out = root.elementsByTagName("a");
    EXPECT_EQ(ElementsByPath(root, "nothing/X", out), kPathMissing);
    EXPECT_EQ(out.count(), 2);
    EXPECT_EQ(ElementsByPath(root, "", out), kPathEmpty);
    EXPECT_EQ(out.count(), 2);
}

namespace {

// The plain walk the path functions must agree with: the path split into a list of steps, a
// QString per step, Qt's own child and descendant lookups.
namespace plain {

// Declared ahead because Predicate calls List, which reaches Predicate again through Walk.
uint32_t List(const QDomElement& start, const QString& path, QDomNodeList& out);

bool Predicate(const QDomElement& from, const QString& step, QDomElement& found)
{
    // Split by position, e.g. SIGNAL[@ID='s2'] gives tag SIGNAL, head SIGNAL[@ID, attribute ID,
    // tail SIGNAL[@ID='s2 and value s2.
    const QString tag = step.left(step.indexOf('['));
    const QString head = step.indexOf('=') < 0 ? step : step.left(step.indexOf('='));
    const QString attribute = head.mid(head.indexOf('@') + 1);
    const QString tail = step.lastIndexOf('\'') < 0 ? step : step.left(step.lastIndexOf('\''));
    const QString value = tail.mid(tail.indexOf('\'') + 1);
    QDomNodeList candidates;
    // The tag is used as a one-step path, so the candidates are every descendant with that tag; an
    // empty tag gives kPathEmpty and no match.
    if (List(from, tag, candidates) != kPathFound) {
        return false;
    }
    for (int i = 0; i < candidates.count(); ++i) {
        if (candidates.item(i).toElement().attribute(attribute) == value) {
            found = candidates.item(i).toElement();
            return true;
        }
    }
    return false;
}

bool Walk(QDomElement from, const QStringList& steps, int count, bool predicates, QDomElement& at)
{
    for (int i = 0; i < count; ++i) {
        const QString& step = steps.at(i);
        // A step is a predicate only when it holds both brackets and predicates is set; List
        // passes false, so its steps stay literal names.
        if (predicates && step.contains('[') && step.contains(']')) {
            if (!Predicate(from, step, from)) {
                return false;
            }
            continue;
        }
        // An empty step makes firstChildElement take the first child element of any name, which is
        // the e//b behaviour.
        from = from.firstChildElement(step);
        if (from.isNull()) {
            return false;
        }
    }
    // at is written only on success, so a miss leaves the caller's output untouched, as the real
    // functions must.
    at = from;
    return true;
}

uint32_t Find(const QDomElement& start, const QString& path, QDomElement& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    // A lone slash splits into two empty steps, the first child element's first child element.
    const QStringList steps = path.split('/');
    return Walk(start, steps, steps.size(), true, out) ? kPathFound : kPathMissing;
}

uint32_t List(const QDomElement& start, const QString& path, QDomNodeList& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    const QStringList steps = path.split('/');
    QDomElement parent;
    // With one step the count is zero and parent is start itself.
    if (!Walk(start, steps, steps.size() - 1, false, parent)) {
        return kPathMissing;
    }
    // elementsByTagName lists descendants in document order, each parent before its own
    // descendants, and never parent itself.
    out = parent.elementsByTagName(steps.last());
    return kPathFound;
}

}  // namespace plain

bool SameNodes(const QDomNodeList& a, const QDomNodeList& b)
{
    if (a.count() != b.count()) {
        return false;
    }
    for (int i = 0; i < a.count(); ++i) {
        if (a.item(i) != b.item(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(XmlPath, WalkInPlaceAgreesWithThePlainWalkOnVariedDocuments)
{
    std::mt19937 random(14);
    for (int d = 0; d < 60; ++d) {
        const QDomDocument document =
            XmlTestDocument(ovra::test::RandomXmlDocument(random, 5).c_str());
        const QDomElement root = document.documentElement();
        // From the root and from an element below it, which has siblings and a parent.
        const QDomElement starts[] = {root, root.firstChildElement().firstChildElement()};
        for (int p = 0; p < 40; ++p) {
            const std::string path = ovra::test::RandomXmlPath(random, true);
            const QString text = QString::fromStdString(path);
            for (const QDomElement& start : starts) {
                QDomElement expected, found, foundLatin1;
                // Both overloads, the QString one and the Latin1 one over the same bytes, must
                // match the reference's code and element.
                const uint32_t code = plain::Find(start, text, expected);
                EXPECT_EQ(FindElementByPath(start, text, found), code) << path;
                EXPECT_EQ(FindElementByLatin1Path(start, path.c_str(), foundLatin1), code) << path;
                EXPECT_EQ(found, expected) << path;
                EXPECT_EQ(foundLatin1, expected) << path;

                QDomNodeList expectedList, list, listLatin1;
                const uint32_t listCode = plain::List(start, text, expectedList);
                EXPECT_EQ(ElementsByPath(start, text, list), listCode) << path;
                EXPECT_EQ(ElementsByLatin1Path(start, path.c_str(), listLatin1), listCode) << path;
                EXPECT_TRUE(SameNodes(list, expectedList)) << path;
                EXPECT_TRUE(SameNodes(listLatin1, expectedList)) << path;
            }
        }
    }
}
