/*
 * Turns element text and attributes into numbers, flags and UTF-8 strings for both readers. Each
 * getter is written once as a template over its start type. Overloaded Find, Text and Attribute
 * pick the DOM or the indexed way of finding and reading an element, so both variants take the
 * same steps. Find reduces the path status to found or not, so an empty path reads as a missing
 * element. The public functions at the end only forward to these templates.
 */
#include "xml/XmlGetters.h"

#include "xml/StringHelpers.h"
#include "xml/XmlElements.h"
#include "xml/XmlIndex.h"
#include "xml/XmlPath.h"

#include <QDomNodeList>
#include <QString>

#include <cmath>

namespace ovra::xml {

namespace {

bool Find(const QDomElement& start, const char* path, QDomElement& found)
{
    return FindElementByLatin1Path(start, path, found) == kPathFound;
}

bool Find(const XmlNode& start, const char* path, XmlNode& found)
{
    return FindElementByPath(start, path, found) == kPathFound;
}

// QDomElement::text, without building a new string when the element's only child is its text.
QString Text(const QDomElement& element)
{
    // A lone text child already holds the whole text, so its value is returned as is. Mixed or
    // nested content falls back to text(), which joins the text of every descendant.
    const QDomNode child = element.firstChild();
    if (child.isText() && child.nextSibling().isNull()) {
        return child.nodeValue();
    }
    return element.text();
}

QString Text(const XmlNode& element)
{
    // Reads through the node's DOM element, so both overloads give the same text.
    return Text(element.Element());
}

QString Attribute(const QDomElement& element, const char* name)
{
    return element.attribute(QString::fromLatin1(name));
}

QString Attribute(const XmlNode& element, const char* name)
{
    // A null node gives an empty string, as a missing attribute does.
    return element.Attribute(name);
}

uint8_t IsTrue(const QString& text)
{
    // The text is not trimmed: "TRUE" gives 1, while " true" and "1" give 0.
    return text.toLower() == QLatin1String("true") ? 1 : 0;
}

// The UTF-8 of `text` (trimmed of spaces when `trim`) in `out`; ASCII goes straight in.
void StoreText(const QString& text, std::string& out, bool trim)
{
    // Sized for one byte per UTF-16 unit and filled while every unit is ASCII. The first unit
    // above 0x7F drops that work and converts the whole text to UTF-8 instead. Example: "Maß"
    // copies M and a, then at ß becomes the four-byte UTF-8 string. Whatever `out` held before is
    // overwritten either way.
    out.resize(static_cast<size_t>(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c > 0x7F) {
            out = text.toStdString();
            break;
        }
        out[static_cast<size_t>(i)] = static_cast<char>(c);
    }
    if (trim) {
        text::TrimSpaces(out);
    }
}

// Each getter once, for a start that is a DOM element or a node of an indexed document.

template <typename Start>
float ElementFloat(const Start& start, const char* path, float fallback)
{
    Start found;
    // Only a missing element gives `fallback`; a found element whose text does not convert gives
    // 0.
    return Find(start, path, found) ? TextToFloat(Text(found)) : fallback;
}

template <typename Start>
double ElementDouble(const Start& start, const char* path, double fallback)
{
    Start found;
    // Parsed in single precision and then widened, so "0.1" reads as about 0.10000000149, not the
    // double nearest 0.1.
    return Find(start, path, found) ? static_cast<double>(TextToFloat(Text(found))) : fallback;
}

template <typename Start>
uint32_t ElementUInt(const Start& start, const char* path, uint32_t fallback)
{
    Start found;
    // Base 10 is fixed, so "010" reads as 10 and "0x10" reads as 0.
    return Find(start, path, found) ? Text(found).toUInt(nullptr, 10) : fallback;
}

template <typename Start>
uint64_t ElementHex64(const Start& start, const char* path, uint64_t fallback)
{
    Start found;
    // Base 16 in 64 bits: "FF" and "ff" both read as 255, and a value past 64 bits reads as 0.
    return Find(start, path, found) ? Text(found).toULongLong(nullptr, 16) : fallback;
}

template <typename Start>
bool ElementUIntOpt(const Start& start, const char* path, uint32_t& out)
{
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    // Written only once the element is found; a found element with bad text still overwrites `out`
    // with 0.
    out = Text(found).toUInt(nullptr, 10);
    return true;
}

template <typename Start>
bool ElementUShortOpt(const Start& start, const char* path, uint16_t& out)
{
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    // A value past 65535, such as 70000, fails the conversion and stores 0.
    out = Text(found).toUShort(nullptr, 10);
    return true;
}

template <typename Start>
uint8_t ElementBool(const Start& start, const char* path, uint8_t fallback)
{
    Start found;
    return Find(start, path, found) ? IsTrue(Text(found)) : fallback;
}

template <typename Start>
bool ElementBoolOpt(const Start& start, const char* path, uint8_t& out)
{
    // Cleared before the search, unlike the other Opt getters, so a missing element leaves 0 in
    // `out`.
    out = 0;
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    out = IsTrue(Text(found));
    return true;
}

template <typename Start>
bool ElementText(const Start& start, const char* path, std::string& out, bool trim)
{
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    StoreText(Text(found), out, trim);
    return true;
}

template <typename Start>
bool AttributeText(const Start& start, const char* path, const char* attribute, std::string& out,
                   bool trim)
{
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    // An element without the attribute still counts as found and leaves `out` empty.
    StoreText(Attribute(found, attribute), out, trim);
    return true;
}

template <typename Start>
bool AttributeBool(const Start& start, const char* path, const char* attribute, uint8_t& out)
{
    Start found;
    if (!Find(start, path, found)) {
        return false;
    }
    // A missing attribute reads as empty text and so gives 0.
    out = IsTrue(Attribute(found, attribute));
    return true;
}

// The list type comes first because it cannot be deduced from the arguments; the ElementsAtPath
// overload for Start fills it. The generic lambda takes either a QDomElement or an XmlNode.
template <typename List, typename Start>
std::vector<float> ListedFloats(const Start& start, const char* path)
{
    std::vector<float> values;
    List elements;
    // A missing step gives an empty vector; each listed element adds one value, 0 for text that
    // does not convert.
    if (ElementsAtPath(start, path, elements)) {
        values.reserve(static_cast<size_t>(elements.count()));
        ForEachElement(elements, [&values](const auto& element) {
            values.push_back(TextToFloat(Text(element)));
        });
    }
    return values;
}

}  // namespace

float TextToFloat(const QString& text)
{
    bool ok = false;
    // A failed conversion, an infinity or a NaN all give 0. For example, "1e40" is beyond the
    // float range and "abc" does not convert, so both read as 0.
    const float value = text.toFloat(&ok);
    // "inf" and "nan" convert, but no file value means them: the codec must never see one.
    return ok && std::isfinite(value) ? value : 0.0f;
}

std::vector<float> FloatsAt(const QDomElement& start, const char* path)
{
    return ListedFloats<QDomNodeList>(start, path);
}

std::vector<float> FloatsAt(const XmlNode& start, const char* path)
{
    return ListedFloats<XmlNodeList>(start, path);
}

// Every public getter below forwards to its template, so a change to one body applies to both
// start types.
float GetElementFloat(const QDomElement& start, const char* path, float fallback)
{
    return ElementFloat(start, path, fallback);
}

float GetElementFloat(const XmlNode& start, const char* path, float fallback)
{
    return ElementFloat(start, path, fallback);
}

double GetElementDouble(const QDomElement& start, const char* path, double fallback)
{
    return ElementDouble(start, path, fallback);
}

double GetElementDouble(const XmlNode& start, const char* path, double fallback)
{
    return ElementDouble(start, path, fallback);
}

uint32_t GetElementUInt(const QDomElement& start, const char* path, uint32_t fallback)
{
    return ElementUInt(start, path, fallback);
}

uint32_t GetElementUInt(const XmlNode& start, const char* path, uint32_t fallback)
{
    return ElementUInt(start, path, fallback);
}

uint64_t GetElementHex64(const QDomElement& start, const char* path, uint64_t fallback)
{
    return ElementHex64(start, path, fallback);
}

uint64_t GetElementHex64(const XmlNode& start, const char* path, uint64_t fallback)
{
    return ElementHex64(start, path, fallback);
}

bool GetElementUIntOpt(const QDomElement& start, const char* path, uint32_t& out)
{
    return ElementUIntOpt(start, path, out);
}

bool GetElementUIntOpt(const XmlNode& start, const char* path, uint32_t& out)
{
    return ElementUIntOpt(start, path, out);
}

bool GetElementUShortOpt(const QDomElement& start, const char* path, uint16_t& out)
{
    return ElementUShortOpt(start, path, out);
}

bool GetElementUShortOpt(const XmlNode& start, const char* path, uint16_t& out)
{
    return ElementUShortOpt(start, path, out);
}

uint8_t GetElementBool(const QDomElement& start, const char* path, uint8_t fallback)
{
    return ElementBool(start, path, fallback);
}

uint8_t GetElementBool(const XmlNode& start, const char* path, uint8_t fallback)
{
    return ElementBool(start, path, fallback);
}

bool GetElementBoolOpt(const QDomElement& start, const char* path, uint8_t& out)
{
    return ElementBoolOpt(start, path, out);
}

bool GetElementBoolOpt(const XmlNode& start, const char* path, uint8_t& out)
{
    return ElementBoolOpt(start, path, out);
}

bool GetElementText(const QDomElement& start, const char* path, std::string& out, bool trim)
{
    return ElementText(start, path, out, trim);
}

bool GetElementText(const XmlNode& start, const char* path, std::string& out, bool trim)
{
    return ElementText(start, path, out, trim);
}

bool GetAttributeText(const QDomElement& start, const char* path, const char* attribute,
                      std::string& out, bool trim)
{
    return AttributeText(start, path, attribute, out, trim);
}

bool GetAttributeText(const XmlNode& start, const char* path, const char* attribute,
                      std::string& out, bool trim)
{
    return AttributeText(start, path, attribute, out, trim);
}

bool GetAttributeBool(const QDomElement& start, const char* path, const char* attribute,
                      uint8_t& out)
{
    return AttributeBool(start, path, attribute, out);
}

bool GetAttributeBool(const XmlNode& start, const char* path, const char* attribute, uint8_t& out)
{
    return AttributeBool(start, path, attribute, out);
}

}  // namespace ovra::xml
