#pragma once
// The one way the database readers turn a file into a DOM document.
//
// The file is read once, in chunks, by one stream reader whose tokens build the tree. On every
// token the reader's limits are checked: Qt's DOM recurses per nesting level (a deeply nested
// file would overflow the stack), so documents nested deeper than kMaxXmlDepth are refused, and
// so are documents whose text and attribute values, entities expanded, exceed kMaxTextGrowth
// times the file's size plus kTextAllowance characters. A document with a document type
// declaration (the only way entities come in) is checked in a pass of its own and then built by
// Qt's builder. QXmlStreamReader never fetches external entities and fails entities that expand
// beyond its expansion limit. Names are kept as written (no namespace processing).

#include "xml/XmlIndex.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <cstdint>

namespace ovra::xml {

constexpr int kMaxXmlDepth = 256;
constexpr qint64 kMaxTextGrowth = 8;
constexpr qint64 kTextAllowance = 1 << 20;

enum class XmlLoadStatus {
    Loaded,
    CannotOpen,     // the file cannot be opened for reading
    NotWellFormed,  // not well-formed XML, nested too deep, or an entity expands too far
};

/// Parses `content` into `document`; false (and an empty document) when it is refused.
bool ParseXmlDocument(const QByteArray& content, QDomDocument& document);

/// Reads the file at `path` and parses it with ParseXmlDocument.
XmlLoadStatus LoadXmlDocument(const QString& path, QDomDocument& document);

/// LoadXmlDocument that also indexes the document in `index`, in the same pass. A file that does
/// not parse leaves an index of nothing; one that cannot be opened leaves both as they were. The
/// index must not outlive `document`'s tree.
XmlLoadStatus LoadXmlDocument(const QString& path, QDomDocument& document, XmlIndex& index);

// What both readers' LoadFile returns when the document itself cannot be had.
constexpr uint32_t kLoadOk = 0;
constexpr uint32_t kLoadCannotOpen = 2;
constexpr uint32_t kLoadNotXml = 3;

/// kLoadOk for a loaded document, otherwise the reader's result for why it is not.
uint32_t LoadResult(XmlLoadStatus status);

}  // namespace ovra::xml
