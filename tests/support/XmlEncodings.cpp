/*
 * Turns a QString into the bytes of a file in each XmlEncoding, putting a byte order mark or a
 * declaration in front; EncodingName gives each encoding's label.
 */
#include "support/XmlEncodings.h"

namespace ovra::test {

namespace {

QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    // Prepends U+FEFF, so the bytes start FE FF for big-endian and FF FE for little-endian; each
    // QChar is one UTF-16 code unit, written as two bytes.
    for (const QChar c : QChar(0xFEFF) + text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

}  // namespace

const char* EncodingName(XmlEncoding encoding)
{
    switch (encoding) {
    case XmlEncoding::Utf8:
        return "UTF-8";
    case XmlEncoding::Utf8WithBom:
        return "UTF-8 with BOM";
    case XmlEncoding::Utf16LittleEndian:
        return "UTF-16LE";
    case XmlEncoding::Utf16BigEndian:
        return "UTF-16BE";
    case XmlEncoding::Latin1:
        return "ISO-8859-1";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

QByteArray Encoded(const QString& document, XmlEncoding encoding)
{
    switch (encoding) {
    case XmlEncoding::Utf8:
        return document.toUtf8();
    case XmlEncoding::Utf8WithBom:
        // EF BB BF is the UTF-8 byte order mark.
        return "\xEF\xBB\xBF" + document.toUtf8();
    case XmlEncoding::Utf16LittleEndian:
        return Utf16(document, false);
    case XmlEncoding::Utf16BigEndian:
        return Utf16(document, true);
    case XmlEncoding::Latin1:
        // Characters outside Latin-1 do not survive toLatin1.
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + document.toLatin1();
    }
    return QByteArray();
}

}  // namespace ovra::test
