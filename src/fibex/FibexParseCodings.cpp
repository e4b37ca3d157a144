/*
 * Reads every CODING under fx:PROCESSING-INFORMATION into db.codings by ID. It takes the name,
 * description, coded type with its type code, and each COMPU-METHOD. It stops at the first coding
 * without a name, keeping the codings stored before it.
 */
#include "fibex/FibexReader.h"

#include "fibex/FibexCompuMethod.h"
#include "fibex/FibexElements.h"
#include "fibex/FibexTypeCode.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kCodingWithoutName = 2;

// Base data type, category, encoding and bit length of the ho:CODED-TYPE child; a coding
// without one reads empty attributes and bit length 0.
void ReadCodedType(const XmlNode& codingElement, tCodingInfo& coding)
{
    const XmlNode codedType = ElementAtPath(codingElement, "ho:CODED-TYPE");
    // When the coded type lacks a base data type, or is missing, the one of ho:PHYSICAL-TYPE is
    // taken.
    coding.baseDataType = RawAttribute(codedType, "ho:BASE-DATA-TYPE");
    if (coding.baseDataType.empty()) {
        const XmlNode physical = ElementAtPath(codingElement, "ho:PHYSICAL-TYPE");
        coding.baseDataType = RawAttribute(physical, "ho:BASE-DATA-TYPE");
    }
    coding.category = RawAttribute(codedType, "CATEGORY");
    // The bit length is cut to 16 bits.
    coding.bitLength = static_cast<uint16_t>(GetElementUInt(codedType, "ho:BIT-LENGTH", 0));
    coding.encoding = RawAttribute(codedType, "ENCODING");
    // This is called last, once base type, category, bit length and encoding are in place.
    SetTypeCode(coding);
}

}  // namespace

uint32_t FibexReader::ParseCodings()
{
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:PROCESSING-INFORMATION/fx:CODINGS/fx:CODING", elements)) {
        // A file without codings is no failure: the step returns 0.
        return 0;
    }
    for (const XmlNode element : elements) {
        tCodingInfo coding;
        if (!GetElementText(element, "ho:SHORT-NAME", coding.name, true)) {
            return kCodingWithoutName;
        }
        GetElementText(element, "ho:DESC", coding.desc, true);
        ReadCodedType(element, coding);
        XmlNodeList methods;
        ElementsAtPath(element, "ho:COMPU-METHODS/ho:COMPU-METHOD", methods);
        for (const XmlNode method : methods) {
            // The methods share the database's units map, so their unit references insert entries
            // there.
            coding.compuMethods.append(ReadCompuMethod(method, database->units));
        }
        coding.compuMethodCount = methods.count();
        database->codings[ElementId(element)] = coding;
    }
    return 0;
}

}  // namespace ovra::fibex
