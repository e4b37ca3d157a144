/*
 * Exercises the XML loading layer at three levels: ParseXmlDocument on bytes, LoadXmlDocument on a
 * path with an XmlLoadStatus result, and FibexReader::LoadFile, whose kLoadNotXml code covers
 * refused input. The checks cover the nesting limit kMaxXmlDepth, nested and repeated entity
 * expansion, external entities whose file must never appear in the result, a refused parse leaving
 * an empty document, and the missing-file and not-XML statuses. Most limits are checked in every
 * encoding of kXmlEncodings, and nesting also with a document type, because a DOCTYPE sends
 * parsing down a different path, as the DOM builder tests show.
 */
#include "fibex/FibexReader.h"
#include "xml/XmlDocumentLoader.h"
#include "support/FibexDump.h"
#include "support/FibexFixture.h"
#include "support/XmlEncodings.h"

#include <gtest/gtest.h>

#include <string>

using ovra::fibex::FibexReader;
using ovra::test::FibexDocument;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;
using ovra::test::XmlEncoding;
using ovra::xml::kMaxXmlDepth;
using ovra::xml::LoadXmlDocument;
using ovra::xml::ParseXmlDocument;
using ovra::xml::XmlLoadStatus;

namespace {

// Builds depth opening tags followed by depth closing tags, so the nesting is exactly depth; for
// example, Nested(2) is "<a><a></a></a>". It reserves 7 bytes per level: 3 for "<a>" plus 4 for
// "</a>".
std::string Nested(int depth)
{
    std::string xml;
    xml.reserve(static_cast<size_t>(depth) * 7);
    for (int i = 0; i < depth; ++i) {
        xml += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</a>";
    }
    return xml;
}

// A FIBEX file whose DTD declares `entities` and whose first unit is named `name`.
std::string WithEntities(const std::string& entities, const std::string& name)
{
    // The entities go into the internal DTD subset, and name appears twice, in SHORT-NAME and in
    // DESC, so every reference in it is expanded twice.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fx:FIBEX [\n" + entities +
           "]>\n<fx:FIBEX VERSION=\"3.1.0\"><fx:PROCESSING-INFORMATION><ho:UNIT-SPEC><ho:UNITS>"
           "<ho:UNIT ID=\"u\"><ho:SHORT-NAME>" + name + "</ho:SHORT-NAME>"
           "<ho:DESC>" + name + "</ho:DESC></ho:UNIT>"
           "</ho:UNITS></ho:UNIT-SPEC></fx:PROCESSING-INFORMATION></fx:FIBEX>\n";
}

}  // namespace

TEST(XmlDocumentLoader, RefusesNestingBeyondTheLimit)
{
    QDomDocument document;
    // Exactly kMaxXmlDepth levels are accepted and one more is refused. The refused call leaves
    // the document without a root element, even though the first call had filled it.
    EXPECT_TRUE(ParseXmlDocument(QByteArray::fromStdString(Nested(kMaxXmlDepth)), document));
    EXPECT_FALSE(ParseXmlDocument(QByteArray::fromStdString(Nested(kMaxXmlDepth + 1)), document));
    EXPECT_TRUE(document.documentElement().isNull());
}

TEST(XmlDocumentLoader, NestingLimitHoldsInEveryEncodingWithAndWithoutADocumentType)
{
    FibexFixture fixture;
    for (const XmlEncoding encoding : ovra::test::kXmlEncodings) {
        for (const char* prolog : {"", "<!DOCTYPE a>\n"}) {
            // The three depths are: at the limit, one past it, and far past it. Only the first may
            // be accepted, both by the byte parser and by the file loader, which reports the
            // refusal as NotWellFormed.
            for (const int depth : {kMaxXmlDepth, kMaxXmlDepth + 1, 100000}) {
                const QByteArray bytes =
                    ovra::test::Encoded(prolog + QString::fromStdString(Nested(depth)), encoding);
                const bool accepted = depth <= kMaxXmlDepth;
                const std::string label = std::string(ovra::test::EncodingName(encoding)) + " " +
                                          prolog + std::to_string(depth);
                QDomDocument document;
                EXPECT_EQ(ParseXmlDocument(bytes, document), accepted) << label;
                // A refused parse must leave no root element behind, and an accepted one must have
                // one.
                EXPECT_EQ(document.documentElement().isNull(), !accepted) << label;
                const std::string path = fixture.WriteFile("nested.xml", bytes.toStdString());
                EXPECT_EQ(LoadXmlDocument(QString::fromStdString(path), document),
                          accepted ? XmlLoadStatus::Loaded : XmlLoadStatus::NotWellFormed)
                    << label;
            }
        }
    }
}

