/*
 * Checks that the element index gives the same answers as plain DOM path lookups. Each test fills
 * an XmlIndex in one of three ways: by walking a finished QDomDocument with Build, by passing it
 * to BuildDom while the tree is parsed, or through LoadXmlDocument. The test then looks up the
 * root by tag name and compares the index-based path functions with the Latin1 DOM ones or with a
 * second index. Seeded std::mt19937 generators make the random documents and paths the same on
 * every run, so a failure can be reproduced.
 */
#include "xml/XmlIndex.h"
#include "xml/XmlDocumentLoader.h"
#include "xml/XmlDomBuilder.h"
#include "xml/XmlPath.h"
#include "support/FibexFixture.h"
#include "support/RandomXml.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <random>
#include <string>
#include <vector>

using namespace ovra::xml;
using ovra::test::XmlTestDocument;

namespace {

// Tag names passed one by one to ElementsByPath in AllNodes. The element-count assertions below
// fail for any document holding an element whose name is not in this list.
const char* const kNames[] = {"a", "b", "c", "fx:a", "ho:B", "a-b", "x", "root"};

// Every element of the index, each with the DOM element it stands for.
std::vector<XmlNode> AllNodes(const XmlNode& root)
{
    // The root goes in by hand because a one-step ElementsByPath lists descendants, not the start
    // element. The rest are grouped by name in kNames order, not in document order.
    std::vector<XmlNode> nodes = {root};
    for (const char* name : kNames) {
        XmlNodeList list;
        ElementsByPath(root, name, list);
        for (const XmlNode node : list) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

int CountElements(const QDomNode& node)
{
    // Counting from the document node takes in the one element tree only, since comments and
    // processing instructions are not elements; <r><a/>text</r> gives 2.
    int count = node.isElement() ? 1 : 0;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        count += CountElements(child);
    }
    return count;
}

// Both order and element identity must match, position by position.
bool SameElements(const XmlNodeList& nodes, const QDomNodeList& elements)
{
    if (nodes.count() != elements.count()) {
        return false;
    }
    for (int i = 0; i < nodes.count(); ++i) {
        if (nodes.at(i).Element() != elements.item(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(XmlIndex, PathsAgreeWithTheDomWalkFromEveryElementOfVariedDocuments)
{
    // Fixed seed: the same 40 documents, each with 30 paths, on every run.
    std::mt19937 random(1414);
    for (int d = 0; d < 40; ++d) {
        const QDomDocument document =
            XmlTestDocument(ovra::test::RandomXmlDocument(random, 5).c_str());
        XmlIndex index;
        index.Build(document);
        const XmlNode root = index.Root("root");
        // Root matches a child of the document by tag name, so this requires each random
        // document's element to be named root.
        ASSERT_EQ(root.Element(), document.documentElement());
        const std::vector<XmlNode> nodes = AllNodes(root);
        // Guards AllNodes: a name missing from kNames would leave some elements out, and the path
        // checks would silently never start from them.
        ASSERT_EQ(static_cast<int>(nodes.size()), CountElements(document));
        for (int p = 0; p < 30; ++p) {
            const std::string path = ovra::test::RandomXmlPath(random, true);
            for (const XmlNode& start : nodes) {
                const QDomElement element = start.Element();
                QDomElement expected;
                XmlNode found;
                // The Latin1 DOM lookup is the reference; the index lookup from the same element
                // must return the same code.
                const uint32_t code = FindElementByLatin1Path(element, path.c_str(), expected);
                ASSERT_EQ(FindElementByPath(start, path.c_str(), found), code) << path;
                // On any code but kPathFound the default XmlNode must stay null, hence the
                // comparison with an empty QDomElement.
                EXPECT_EQ(found.Element(), code == kPathFound ? expected : QDomElement()) << path;

                QDomNodeList expectedList;
                XmlNodeList list;
                const uint32_t listCode = ElementsByLatin1Path(element, path.c_str(), expectedList);
                ASSERT_EQ(ElementsByPath(start, path.c_str(), list), listCode) << path;
                EXPECT_TRUE(SameElements(list, expectedList)) << path;
            }
        }
    }
}

TEST(XmlIndex, NoElementBehavesAsANullDomElement)
{
    const QDomDocument document =
        XmlTestDocument("<!-- c --><?p x?><fx:FIBEX><a><b/></a></fx:FIBEX>");
    XmlIndex index;
    EXPECT_TRUE(index.Root("fx:FIBEX").IsNull());  // nothing indexed yet
    index.Build(document);
    EXPECT_EQ(index.Root("fx:FIBEX").Element(), document.firstChildElement("fx:FIBEX"));
    EXPECT_TRUE(index.Root("a").IsNull());  // only the document's own children count

    // A failed root lookup yields a null XmlNode. Every path from it, even the empty one and a
    // lone slash, must give the same code and empty result as a null QDomElement.
    const XmlNode none = index.Root("other");
    const QDomElement null;
    for (const char* path : {"", "a", "a/b", "a/", "b[@ID='x']", "/"}) {
        XmlNode found;
        QDomElement expected;
        EXPECT_EQ(FindElementByPath(none, path, found),
                  FindElementByLatin1Path(null, path, expected))
            << path;
        EXPECT_TRUE(found.IsNull()) << path;
        XmlNodeList list;
        QDomNodeList expectedList;
        EXPECT_EQ(ElementsByPath(none, path, list), ElementsByLatin1Path(null, path, expectedList))
            << path;
        EXPECT_EQ(list.count(), expectedList.count()) << path;
    }

    // Rebuilding drops the earlier document's entries instead of adding to them.
    index.Build(XmlTestDocument("<other/>"));
    EXPECT_TRUE(index.Root("fx:FIBEX").IsNull());
    EXPECT_FALSE(index.Root("other").IsNull());
}

TEST(XmlIndex, FilledWhileTheTreeIsBuiltItEqualsTheIndexOfAWalk)
{
    std::mt19937 random(2024);
    for (int d = 0; d < 30; ++d) {
        QBuffer buffer;
        buffer.setData(QByteArray::fromStdString(ovra::test::RandomXmlDocument(random, 5)));
        buffer.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&buffer);
        // With namespace processing off, prefixed tags such as fx:a are read as whole qualified
        // names.
        reader.setNamespaceProcessing(false);
        XmlLimits limits = XmlLimits::ForFileOfSize(buffer.size());
        QDomDocument document;
        XmlIndex filled;
        // Given the index, BuildDom records elements while it builds the tree; walked is built
        // afterwards from the finished tree to compare against.
        ASSERT_EQ(BuildDom(reader, limits, document, &filled), DomBuild::Built);
        XmlIndex walked;
        walked.Build(document);
        const std::vector<XmlNode> filledNodes = AllNodes(filled.Root("root"));
        const std::vector<XmlNode> walkedNodes = AllNodes(walked.Root("root"));
        ASSERT_EQ(filledNodes.size(), walkedNodes.size());
        ASSERT_EQ(static_cast<int>(filledNodes.size()), CountElements(document));
        for (int p = 0; p < 20; ++p) {
            const std::string path = ovra::test::RandomXmlPath(random, true);
            for (size_t n = 0; n < filledNodes.size(); ++n) {
                // AllNodes visits both indexes in the same order, so equal elements at every
                // position show that both hold the same entries.
                ASSERT_EQ(filledNodes[n].Element(), walkedNodes[n].Element());
                XmlNodeList fromFilled, fromWalked;
                EXPECT_EQ(ElementsByPath(filledNodes[n], path.c_str(), fromFilled),
                          ElementsByPath(walkedNodes[n], path.c_str(), fromWalked))
                    << path;
                ASSERT_EQ(fromFilled.count(), fromWalked.count()) << path;
                for (int i = 0; i < fromFilled.count(); ++i) {
                    EXPECT_EQ(fromFilled.at(i).Element(), fromWalked.at(i).Element()) << path;
                }
            }
        }
    }
}

TEST(XmlIndex, ALoadIndexesWhatItLoadsAndNothingWhenItFails)
{
    ovra::test::FibexFixture fixture;
    const struct {
        const char* label;
        const char* content;
        bool loads;
    } cases[] = {
        {"one pass", "<r><a/><b><a/></b></r>", true},
        {"document type", "<!DOCTYPE r [<!ENTITY e \"x\">]><r><a>&e;</a><b><a/></b></r>", true},
        {"not well-formed", "<r><a/><b><a/></b>", false},
    };
    for (const auto& c : cases) {
        const std::string path = fixture.WriteFile("indexed.xml", c.content);
        QDomDocument document;
        XmlIndex index;
        index.Build(XmlTestDocument("<r><a/></r>"));  // an earlier document's index goes
        EXPECT_EQ(LoadXmlDocument(QString::fromStdString(path), document, index),
                  c.loads ? XmlLoadStatus::Loaded : XmlLoadStatus::NotWellFormed)
            << c.label;
        XmlNodeList list;
        ElementsByPath(index.Root("r"), "a", list);
        // A one-step list from r reaches both the direct a and the one under b. Zero on failure
        // means the earlier document's single a was cleared, not kept.
        EXPECT_EQ(list.count(), c.loads ? 2 : 0) << c.label;
        // Whatever document holds after the call, the index's r root must be its element.
        EXPECT_EQ(index.Root("r").Element(), document.documentElement()) << c.label;
    }
}
