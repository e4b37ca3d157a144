#include "xml/XmlDocumentLoader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace ovra::xml {

namespace {

// Text and attribute values outgrow the file only through entities. The reader bounds each
// entity, but one entity referenced many times still multiplies a small file into gigabytes.
qint64 ExpandedTextLimit(const QByteArray& content)
{
    return kMaxTextGrowth * static_cast<qint64>(content.size()) + kTextAllowance;
}

qint64 AttributeTextSize(const QXmlStreamReader& reader)
{
    qint64 size = 0;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        size += attribute.value().size();
    }
    return size;
}

// Streams through the whole content without building a tree: well-formed, within depth and
// within the expanded text limit.
bool IsWithinLimits(const QByteArray& content)
{
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    const qint64 textLimit = ExpandedTextLimit(content);
    qint64 text = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxXmlDepth) {
                return false;
            }
            text += AttributeTextSize(reader);
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            text += reader.text().size();
        }
        if (text > textLimit) {
            return false;
        }
    }
    return !reader.hasError();
}

}  // namespace

bool ParseXmlDocument(const QByteArray& content, QDomDocument& document)
{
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
    return ParseXmlDocument(content, document) ? XmlLoadStatus::Loaded
                                               : XmlLoadStatus::NotWellFormed;
}

}  // namespace ovra::xml
