#include "xml/XmlGetters.h"

#include "xml/StringHelpers.h"
#include "xml/XmlPath.h"

#include <QString>

#include <cmath>

namespace ovra::xml {

namespace {

bool Find(const QDomElement& start, const char* path, QDomElement& found)
{
    return FindElementByLatin1Path(start, path, found) == kPathFound;
}

uint8_t IsTrue(const QString& text)
{
    return text.toLower() == QLatin1String("true") ? 1 : 0;
}

void StoreText(const QString& text, std::string& out, bool trim)
{
    out = text.toStdString();
    if (trim) {
        text::TrimSpaces(out);
    }
}

}  // namespace

float TextToFloat(const QString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    // "inf" and "nan" convert, but no file value means them: the codec must never see one.
    return ok && std::isfinite(value) ? value : 0.0f;
}

float GetElementFloat(const QDomElement& start, const char* path, float fallback)
{
    QDomElement found;
    return Find(start, path, found) ? TextToFloat(found.text()) : fallback;
}

double GetElementDouble(const QDomElement& start, const char* path, double fallback)
{
    QDomElement found;
    return Find(start, path, found) ? static_cast<double>(TextToFloat(found.text())) : fallback;
}

uint32_t GetElementUInt(const QDomElement& start, const char* path, uint32_t fallback)
{
    QDomElement found;
    return Find(start, path, found) ? found.text().toUInt(nullptr, 10) : fallback;
}

uint64_t GetElementHex64(const QDomElement& start, const char* path, uint64_t fallback)
{
    QDomElement found;
    return Find(start, path, found) ? found.text().toULongLong(nullptr, 16) : fallback;
}

bool GetElementUIntOpt(const QDomElement& start, const char* path, uint32_t& out)
{
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    out = found.text().toUInt(nullptr, 10);
    return true;
}

bool GetElementUShortOpt(const QDomElement& start, const char* path, uint16_t& out)
{
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    out = found.text().toUShort(nullptr, 10);
    return true;
}

uint8_t GetElementBool(const QDomElement& start, const char* path, uint8_t fallback)
{
    QDomElement found;
    return Find(start, path, found) ? IsTrue(found.text()) : fallback;
}

bool GetElementBoolOpt(const QDomElement& start, const char* path, uint8_t& out)
{
    out = 0;
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    out = IsTrue(found.text());
    return true;
}

bool GetElementText(const QDomElement& start, const char* path, std::string& out, bool trim)
{
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    StoreText(found.text(), out, trim);
    return true;
}

bool GetAttributeText(const QDomElement& start, const char* path, const char* attribute,
                      std::string& out, bool trim)
{
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    StoreText(found.attribute(QString::fromLatin1(attribute)), out, trim);
    return true;
}

bool GetAttributeBool(const QDomElement& start, const char* path, const char* attribute,
                      uint8_t& out)
{
    QDomElement found;
    if (!Find(start, path, found)) {
        return false;
    }
    out = IsTrue(found.attribute(QString::fromLatin1(attribute)));
    return true;
}

}  // namespace ovra::xml
