#pragma once
// One document in the encodings the stream reader has to tell apart by itself.

#include <QByteArray>
#include <QString>

namespace ovra::test {

enum class XmlEncoding {
    Utf8,
    Utf8WithBom,
    Utf16LittleEndian,  // with its byte order mark
    Utf16BigEndian,     // with its byte order mark
    Latin1,             // declared ISO-8859-1
};

constexpr XmlEncoding kXmlEncodings[] = {
    XmlEncoding::Utf8,           XmlEncoding::Utf8WithBom, XmlEncoding::Utf16LittleEndian,
    XmlEncoding::Utf16BigEndian, XmlEncoding::Latin1,
};

const char* EncodingName(XmlEncoding encoding);

/// `document` (without an XML declaration; Latin-1 characters only for Latin1) as the bytes of
/// a file in `encoding`, with the declaration or byte order mark that names it.
QByteArray Encoded(const QString& document, XmlEncoding encoding);

}  // namespace ovra::test
