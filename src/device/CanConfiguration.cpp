// CAN channel configuration: the prelude word and the three configuration blocks, in order.
#include "device/ByteOrder.h"
#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"

using namespace ovra::device;

namespace {

// Fixed value for byte 16 of block A. The caller's configuration does not set this byte.
constexpr uint8_t kBlockAMarker = 64;

// The three blocks are sized as the channel commands send them: 48, 32 and 44 bytes. They start
// zeroed, so bytes never written go out as zeros: block A after byte 16, b[14], b[15], b[31] and
// all of block C except byte 1.
struct CanConfigBlocks {
    uint8_t a[48] = {};
    uint8_t b[32] = {};
    uint8_t c[44] = {};
};

CanConfigBlocks BuildBlocks(const tCanConfigParam& config)
{
    CanConfigBlocks blocks;
    WriteLe32(blocks.a, config.configA0);
    WriteLe32(blocks.a + 4, config.configA1);
    WriteLe32(blocks.a + 8, config.configA2);
    WriteLe32(blocks.a + 12, config.configA3);
    blocks.a[16] = kBlockAMarker;

    // Block B holds two 16-byte groups, group 0 at offset 0 and group 1 at offset 16. Each group
    // is a word, a word, a half-word and then single bytes.
    uint8_t* b = blocks.b;
    WriteLe32(b, config.configB0Word0);
    WriteLe32(b + 4, config.configB0Word1);
    WriteLe16(b + 8, config.configB0Half);
    b[10] = config.configB0Byte0;
    b[11] = config.configB0Byte1;
    b[12] = config.configB0Byte2;
    b[13] = config.configB0Byte3;
    WriteLe32(b + 16, config.configB1Word0);
    WriteLe32(b + 20, config.configB1Word1);
    WriteLe16(b + 24, config.configB1Half);
    b[26] = config.configB1Byte0;
    b[27] = config.configB1Byte1;
    b[28] = config.configB1Byte2;
    b[29] = config.configB1Byte3;
    b[30] = config.configB1Byte4;

    blocks.c[1] = config.configC1;
    return blocks;
}

}  // namespace

// Sends the prelude word and then blocks A, B and C, in that order. It returns 10 to 13 for the
// first step that fails and 0 when all four succeed. config must not be null.
uint8_t OvraCommLib::CAN_Configure(const tCanConfigParam* config)
{
    const CanConfigBlocks blocks = BuildBlocks(*config);
    // Each step has its own failure code; the steps before a failing one stay applied.
    if (SendChannelWord(kBusCan, canChannel, kConfigurePrelude) != 0)
        return 10;
    if (SetChannelConfigA(kBusCan, canChannel, blocks.a) != 0)
        return 11;
    if (SetChannelConfigB(kBusCan, canChannel, blocks.b) != 0)
        return 12;
    if (SetChannelConfigC(kBusCan, canChannel, blocks.c) != 0)
        return 13;
    return 0;
}
