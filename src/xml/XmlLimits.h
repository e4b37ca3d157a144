#pragma once
// The limits a document must keep while it is read, counted token by token: nesting depth and
// the size of its text and attribute values with every entity expanded.

#include <QXmlStreamReader>
#include <QtGlobal>

namespace ovra::xml {

class XmlLimits {
public:
    /// At most `textLimit` characters of text and attribute values.
    explicit XmlLimits(qint64 textLimit);
    /// The limits of a file of `bytes` bytes.
    static XmlLimits ForFileOfSize(qint64 bytes);

    /// Counts the reader's current token (an element's start with its attribute values, an
    /// element's end, text); false when the document goes beyond a limit with it.
    bool Count(const QXmlStreamReader& reader);

private:
    bool AddText(qint64 size);

    qint64 textLimit_;
    qint64 text_ = 0;
    int depth_ = 0;
};

}  // namespace ovra::xml
