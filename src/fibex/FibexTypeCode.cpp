/*
 * Works out a FIBEX coding's data-type code and signedness. A non-empty base data type name is
 * looked up in a fixed table; without one, the encoding and bit length pick a code. SetTypeCode is
 * the only entry point. Any name, encoding or width it does not know leaves code 0, unsigned.
 */
#include "fibex/FibexTypeCode.h"

#include <cstddef>

namespace ovra::fibex {

namespace {

struct BaseType {
    const char* name;
    uint16_t code;
    uint8_t isSigned;
};

// Code 9 is not used.
constexpr BaseType kBaseTypes[] = {
    {"A_INT8", 1, 1},          {"A_INT16", 2, 1},        {"A_INT32", 3, 1},
    {"A_INT64", 4, 1},         {"A_UINT8", 5, 0},        {"A_UINT16", 6, 0},
    {"A_UINT32", 7, 0},        {"A_UINT64", 8, 0},       {"A_FLOAT32", 10, 0},
    {"A_FLOAT64", 11, 0},      {"A_ASCIISTRING", 12, 0}, {"A_UNICODE2STRING", 13, 0},
    {"A_BYTEFIELD", 14, 0},    {"A_BITFIELD", 15, 0},
};

// Integer code by width: `first` for up to 8 bits, then 16, 32 and 64; 0 beyond.
uint16_t IntegerCode(uint16_t first, uint16_t bits)
{
    // Example: IntegerCode(5, 12) passes 8, stops at 16 with i = 1 and returns 6, the A_UINT16
    // code; 0 bits gives `first`.
    const uint16_t widths[] = {8, 16, 32, 64};
    for (std::size_t i = 0; i < sizeof widths / sizeof widths[0]; ++i) {
        if (bits <= widths[i]) {
            return static_cast<uint16_t>(first + i);
        }
    }
    // Wider than 64 bits has no integer code.
    return 0;
}

void SetFromBaseType(tCodingInfo& coding)
{
    // Reset first, so a name missing from the table leaves code 0, unsigned.
    coding.typeCode = 0;
    coding.isSigned = 0;
    for (const BaseType& type : kBaseTypes) {
        // Exact, case-sensitive match against the table names.
        if (coding.baseDataType == type.name) {
            coding.typeCode = type.code;
            coding.isSigned = type.isSigned;
            return;
        }
    }
}

void SetFromEncoding(tCodingInfo& coding)
{
    const std::string& encoding = coding.encoding;
    const uint16_t bits = coding.bitLength;
    if (encoding == "IEEE-FLOATING-TYPE") {
        coding.isSigned = 1;
        // Only widths of exactly 32 or 64 bits have a float code; any other width gives 0.
        coding.typeCode = bits == 32 ? 10 : bits == 64 ? 11 : 0;
    } else if (encoding == "UNSIGNED" || encoding.empty()) {
        coding.isSigned = 0;
        coding.typeCode = IntegerCode(5, bits);
    } else if (encoding == "SIGNED") {
        coding.isSigned = 1;
        coding.typeCode = IntegerCode(1, bits);
    } else {
        coding.isSigned = 0;
        coding.typeCode = 0;
    }
}

}  // namespace

void SetTypeCode(tCodingInfo& coding)
{
    // A base type wins over the encoding, and an unknown base type name gives 0 without falling
    // back to the encoding.
    if (!coding.baseDataType.empty()) {
        SetFromBaseType(coding);
    } else {
        SetFromEncoding(coding);
    }
}

}  // namespace ovra::fibex
