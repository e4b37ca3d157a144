/*
 * Loads an XML file into a DOM document in two passes over the same bytes. A streaming pass first
 * rejects malformed content or nesting deeper than kMaxXmlDepth without building a tree. Only then
 * is a second reader handed to QDomDocument.
 */
#include "fibex/XmlDocumentLoader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace ovra::xml {

namespace {

// Streams through the whole content without building a tree: well-formed and within depth.
bool IsWithinLimits(const QByteArray& content)
{
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Counted on entry, so the first element too deep stops the scan without reading the
            // rest.
            if (++depth > kMaxXmlDepth) {
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Catches malformed or truncated content that ended the loop early.
    return !reader.hasError();
}

}  // namespace

bool ParseXmlDocument(const QByteArray& content, QDomDocument& document)
{
    // Cleared up front and again after a failed parse, so a false result always leaves an empty
    // document.
    document = QDomDocument();
    if (!IsWithinLimits(content)) {
        return false;
    }
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    if (!document.setContent(&reader, false)) {
        document = QDomDocument();
        return false;
    }
    return true;
}

XmlLoadStatus LoadXmlDocument(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return XmlLoadStatus::CannotOpen;
    }
    const QByteArray content = file.readAll();
    file.close();
    // Too deep and malformed both come back as NotWellFormed.
    return ParseXmlDocument(content, document) ? XmlLoadStatus::Loaded
                                               : XmlLoadStatus::NotWellFormed;
}

}  // namespace ovra::xml
