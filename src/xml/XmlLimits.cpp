#include "xml/XmlLimits.h"

#include "xml/XmlDocumentLoader.h"

namespace ovra::xml {

XmlLimits::XmlLimits(qint64 textLimit) : textLimit_(textLimit) {}

// Text and attribute values outgrow the file only through entities. The stream reader bounds
// each entity, but one entity referenced many times still multiplies a small file into gigabytes.
XmlLimits XmlLimits::ForFileOfSize(qint64 bytes)
{
    return XmlLimits(kMaxTextGrowth * bytes + kTextAllowance);
}

bool XmlLimits::Count(const QXmlStreamReader& reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement: {
        if (++depth_ > kMaxXmlDepth) {
            return false;
        }
        qint64 size = 0;
        const QXmlStreamAttributes attributes = reader.attributes();  // const: no deep copy
        for (const QXmlStreamAttribute& attribute : attributes) {
            size += attribute.value().size();
        }
        return AddText(size);
    }
    case QXmlStreamReader::EndElement:
        --depth_;
        return true;
    case QXmlStreamReader::Characters:
        return AddText(reader.text().size());
    default:
        return true;
    }
}

bool XmlLimits::AddText(qint64 size)
{
    text_ += size;
    return text_ <= textLimit_;
}

}  // namespace ovra::xml
