/*
 * Holds the one-pass BuildDom to Qt's QDomDocument::setContent, with both reading through an
 * identically configured QXmlStreamReader. For every sample document both builders must give the
 * same structural dump and the same unindented serialization. Every malformed sample must be
 * refused by both. Any document type must make BuildDom stop with HasDtd, and the depth and
 * character-count limits of XmlLimits must be enforced while reading.
 */
#include "xml/XmlDomBuilder.h"
#include "xml/XmlDocumentLoader.h"
#include "support/DomDump.h"
#include "support/XmlEncodings.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <string>

using namespace ovra::xml;
using ovra::test::DumpDom;
using ovra::test::Encoded;
using ovra::test::EncodingName;
using ovra::test::kXmlEncodings;

namespace {

// A reader over `bytes`, reading them as the loader reads a file.
struct Stream {
    // Namespace processing is switched off so that prefixed names such as fx:FIBEX are kept as
    // plain names, matching the false passed to setContent in QtTree.
    explicit Stream(const QByteArray& bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setNamespaceProcessing(false);
    }
    // The buffer is declared before the reader, so it is destroyed after the reader that points at
    // it.
    QBuffer buffer;
    QXmlStreamReader reader;
};

// Qt's own builder over the same reader: the tree the one-pass builder must reproduce.
bool QtTree(const QByteArray& bytes, QDomDocument& document)
{
    Stream stream(bytes);
    return document.setContent(&stream.reader, false);
}

DomBuild OnePassTree(const QByteArray& bytes, QDomDocument& document)
{
    Stream stream(bytes);
    // The limits come from the byte count of the input through ForFileOfSize. The builder may
    // update them as it reads, so they are a non-const local.
    XmlLimits limits = XmlLimits::ForFileOfSize(bytes.size());
    return BuildDom(stream.reader, limits, document);
}

// Documents that exercise every kind of token the builder turns into nodes.
const char* const kDocuments[] = {
    "<r/>",
    "<?xml version=\"1.0\"?><r/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>\n",
    "<?xml version='1.0' encoding='utf-8' standalone='yes'?><r/>",
    "<?xml version='1.0' standalone='no'?><r/>",
    "<!-- before --><?pi data?>\n<r><!--in--><?p?>x<?q  spaced  data ?></r><!--after--><?end x?>\n",
    "<r>\n  <a> </a>\t<b>\n</b>  </r>",                           // whitespace-only text
    "<r><a>\xc2\xa0</a><b>\xc2\xa0x\xc2\xa0</b><c>\xe2\x80\x83</c></r>",  // Unicode spaces
    "<r><![CDATA[ ]]><a><![CDATA[]]></a><b><![CDATA[<x>&amp;]]>tail</b></r>",
    "<r>a<i>b</i>c &amp; d &#65;&#x263A;&#x1F600; &lt;&gt;&quot;&apos;</r>",
    "<r a=\"1\" b='x&amp;y' c=\"line\nbreak\ttab\" d=\"&#10;&#9;\" e=\"\"/>",
    "<fx:FIBEX xmlns:fx=\"u\" xmlns=\"d\" fx:a=\"1\"><fx:E xsi:type=\"t\" xmlns:xsi=\"x\"/>"
    "<ho:U/></fx:FIBEX>",
    "<r><a x='1'/><a x='2'/><a x='3'><a><a/></a></a><b x='1' y='2'/></r>",  // repeated names
    "<r><gr\xc3\xb6\xc3\x9f" "e \xc3\xa4='\xc3\xb6'>\xc3\xbc</gr\xc3\xb6\xc3\x9f" "e></r>",
    "<r>a\r\nb\rc<a>\r\n</a></r>",
    "\xEF\xBB\xBF<r>x</r>",
    "<r>text<a/>more text<b/> <c/>end</r>",
};

}  // namespace

TEST(XmlDomBuilder, BuildsTheTreeQtsBuilderBuilds)
{
    for (const char* text : kDocuments) {
        const QByteArray bytes(text);
        QDomDocument expected;
        QDomDocument built;
        ASSERT_TRUE(QtTree(bytes, expected)) << text;
        // A structural dump and the serialization with indent -1 are both compared, so differences
        // in node kinds or in whitespace text nodes show up in either one.
        ASSERT_EQ(OnePassTree(bytes, built), DomBuild::Built) << text;
        EXPECT_EQ(DumpDom(built), DumpDom(expected)) << text;
        EXPECT_EQ(built.toString(-1), expected.toString(-1)) << text;
    }
}

