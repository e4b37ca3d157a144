#pragma once
// The limits a document must keep while it is read, counted token by token: nesting depth and
// the size of its text and attribute values with every entity expanded.

#include <QXmlStreamAttributes>
#include <QtGlobal>

namespace ovra::xml {

class XmlLimits {
public:
    /// At most `textLimit` characters of text and attribute values.
    explicit XmlLimits(qint64 textLimit);
    /// The limits of a file of `bytes` bytes.
    static XmlLimits ForFileOfSize(qint64 bytes);

    /// Counts an opened element with its attribute values; false when it nests too deep or the
    /// text grows beyond the limit.
    bool EnterElement(const QXmlStreamAttributes& attributes);
    void LeaveElement();
    /// Counts `size` characters of text; false when the text grows beyond the limit.
    bool AddText(qint64 size);

private:
    qint64 textLimit_;
    qint64 text_ = 0;
    int depth_ = 0;
};

}  // namespace ovra::xml
