// The bit-field codec and signal decode and encode, held to a bit-by-bit reference
// (BitFieldReference.h) on a payload, position, length and numbering the input chooses: a field
// reads as the reference reads it, a write changes exactly the field's bits, and what is written
// reads back. Above the codec, the same field goes through the coding layer and through the
// exported decode and encode functions of both kinds of database; there an encode may change
// no bit outside its field (none at all when it fails), a decode may not read beyond the payload
// it is given, and identity conversions of whole numbers round-trip exactly. A mismatch aborts.
//
// Input (bytes beyond the input read as 0):
//   byte 0       payload size in bytes, 0 to 255: a received FlexRay payload holds up to 254,
//                an encode's one-byte length names up to 255
//   bytes 1-4    bit position (little-endian); unless flag 0x04, reduced below the payload's
//                bits plus 16, so that most fields fit and some leave the payload
//   byte 5       length, 0 to 64 (modulo 65); with flag 0x08 one of kLengthsBeyond instead
//   byte 6       flags: 0x01 Motorola numbering, 0x02 signed, 0x04 position as given,
//                0x08 length beyond 64, 0x10 decode names a slot without frame, 0x20 decode
//                names cycle 64; 0x40 and 0x80 both set: an exported decode function runs too
//                (such an input indexes its database again, which costs as much as some
//                hundred others)
//   byte 7       coding: bits 0-2 the conversion method (Method), bits 3-4 the FIBEX type
//                (integer, 32-bit float, 64-bit float, integer), bit 5 a unit scale (factor 1,
//                offset 0) in place of bytes 20-31, bit 6 the AUTOSAR decode runs rather than
//                the FIBEX one
//   bytes 8-15   raw value (little-endian), written by the codec and, cut to 24 bits, encoded
//   bytes 16-19  physical value to encode (float bits)
//   bytes 20-31  factor, offset and denominator of the scale (float bits)
//   byte 32      received payload length in 16-bit words, for decoding the payload as received
//   bytes 33-34  update-bit position (little-endian), reduced as the position is
//   the rest     the payload
#include "FuzzHarnesses.h"

#include "OvraCommLib.h"
#include "dbapi/BitFieldCodec.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/SignalCoding.h"
#include "dbapi/SignalField.h"
#include "harness/BitFieldReference.h"
#include "harness/CodecDatabases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace ovra::fuzz;
namespace dbapi = ovra::dbapi;

using Payload = std::vector<uint8_t>;
using Bits = std::vector<uint64_t>;

constexpr uint32_t kMaxLength = 64;
constexpr uint32_t kFloatDigits = 24;  // significant bits of a float
constexpr uint32_t kMaxReceivedWords = 127;
constexpr uint8_t kOk = dbapi::kDbOk;
constexpr uint8_t kOutsidePayload = dbapi::kDbOutsidePayload;
constexpr uint8_t kNotApplicable = dbapi::kDbNotApplicable;
constexpr uint8_t kFrameNotFound = dbapi::kDbFrameNotFound;

// Lengths that no field has: every public function refuses them.
constexpr uint32_t kLengthsBeyond[] = {65, 66, 72, 127, 128, 255, 256, 0xFFFF, 0x10000,
                                       0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

constexpr uint8_t kMotorola = 0x01;
constexpr uint8_t kSigned = 0x02;
constexpr uint8_t kPositionAsGiven = 0x04;
constexpr uint8_t kLengthBeyond = 0x08;
constexpr uint8_t kUnscheduledSlot = 0x10;
constexpr uint8_t kCycleBeyond = 0x20;
constexpr uint8_t kDecodeByName = 0xC0;  // both bits
constexpr uint8_t kCodingUnitScale = 0x20;  // in the coding byte
constexpr uint8_t kCodingAutoSarDecodes = 0x40;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "codec: %s\n", what);
    std::abort();
}