TEST(XmlDocumentLoader, ARefusedDocumentHandsBackAnEmptyDocument)
{
    QDomDocument document;
    ASSERT_TRUE(ParseXmlDocument("<r/>", document));
    // Each refused call must clear the tree left by the earlier successful call, with or without a
    // document type.
    EXPECT_FALSE(ParseXmlDocument("<r><a/><a/><b>", document));  // premature end
    EXPECT_TRUE(document.isNull());
    EXPECT_FALSE(ParseXmlDocument("<!DOCTYPE r><r><a/><b>", document));
    EXPECT_TRUE(document.isNull());
}

TEST(XmlDocumentLoader, AHundredThousandLevelsFailWith3AndTheProcessSurvives)
{
    FibexFixture fixture;
    const std::string path = fixture.WriteFile("deep.xml", Nested(100000));
    FibexReader reader(std::string{});
    // 100000 levels must come back as kLoadNotXml, with IsParsedOK reporting 0, rather than ending
    // the test process.
    EXPECT_EQ(reader.LoadFile(path), FibexReader::kLoadNotXml);
    EXPECT_EQ(reader.IsParsedOK(), 0);
}

TEST(XmlDocumentLoader, EntityExpansionBombFailsWith3)
{
    std::string entities = "<!ENTITY e0 \"0123456789\">\n";
    // Each level declares an entity made of ten references to the one below it, so the lengths
    // grow tenfold per level. e0 is 10 characters, e1 is 100, and e9 is 10^10, all from a file of
    // a few hundred bytes.
    for (int level = 1; level <= 9; ++level) {
        std::string body;
        for (int i = 0; i < 10; ++i) {
            body += "&e" + std::to_string(level - 1) + ";";
        }
        entities += "<!ENTITY e" + std::to_string(level) + " \"" + body + "\">\n";
    }
    FibexFixture fixture;
    const std::string path = fixture.WriteFile("bomb.xml", WithEntities(entities, "&e9;"));
    FibexReader reader(std::string{});
    EXPECT_EQ(reader.LoadFile(path), FibexReader::kLoadNotXml);
}

TEST(XmlDocumentLoader, OneEntityRepeatedFarBeyondTheFilesSizeFailsWith3)
{
    // Each expansion stays under the reader's per-entity limit; only the total grows.
    const std::string entity = "<!ENTITY e \"" + std::string(4000, 'x') + "\">\n";
    // 2000 references to a 4000-character entity expand to 8,000,000 characters per use, and
    // WithEntities uses the name twice, from a file of roughly 10 KB, so the load is refused. The
    // attribute case spreads the same count over attribute values. 20 references give 80,000
    // characters per use and must load.
    const struct {
        const char* label;
        std::string name;
        bool refused;
    } cases[] = {
        {"text, 2,000 references", [] {
             std::string name;
             for (int i = 0; i < 2000; ++i) {
                 name += "&e;";
             }
             return name;
         }(), true},
        {"attributes, 2,000 references", [] {
             std::string name = "n";
             for (int i = 0; i < 2000; ++i) {
                 name += "<ho:X a=\"&e;\"/>";
             }
             return name;
         }(), true},
        {"text, 20 references", "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;", false},
    };
    FibexFixture fixture;
    for (const auto& c : cases) {
        const std::string path = fixture.WriteFile("repeat.xml", WithEntities(entity, c.name));
        FibexReader reader(std::string{});
        // Only refusal is compared: a refused case must return kLoadNotXml, and an accepted one
        // may return any other code.
        EXPECT_EQ(reader.LoadFile(path) == FibexReader::kLoadNotXml, c.refused) << c.label;
    }
}

