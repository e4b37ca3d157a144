// Device-wide settings: byte and text parameters, IP address, time offset, CPU reset.
#include <QHostAddress>
#include <QString>
#include <QVector>

#include "device/AnswerTypes.h"
#include "device/ByteOrder.h"
#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"

using namespace ovra::device;

namespace {

constexpr uint8_t kOutOfRange = 5;
constexpr size_t kDevStringField = 32;
constexpr size_t kDevStringMax = kDevStringField - 1;  // room for the NUL after the text
constexpr int64_t kNanosecondsPerSecond = 1000000000;

/// The text's Latin-1 bytes, NUL and zeros in the 32-byte field; false when it does not fit.
bool Latin1Field(const char* text, uint8_t (&field)[kDevStringField])
{
    const QVector<uint> characters = QString::fromUtf8(text).toUcs4();
    if (static_cast<size_t>(characters.size()) > kDevStringMax)
        return false;
    for (int i = 0; i < characters.size(); ++i)
        field[i] = characters[i] <= 0xFF ? static_cast<uint8_t>(characters[i]) : '?';
    return true;
}

}  // namespace

uint8_t OvraCommLib::SetTimeOffset(int64_t seconds)
{
    int64_t nanoseconds = 0;
    if (__builtin_mul_overflow(seconds, kNanosecondsPerSecond, &nanoseconds))
        return kOutOfRange;  // beyond about 292 years either way
    uint8_t payload[8];
    WriteLe64(payload, static_cast<uint64_t>(nanoseconds));
    return Exchange(kTypeTimeOffset, payload, sizeof payload);
}

uint8_t OvraCommLib::SetDevByteParam(uint8_t value)
{
    return Exchange(kTypeDevByte, &value, 1);
}

uint8_t OvraCommLib::SetDevString(const char* text)
{
    uint8_t field[kDevStringField] = {};
    if (!Latin1Field(text, field))
        return kOutOfRange;
    return Exchange(kTypeDevString, field, sizeof field);
}

uint8_t OvraCommLib::SetDevIp(const char* address)
{
    QHostAddress parsed;
    // Anything but an IPv4 address would move the device to 0.0.0.0.
    if (!parsed.setAddress(QString::fromUtf8(address)) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return kOutOfRange;
    uint8_t payload[4];
    WriteLe32(payload, parsed.toIPv4Address());
    return Exchange(kTypeDevIp, payload, sizeof payload);
}

uint8_t OvraCommLib::ResetCPU()
{
    // The device restarts; nobody waits for an answer.
    return SendUnanswered(kTypeResetCpu, nullptr, 0) ? 0 : 3;
}
