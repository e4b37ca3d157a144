#include "xml/XmlElements.h"
#include "support/XmlTestDocument.h"

#include <gtest/gtest.h>

using ovra::test::XmlTestDocument;
using ovra::xml::ElementsAtPath;

// One list reused across elements, as the reading steps do: an element without the path must
// not see the children of the element read before it.
TEST(ElementsAtPath, EmptiesAReusedListWhenThePathIsMissing)
{
    const QDomDocument document =
        XmlTestDocument("<r><e><L><x/><x/></L></e><e/></r>");
    const QDomElement first = document.documentElement().firstChildElement("e");
    const QDomElement second = first.nextSiblingElement("e");
    QDomNodeList list;
    EXPECT_TRUE(ElementsAtPath(first, "L/x", list));
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(ElementsAtPath(second, "L/x", list));
    EXPECT_EQ(list.count(), 0);
}