TEST(XmlDocumentLoader, EntityLimitsHoldInEveryEncoding)
{
    const std::string entity = "<!ENTITY e \"" + std::string(4000, 'x') + "\">\n";
    std::string references;
    for (int i = 0; i < 2000; ++i) {
        references += "&e;";
    }
    // The same 2000-reference total must be refused and three references accepted by
    // ParseXmlDocument, however the bytes are encoded.
    for (const XmlEncoding encoding : ovra::test::kXmlEncodings) {
        for (const auto& [name, refused] :
             {std::pair<std::string, bool>{references, true}, {"&e;&e;&e;", false}}) {
            const std::string document = WithEntities(entity, name);
            // Without its UTF-8 declaration: each encoding names itself.
            const QString body = QString::fromStdString(document.substr(document.find('\n') + 1));
            QDomDocument parsed;
            EXPECT_EQ(ParseXmlDocument(ovra::test::Encoded(body, encoding), parsed), !refused)
                << ovra::test::EncodingName(encoding);
        }
    }
}

TEST(XmlDocumentLoader, SmallInternalEntitiesStillExpand)
{
    FibexFixture fixture;
    FibexParts parts;
    parts.units = "<ho:UNIT ID=\"u\"><ho:SHORT-NAME>v&n;</ho:SHORT-NAME></ho:UNIT>";
    std::string document = FibexDocument(parts);
    // A DOCTYPE declaring a short entity goes in after the first line, which is the XML
    // declaration. The unit's short name must then read "v" followed by the entity's "speed".
    document.insert(document.find('\n') + 1, "<!DOCTYPE fx:FIBEX [\n<!ENTITY n \"speed\">\n]>\n");
    const std::string path = fixture.WriteFile("entity.xml", document);
    FibexReader reader(path);
    ASSERT_EQ(reader.IsParsedOK(), 1);
    EXPECT_EQ(reader.database->units.at("u").name, "vspeed");
}

TEST(XmlDocumentLoader, ExternalEntitiesAreNeverRead)
{
    FibexFixture fixture;
    const std::string secret = fixture.WriteFile("secret.txt", "TOPSECRET");
    // Four ways to point an entity at the file on disk: a file URL, a bare path, a PUBLIC
    // identifier with a file URL, and a parameter entity referenced inside the DTD.
    const std::string declarations[] = {
        "<!ENTITY ext SYSTEM \"file://" + secret + "\">\n",
        "<!ENTITY ext SYSTEM \"" + secret + "\">\n",
        "<!ENTITY ext PUBLIC \"-//x//y\" \"file://" + secret + "\">\n",
        "<!ENTITY % par SYSTEM \"file://" + secret + "\">\n%par;\n<!ENTITY ext \"x\">\n",
    };
    for (const std::string& declaration : declarations) {
        const std::string path = fixture.WriteFile("external.xml", WithEntities(declaration, "&ext;"));
        QDomDocument document;
        // Loading may succeed or fail. Only a loaded tree is inspected, and its text must not
        // contain the file's content.
        if (LoadXmlDocument(QString::fromStdString(path), document) == XmlLoadStatus::Loaded) {
            EXPECT_FALSE(document.toString().contains("TOPSECRET")) << declaration;
        }
        FibexReader reader(std::string{});
        // The reader's dump must not contain the file's content, whatever code LoadFile returns.
        const uint32_t code = reader.LoadFile(path);
        EXPECT_EQ(ovra::test::DumpFibex(code, *reader.database).find("TOPSECRET"), std::string::npos)
            << declaration;
    }
}

TEST(XmlDocumentLoader, MissingFileAndNonXmlAreTold)
{
    FibexFixture fixture;
    QDomDocument document;
    // A missing path reports CannotOpen, which is kept distinct from an existing file that is not
    // XML, which reports NotWellFormed.
    EXPECT_EQ(LoadXmlDocument(QString::fromStdString(fixture.MissingPath()), document),
              XmlLoadStatus::CannotOpen);
    const std::string path = fixture.WriteFile("text.xml", "hello");
    EXPECT_EQ(LoadXmlDocument(QString::fromStdString(path), document),
              XmlLoadStatus::NotWellFormed);
}
