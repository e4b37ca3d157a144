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

bool XmlLimits::EnterElement(const QXmlStreamAttributes& attributes)
{
    if (++depth_ > kMaxXmlDepth) {
        return false;
    }
    qint64 size = 0;
    for (const QXmlStreamAttribute& attribute : attributes) {
        size += attribute.value().size();
    }
    return AddText(size);
}

void XmlLimits::LeaveElement()
{
    --depth_;
}

bool XmlLimits::AddText(qint64 size)
{
    text_ += size;
    return text_ <= textLimit_;
}

}  // namespace ovra::xml