TEST(XmlDomBuilder, BuildsTheTreeQtsBuilderBuildsFromAWholeFileInEveryEncoding)
{
    QFile fixture(QStringLiteral(OVRA_FIXTURE_DIR "/flexray_complete.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray file = fixture.readAll();
    // The body of the file without its UTF-8 declaration, so that each encoding can name itself.
    const QString body = QString::fromUtf8(file.mid(file.indexOf("?>") + 2));
    for (const ovra::test::XmlEncoding encoding : kXmlEncodings) {
        const QByteArray bytes = Encoded(body, encoding);
        QDomDocument expected;
        QDomDocument built;
        ASSERT_TRUE(QtTree(bytes, expected)) << EncodingName(encoding);
        ASSERT_EQ(OnePassTree(bytes, built), DomBuild::Built) << EncodingName(encoding);
        EXPECT_EQ(DumpDom(built), DumpDom(expected)) << EncodingName(encoding);
        // Checks that non-ASCII text survived decoding in each encoding, not only that the two
        // builders agree.
        EXPECT_NE(DumpDom(built).find("\xc2\xb0" "C"), std::string::npos)  // the degree sign
            << EncodingName(encoding);
    }
}

TEST(XmlDomBuilder, RefusesWhatQtsBuilderRefuses)
{
    const char* const documents[] = {
        "",
        "hello",
        "<r>",
        "<r></s>",
        "<r>&undeclared;</r>",
        "<r a='1' a='2'/>",
        "<r/><r/>",
        "text<r/>",
        "<r/>text",
        "<r><![CDATA[x</r>",
        "<r>\xff\xfe</r>",
        "<?xml version='1.0'?><?xml version='1.0'?><r/>",
        "<r><!-- a -- b --></r>",
    };
    for (const char* text : documents) {
        const QByteArray bytes(text);
        QDomDocument expected;
        QDomDocument built;
        EXPECT_FALSE(QtTree(bytes, expected)) << text;
        // Both builders must refuse each input. The list includes an unclosed root, mismatched
        // tags, a duplicate attribute, two roots, text outside the root, invalid UTF-8 bytes, a
        // second XML declaration and "--" inside a comment.
        EXPECT_EQ(OnePassTree(bytes, built), DomBuild::Refused) << text;
    }
}

TEST(XmlDomBuilder, LeavesADocumentTypeToQtsBuilder)
{
    QDomDocument built;
    // A document type stops the builder with HasDtd, whether it comes first or after a comment,
    // and whether or not it declares entities.
    EXPECT_EQ(OnePassTree("<!DOCTYPE r><r/>", built), DomBuild::HasDtd);
    EXPECT_EQ(OnePassTree("<!-- c --><!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", built),
              DomBuild::HasDtd);
}

TEST(XmlDomBuilder, ChecksTheLimitsAsItReads)
{
    std::string deep;
    // Running i from 0 through kMaxXmlDepth inclusive gives kMaxXmlDepth + 1 opening tags, one
    // past the limit.
    for (int i = 0; i <= kMaxXmlDepth; ++i) {
        deep += "<a>";
    }
    QDomDocument built;
    EXPECT_EQ(OnePassTree(QByteArray::fromStdString(deep), built), DomBuild::Refused);

    // Attribute values and text count, whitespace included; the limit is inclusive.
    const QByteArray text = "<r a=\"" + QByteArray(600, 'x') + "\">" + QByteArray(499, 'y') + " </r>";
    // The counted characters are 600 in the attribute, 499 y's and 1 trailing space, 1100 in all.
    // A limit of 1100 therefore builds and a limit of 1099 refuses.
    for (const qint64 limit : {qint64{1100}, qint64{1099}}) {
        Stream stream(text);
        XmlLimits limits(limit);
        EXPECT_EQ(BuildDom(stream.reader, limits, built),
                  limit == 1100 ? DomBuild::Built : DomBuild::Refused)
            << limit;
    }
}
