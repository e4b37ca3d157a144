#include "fibex/FibexReader.h"

#include "fibex/FibexCompuMethod.h"
#include "fibex/FibexTypeCode.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kCodingWithoutName = 2;

std::string AttributeOf(const QDomElement& element, const char* name)
{
    return element.attribute(QString::fromLatin1(name)).toStdString();
}

// Base data type, category, encoding and bit length of the ho:CODED-TYPE child; a coding
// without one reads empty attributes and bit length 0.
void ReadCodedType(const QDomElement& codingElement, tCodingInfo& coding)
{
    const QDomElement codedType = codingElement.firstChildElement(QStringLiteral("ho:CODED-TYPE"));
    coding.baseDataType = AttributeOf(codedType, "ho:BASE-DATA-TYPE");
    if (coding.baseDataType.empty()) {
        const QDomElement physical =
            codingElement.firstChildElement(QStringLiteral("ho:PHYSICAL-TYPE"));
        coding.baseDataType = AttributeOf(physical, "ho:BASE-DATA-TYPE");
    }
    coding.category = AttributeOf(codedType, "CATEGORY");
    coding.bitLength = static_cast<uint16_t>(xml::GetElementUInt(codedType, "ho:BIT-LENGTH", 0));
    coding.encoding = AttributeOf(codedType, "ENCODING");
    SetTypeCode(coding);
}

}  // namespace

uint32_t FibexReader::ParseCodings()
{
    QDomNodeList elements;
    if (ElementsByPath(FibexRoot(), "fx:PROCESSING-INFORMATION/fx:CODINGS/fx:CODING", elements) !=
        xml::kPathFound) {
        return 0;
    }
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        tCodingInfo coding;
        if (!GetElementText(element, "ho:SHORT-NAME", coding.name, true)) {
            return kCodingWithoutName;
        }
        GetElementText(element, "ho:DESC", coding.desc, true);
        ReadCodedType(element, coding);
        QDomNodeList methods;
        ElementsByPath(element, "ho:COMPU-METHODS/ho:COMPU-METHOD", methods);
        for (int m = 0; m < methods.count(); ++m) {
            coding.compuMethods.append(ReadCompuMethod(methods.item(m).toElement(), database->units));
        }
        coding.compuMethodCount = methods.count();
        database->codings[AttributeOf(element, "ID")] = coding;
    }
    return 0;
}

}  // namespace ovra::fibex
