// The work mode and the two values kept in a channel's control word.
#include "device/OvraCommLib.h"

namespace {

constexpr uint32_t kWorkModeBit = 1u << 1;
constexpr uint32_t kWorkModeFlagBit = 1u << 29;
constexpr uint32_t kValueBits[] = {1u << 28, 1u << 30};  // value 0, value 1
constexpr uint8_t kOutOfRange = 5;

/// The word's bit for value `which`, or 0 for a value the word does not hold.
uint32_t ValueBit(uint32_t which)
{
    return which < sizeof kValueBits / sizeof kValueBits[0] ? kValueBits[which] : 0;
}

}  // namespace

uint8_t OvraCommLib::Fr_Set_WorkMode(uint8_t bus, uint8_t channel, uint8_t mode, uint8_t flag)
{
    // Replaces the whole word: the two values are cleared with it.
    const uint32_t word = (mode == 1 ? kWorkModeBit : 0) | (flag == 1 ? kWorkModeFlagBit : 0);
    return WriteChannelWord(bus, channel, word);
}

uint8_t OvraCommLib::WriteValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t value)
{
    uint32_t word = 0;
    const uint8_t result = ReadChannelWord(bus, channel, &word);
    if (result != 0)
        return result;
    const uint32_t bit = ValueBit(which);
    word = value != 0 ? word | bit : word & ~bit;
    return WriteChannelWord(bus, channel, word);
}

uint8_t OvraCommLib::ReadValue(uint8_t bus, uint8_t channel, uint32_t which, uint32_t* valueOut)
{
    uint32_t word = 0;
    const uint8_t result = ReadChannelWord(bus, channel, &word);
    if (result != 0)
        return result;
    const uint32_t bit = ValueBit(which);
    if (bit == 0)
        return kOutOfRange;
    *valueOut = (word & bit) != 0 ? 1 : 0;
    return 0;
}
