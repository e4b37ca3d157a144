#include "xml/XmlDocumentLoader.h"

#include "xml/XmlDomBuilder.h"
#include "xml/XmlLimits.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

namespace ovra::xml {

namespace {

// Streams through the whole device without building a tree: well-formed and within the limits.
bool IsWithinLimits(QIODevice& device)
{
    XmlLimits limits = XmlLimits::ForFileOfSize(device.size());
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!limits.Count(reader)) {
            return false;
        }
    }
    return !reader.hasError();
}

// A document type declaration may bring entities in; their declarations go into the document's
// type node, which only Qt's builder fills. So such a document is read twice: the limits first,
// then Qt's builder.
bool ParseWithDocumentType(QIODevice& device, QDomDocument& document)
{
    if (!device.reset() || !IsWithinLimits(device) || !device.reset()) {
        return false;
    }
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    return document.setContent(&reader, false);
}

// The device is read in chunks, decoded as it goes, in one pass that checks the limits and
// builds the tree, and indexes it when asked to.
bool ParseDevice(QIODevice& device, QDomDocument& document, XmlIndex* index)
{
    XmlLimits limits = XmlLimits::ForFileOfSize(device.size());
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    const DomBuild result = BuildDom(reader, limits, document, index);
    const bool parsed = result == DomBuild::HasDtd ? ParseWithDocumentType(device, document)
                                                   : result == DomBuild::Built;
    if (!parsed) {
        if (index != nullptr) {
            index->Clear();  // before the tree whose elements it holds goes
        }
        document = QDomDocument();
        return false;
    }
    if (index != nullptr && result == DomBuild::HasDtd) {
        index->Build(document);
    }
    return true;
}

bool ParseBytes(const QByteArray& content, QDomDocument& document, XmlIndex* index)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return ParseDevice(buffer, document, index);
}

XmlLoadStatus LoadFile(const QString& path, QDomDocument& document, XmlIndex* index)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return XmlLoadStatus::CannotOpen;
    }
    // A pipe tells its size only once read, and cannot be read twice.
    const bool parsed = file.isSequential() ? ParseBytes(file.readAll(), document, index)
                                            : ParseDevice(file, document, index);
    return parsed ? XmlLoadStatus::Loaded : XmlLoadStatus::NotWellFormed;
}

}  // namespace

bool ParseXmlDocument(const QByteArray& content, QDomDocument& document)
{
    return ParseBytes(content, document, nullptr);
}

XmlLoadStatus LoadXmlDocument(const QString& path, QDomDocument& document)
{
    return LoadFile(path, document, nullptr);
}

XmlLoadStatus LoadXmlDocument(const QString& path, QDomDocument& document, XmlIndex& index)
{
    return LoadFile(path, document, &index);
}

uint32_t LoadResult(XmlLoadStatus status)
{
    switch (status) {
    case XmlLoadStatus::CannotOpen:
        return kLoadCannotOpen;
    case XmlLoadStatus::NotWellFormed:
        return kLoadNotXml;
    case XmlLoadStatus::Loaded:
        break;
    }
    return kLoadOk;
}

}  // namespace ovra::xml