void Expect(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : (++at_, 0); }

    uint64_t LittleEndian(unsigned bytes)
    {
        uint64_t value = 0;
        for (unsigned i = 0; i < bytes; ++i)
            value |= uint64_t{Byte()} << (8 * i);
        return value;
    }

    float Float()
    {
        const auto bits = static_cast<uint32_t>(LittleEndian(4));
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /// The rest of the input, cut or padded with zeros to `size` bytes.
    Payload Rest(size_t size)
    {
        Payload rest(size, 0);
        if (at_ < size_)
            std::copy_n(data_ + at_, std::min(size, size_ - at_), rest.begin());
        return rest;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct CodecCase {
    Payload payload;
    uint32_t position = 0;
    uint32_t length = 0;
    bool msbFirst = false;
    bool isSigned = false;
    uint8_t flags = 0;
    SignalPlacement placement;  // position and length as a database record holds them
    int64_t raw = 0;
    float value = 0.0f;
    uint8_t receivedWords = 0;
    bool fibexDecodes = false;  // the exported decode function of the kind runs too
    bool autosarDecodes = false;
};

// Positions mostly inside the payload, some just beyond it.
uint32_t Reduced(uint64_t position, size_t payloadSize, bool asGiven)
{
    return static_cast<uint32_t>(asGiven ? position : position % (payloadSize * 8 + 16));
}

CodecCase ReadCase(const uint8_t* data, size_t size)
{
    InputBytes input(data, size);
    CodecCase c;
    const uint8_t payloadSize = input.Byte();
    const uint64_t position = input.LittleEndian(4);
    const uint8_t length = input.Byte();
    c.flags = input.Byte();
    const uint8_t coding = input.Byte();
    c.raw = static_cast<int64_t>(input.LittleEndian(8));
    c.value = input.Float();
    c.placement.factor = input.Float();
    c.placement.offset = input.Float();
    c.placement.denominator = input.Float();
    c.receivedWords = input.Byte();
    const uint64_t updateBit = input.LittleEndian(2);
    c.payload = input.Rest(payloadSize);

    c.position = Reduced(position, payloadSize, (c.flags & kPositionAsGiven) != 0);
    c.length = (c.flags & kLengthBeyond) != 0
                   ? kLengthsBeyond[length % std::size(kLengthsBeyond)]
                   : length % (kMaxLength + 1);
    c.msbFirst = (c.flags & kMotorola) != 0;
    c.isSigned = (c.flags & kSigned) != 0;
    const bool decodes = (c.flags & kDecodeByName) == kDecodeByName;
    c.autosarDecodes = decodes && (coding & kCodingAutoSarDecodes) != 0;
    c.fibexDecodes = decodes && !c.autosarDecodes;

    SignalPlacement& placement = c.placement;
    placement.position = static_cast<uint16_t>(c.position);
    placement.length = static_cast<uint16_t>(std::min<uint32_t>(c.length, 0xFFFF));
    placement.msbFirst = c.msbFirst;
    placement.isSigned = c.isSigned;
    placement.method = static_cast<Method>(coding % kMethodCount);
    constexpr uint16_t kFibexTypes[] = {0, 10, 11, 0};
    placement.fibexTypeCode = kFibexTypes[(coding >> 3) & 3u];
    if ((coding & kCodingUnitScale) != 0) {
        placement.factor = 1.0f;
        placement.offset = 0.0f;
        placement.denominator = 0.0f;
    }
    placement.updateBitPosition = static_cast<uint16_t>(Reduced(updateBit, payloadSize, false));
    return c;
}

// ---- the bit-field codec itself ----

void CheckBitCodec(const CodecCase& c)
{
    Payload payload = c.payload;
    if (c.length > kMaxLength) {
        Expect(dbapi::ExtractRawValue(payload.data(), c.position, c.length, c.msbFirst, 1) == 0,
               "a length beyond 64 reads as something");
        dbapi::InsertRawValue(payload.data(), c.position, c.length, c.msbFirst, c.raw);
        Expect(payload == c.payload, "a length beyond 64 writes");
        return;
    }
    const Bits bits = FieldBits(c.position, c.length, c.msbFirst);
    const uint64_t end = FieldEndByte(bits);
    Expect(dbapi::FieldEnd(c.position, c.length, c.msbFirst) == end,
           "FieldEnd is not one past the field's last byte");
    if (end > payload.size())
        return;  // no caller passes a field that leaves its payload
    for (const bool isSigned : {false, true}) {
        Expect(dbapi::ExtractRawValue(payload.data(), c.position, c.length, c.msbFirst, isSigned) ==
                   ReadField(payload, bits, isSigned),
               "ExtractRawValue differs from the reference");
    }

    Payload expected = payload;
    WriteField(expected, bits, c.raw);
    dbapi::InsertRawValue(payload.data(), c.position, c.length, c.msbFirst, c.raw);
    Expect(payload == expected, "InsertRawValue differs from the reference");
    Expect(dbapi::ExtractRawValue(payload.data(), c.position, c.length, c.msbFirst, c.isSigned) ==
               FieldValue(c.raw, c.length, c.isSigned),
           "a value written does not read back");

    payload = c.payload;
    const int64_t read =
        dbapi::ExtractRawValue(payload.data(), c.position, c.length, c.msbFirst, c.isSigned);
    dbapi::InsertRawValue(payload.data(), c.position, c.length, c.msbFirst, read);
    Expect(payload == c.payload, "writing back what was read changes the payload");
}

// ---- encode and decode, whatever layer runs them ----

/// An encode into a payload of exactly its own size (so AddressSanitizer sees any access
/// beyond it); its result.
using Encode = std::function<uint8_t(uint8_t* payload, uint32_t size)>;
/// A decode of a payload of exactly its own size into *value; its result.
using Decode = std::function<uint8_t(const uint8_t* payload, uint32_t size, float* value)>;

// Encodes into `payload`: a failure changes nothing, a success no bit outside `field`.
uint8_t CheckedEncode(const Encode& encode, const Bits& field, Payload& payload)
{
    const Payload before = payload;
    const uint8_t result = encode(payload.data(), static_cast<uint32_t>(payload.size()));
    if (result != kOk)
        Expect(payload == before, "a failed encode changed the payload");
    else
        Expect(!DifferOutsideField(before, payload, field), "an encode changed bits outside its field");
    return result;
}

// Decodes `payload`: the value is written only on success, and only from within the payload.
uint8_t CheckedDecode(const Decode& decode, const Bits& field, const Payload& payload, float& value)
{
    constexpr float kUntouched = -12345.5f;
    value = kUntouched;
    const uint8_t result = decode(payload.data(), static_cast<uint32_t>(payload.size()), &value);
    if (result != kOk)
        Expect(value == kUntouched, "a failed decode wrote a value");
    else
        Expect(FieldEndByte(field) <= payload.size(), "a decode read a field beyond its payload");
    return result;
}

// The raw value cut to the field (an unsigned one below 2^63, as a signed 64-bit raw value holds
// it), then to the 24 significant bits a float holds exactly.
int64_t RoundTripNumber(const CodecCase& c, bool isSigned)
{
    const uint32_t width = std::min(c.length, isSigned ? kMaxLength : kMaxLength - 1);
    const int64_t number = FieldValue(c.raw, width, isSigned);
    const bool negative = number < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    uint32_t dropped = 0;
    while ((magnitude >> dropped) >= (uint64_t{1} << kFloatDigits))
        ++dropped;
    magnitude = magnitude >> dropped << dropped;
    return static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
}

float Number(int64_t raw, bool isSigned)
{
    return isSigned ? static_cast<float>(raw) : static_cast<float>(static_cast<uint64_t>(raw));
}

// ---- the coding layer on an integer field without conversion ----

void CheckSignalField(const CodecCase& c)
{
    dbapi::SignalCoding coding;
    coding.position = c.position;
    coding.length = c.length;
    coding.msbFirst = c.msbFirst ? 1 : 0;
    coding.isSigned = c.isSigned ? 1 : 0;
    const Bits field = FieldBits(c.position, std::min(c.length, kMaxLength), c.msbFirst);
    uint8_t expected = kOk;
    if (c.length == 0 || c.length > kMaxLength)
        expected = kNotApplicable;
    else if (FieldEndByte(field) > c.payload.size())
        expected = kOutsidePayload;

    const Decode decode = [&](const uint8_t* payload, uint32_t size, float* value) {
        return dbapi::DecodeField(coding, payload, size, value);
    };
    float value = 0.0f;
    Expect(CheckedDecode(decode, field, c.payload, value) == expected, "DecodeField's result");
    if (expected == kOk)
        Expect(value == Number(ReadField(c.payload, field, c.isSigned), c.isSigned),
               "DecodeField differs from the reference");

    const int64_t number = RoundTripNumber(c, c.isSigned);
    const Encode encode = [&](uint8_t* payload, uint32_t size) {
        return dbapi::EncodeField(coding, static_cast<float>(number), payload, size);
    };
    Payload payload = c.payload;
    Expect(CheckedEncode(encode, field, payload) == expected, "EncodeField's result");
    if (expected == kOk) {
        Expect(CheckedDecode(decode, field, payload, value) == kOk && value == static_cast<float>(number),
               "a whole number encoded does not decode back");
    }
}

// ---- the exported functions of both kinds of database ----

struct DatabaseKind {
    bool (*place)(const SignalPlacement&, bool forDecode);
    unsigned char (*decode)(const tFrRxHeader*, const unsigned char*, const char*, float*);
    unsigned char (*encode)(const char*, float, unsigned char*, unsigned char);
    bool isFibex;
    bool CodecCase::*decodes;
};

const DatabaseKind kKinds[] = {
    {&PlaceFibexSignal, &OFr_Fibex_decodeSignal, &OFr_Fibex_encodeSignal, true, &CodecCase::fibexDecodes},
    {&PlaceAutoSarSignal, &OFr_AutoSar_decodeSignal, &OFr_AutoSar_encodeSignal, false,
     &CodecCase::autosarDecodes},
};

bool UnitScale(const SignalPlacement& placement)
{
    return placement.factor == 1.0f && placement.offset == 0.0f &&
           (placement.denominator == 0.0f || placement.denominator == 1.0f);
}

// Whether the signal's number is its value both ways, for whole numbers within the field (and,
// for conversions that keep only the value's low 32 bits, numbers those bits hold).
bool IdentityConversion(const DatabaseKind& kind, const SignalPlacement& placement, int64_t number)
{
    const bool low32Exact = placement.length <= 32 || (number >= 0 && number <= int64_t{0xFFFFFFFF});
    switch (placement.method) {
    case Method::Linear:
    case Method::Identical:
        return UnitScale(placement);
    case Method::LinearNoScale:
    case Method::IdenticalNoScale:
        return !kind.isFibex;  // FIBEX refuses a linear method without scale
    case Method::None:
    case Method::EmptyCategory:
        return kind.isFibex ? low32Exact : true;
    case Method::TextTable:
        return low32Exact;
    case Method::Other:
        return kind.isFibex && low32Exact;  // AUTOSAR refuses to encode it
    }
    return false;
}

bool IntegerField(const DatabaseKind& kind, const SignalPlacement& placement)
{
    if (!kind.isFibex)
        return true;
    return !(placement.fibexTypeCode == 10 && placement.length == 32) &&
           !(placement.fibexTypeCode == 11 && placement.length == 64);
}

tFrRxHeader Header(uint8_t flags, uint32_t words)
{
    tFrRxHeader header{};
    header.slotId = (flags & kUnscheduledSlot) != 0 ? kFrameSlot + 1 : kFrameSlot;
    header.cycle = (flags & kCycleBeyond) != 0 ? 64 : 0;
    header.payloadLength = static_cast<uint8_t>(words);
    return header;
}

// The first bytes of the payload as a received frame of `words` words holds them.
Payload Received(const Payload& payload, uint32_t words)
{
    Payload received(2u * std::min(words, kMaxReceivedWords), 0);
    std::copy_n(payload.begin(), std::min(received.size(), payload.size()), received.begin());
    return received;
}

Decode DecodeByName(const DatabaseKind& kind, const char* name, const tFrRxHeader& header)
{
    return [&kind, name, header](const uint8_t* payload, uint32_t, float* value) {
        return kind.decode(&header, payload, name, value);
    };
}

Encode EncodeByName(const DatabaseKind& kind, const char* name, float value)
{
    return [&kind, name, value](uint8_t* payload, uint32_t size) {
        return kind.encode(name, value, payload, static_cast<unsigned char>(size));
    };
}

// A decode of what the encode wrote, through a header that holds the whole payload.
uint8_t DecodeEncoded(const DatabaseKind& kind, const char* name, const Bits& field,
                      const Payload& payload, float& value)
{
    const auto words = static_cast<uint32_t>((payload.size() + 1) / 2);
    const Payload received = Received(payload, words);
    const uint8_t result = CheckedDecode(DecodeByName(kind, name, Header(0, words)), field, received, value);
    if (FieldEndByte(field) <= received.size())
        Expect(result == kOk, "a decode refused a field it holds");
    return result;
}

// Decodes the payload as received: never a frame where none is sent, and a field read without
// conversion gives the reference's number.
void CheckReceivedDecode(const DatabaseKind& kind, const CodecCase& c, const char* name,
                         const Bits& field, bool exact, bool isSigned)
{
    const Payload received = Received(c.payload, c.receivedWords);
    float value = 0.0f;
    const uint8_t result =
        CheckedDecode(DecodeByName(kind, name, Header(c.flags, c.receivedWords)), field, received, value);
    if ((c.flags & (kUnscheduledSlot | kCycleBeyond)) != 0)
        Expect(result == kFrameNotFound, "a decode found a frame where none is sent");
    if (result != kOk || !exact)
        return;
    // An unsigned 64-bit field with its top bit set is left out: whether it reads as a number
    // of 2^63 or more or as a negative one is not settled here.
    const int64_t read = ReadField(received, field, isSigned);
    if (isSigned || read >= 0)
        Expect(value == Number(read, isSigned), "a decode without conversion differs from the reference");
}

// `written` is encoded into a field that holds it and, when the input decodes, reads back as
// `back`.
void CheckRoundTrip(const DatabaseKind& kind, const CodecCase& c, const char* name,
                    const Bits& field, int64_t written, int64_t back)
{
    Payload payload = c.payload;
    Expect(CheckedEncode(EncodeByName(kind, name, static_cast<float>(written)), field, payload) == kOk,
           "an encode refused a whole number its field holds");
    float value = 0.0f;
    if (c.*kind.decodes)
        Expect(DecodeEncoded(kind, name, field, payload, value) != kOk || value == static_cast<float>(back),
               "a whole number encoded by name does not decode back");
}

void CheckSignal(const DatabaseKind& kind, const CodecCase& c)
{
    const SignalPlacement& placement = c.placement;
    const bool isSigned = kind.isFibex && placement.isSigned;
    const Bits field = FieldBits(placement.position, std::min<uint32_t>(placement.length, kMaxLength),
                                 placement.msbFirst);
    const int64_t number = RoundTripNumber(c, isSigned);
    const bool identity = IntegerField(kind, placement) && IdentityConversion(kind, placement, number);
    if (c.*kind.decodes)
        CheckReceivedDecode(kind, c, kSignalName, field, identity, isSigned);

    // Any value, any conversion: nothing but the field changes.
    Payload payload = c.payload;
    CheckedEncode(EncodeByName(kind, kSignalName, c.value), field, payload);

    const bool fits = placement.length >= 1 && placement.length <= kMaxLength &&
                      FieldEndByte(field) <= c.payload.size();
    if (identity && fits)
        CheckRoundTrip(kind, c, kSignalName, field, number, number);
}

// An update bit is written with the lowest bit of the value truncated toward zero.
void CheckUpdateBit(const DatabaseKind& kind, const CodecCase& c)
{
    const Bits bit = FieldBits(c.placement.updateBitPosition, 1, false);
    if (c.*kind.decodes)
        CheckReceivedDecode(kind, c, kUpdateBitName, bit, true, false);

    Payload payload = c.payload;
    if (CheckedEncode(EncodeByName(kind, kUpdateBitName, c.value), bit, payload) == kOk) {
        const bool odd = std::fmod(std::trunc(c.value), 2.0f) != 0.0f;
        Expect(ReadField(payload, bit, false) == (odd ? 1 : 0), "an update bit encodes wrong");
    }
    if (FieldEndByte(bit) <= c.payload.size()) {
        const int64_t number = FieldValue(c.raw, kFloatDigits, true);
        CheckRoundTrip(kind, c, kUpdateBitName, bit, number, number & 1);
    }
}

void CheckDatabases(const CodecCase& c)
{
    for (const DatabaseKind& kind : kKinds) {
        if (!kind.place(c.placement, c.*kind.decodes))
            Fail("the database does not open");
        CheckSignal(kind, c);
        CheckUpdateBit(kind, c);
    }
}

}  // namespace

int FuzzCodec(const uint8_t* data, size_t size)
{
    const CodecCase c = ReadCase(data, size);
    CheckBitCodec(c);
    CheckSignalField(c);
    CheckDatabases(c);
    return 0;
}
