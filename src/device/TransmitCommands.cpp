// FlexRay and CAN transmit commands.
#include <algorithm>
#include <cstring>

#include "device/CommandTypes.h"
#include "device/OvraCommLib.h"
#include "device/TransmitBlock.h"

using namespace ovra::device;
using ovra::platform::CriticalSectionLock;

namespace {

constexpr uint8_t kTransmitDisabled = 18;
constexpr uint8_t kBlockTooLong = 15;
constexpr uint8_t kEntryNotFilled = 19;
constexpr uint8_t kOutOfRange = 5;

constexpr uint8_t kMaxFrWords = sizeof(tFrTxStagingEntry::data) / 2;  // 127
constexpr size_t kFrTransmitHead = 4;
constexpr uint16_t kMaxReplayBytes = 1340;
constexpr size_t kReplayHead = 2;
constexpr uint32_t kReplayWaitMs = 500;
constexpr uint8_t kMaxCanBytes = 64;

// Builds the entry's flags word: the low two bits of kind go to bits 30 and 31, and the three
// flags go to bits 20, 21 and 23. For example, kind 2 with only flagBit21 set gives 0x80200000.
uint32_t CanFlags(const tCanTxHeader& header)
{
    uint32_t flags = static_cast<uint32_t>(header.kind) << 30;
    if (header.flagBit20)
        flags |= 1u << 20;
    if (header.flagBit21)
        flags |= 1u << 21;
    if (header.flagBit23)
        flags |= 1u << 23;
    return flags;
}

}  // namespace

uint8_t OvraCommLib::Fr_Transmit(uint8_t node, uint8_t bufferIndex, const uint8_t* data, uint8_t lengthInWords)
{
    if (txEnabled == 0)
        return kTransmitDisabled;
    if (lengthInWords > kMaxFrWords)
        return kOutOfRange;  // more than a FlexRay frame holds
    // Held for the whole exchange, so FlexRay transmits from several threads go out one at a time.
    CriticalSectionLock turn(frTransmitLock);
    // The head is node, buffer index, word count and a zero byte, followed by two data bytes per
    // word: 127 words send 4 + 254 = 258 bytes.
    uint8_t payload[kFrTransmitHead + 2 * kMaxFrWords] = {node, bufferIndex, lengthInWords, 0};
    const uint16_t dataBytes = 2u * lengthInWords;
    if (dataBytes != 0)
        std::memcpy(payload + kFrTransmitHead, data, dataBytes);
    return Exchange(kTypeFrTransmit, payload, static_cast<uint16_t>(kFrTransmitHead + dataBytes));
}

uint8_t OvraCommLib::Fr_ReplaySend(uint8_t first, uint8_t second, const char* data, uint16_t lengthInBytes)
{
    // Unlike Fr_Transmit, this is not refused when transmit is disabled, and it passes
    // kReplayWaitMs to Exchange.
    if (lengthInBytes > kMaxReplayBytes || second == 0)
        return kOutOfRange;
    uint8_t payload[kReplayHead + kMaxReplayBytes] = {first, second};
    if (lengthInBytes != 0)
        std::memcpy(payload + kReplayHead, data, lengthInBytes);
    return Exchange(kTypeReplay, payload, static_cast<uint16_t>(kReplayHead + lengthInBytes), kReplayWaitMs);
}

uint8_t OvraCommLib::Fr_FillData_beforeTransmit_MultiFrame(uint8_t entry, uint8_t bufferIndex, const uint8_t* data,
                                                           uint8_t lengthInBytes)
{
    if (entry >= kStagingEntries)
        return kOutOfRange;
    tFrTxStagingEntry& staged = staging[entry];
    staged.bufferIndex = bufferIndex;
    // An odd length loses its last byte on sending: 7 bytes are copied but only 3 words are
    // staged, so 6 bytes go out.
    staged.lengthWords = static_cast<uint8_t>(lengthInBytes >> 1);  // at most 127
    const size_t kept = std::min<size_t>(lengthInBytes, sizeof staged.data);
    if (kept != 0)
        std::memcpy(staged.data, data, kept);
    staged.filled = 1;
    return 0;
}

uint8_t OvraCommLib::Fr_Transmit_MultiFrame(uint8_t node, uint8_t count, uint8_t* answerOut, uint8_t wait)
{
    // A call that waits for the answer is sent even while transmit is disabled.
    if (wait == 0 && txEnabled == 0)
        return kTransmitDisabled;
    if (count > kStagingEntries)
        return kOutOfRange;  // the staging table has no more entries to send

    // The sequence number advances before the entries are checked, and each entry's filled mark is
    // cleared as it is appended.
    TransmitBlock block(count, multiFrameSequence++);
    for (uint8_t i = 0; i < count; ++i) {
        tFrTxStagingEntry& staged = staging[i];
        if (staged.filled == 0)
            return kEntryNotFilled;
        block.AppendFlexRay(node, staged.bufferIndex, staged.lengthWords, staged.data);
        staged.filled = 0;
    }
    // Each entry takes 40 bytes plus its data after the 24-byte head: five entries of 127 words
    // need 24 + 5 × 294 = 1494 bytes, more than the 1299 the buffer holds.
    if (!block.Complete())
        return kBlockTooLong;

    if (!SendCommand(kTypeTransmitBlock, block.Bytes(), static_cast<uint16_t>(block.Length())))
        return 3;
    if (wait == 0)
        return 0;
    const uint8_t result = AwaitAnswer(kTypeTransmitBlock, kAnswerTimeoutMs);
    // For any result other than 2, the low byte of the answer word is copied out under
    // answerDataLock.
    if (result != 2) {
        CriticalSectionLock lock(answerDataLock);
        *answerOut = static_cast<uint8_t>(txAnswerWord);
    }
    return result;
}

uint8_t OvraCommLib::CAN_Transmit(const tCanTxHeader* header, const uint8_t* data)
{
    if (header->dataLength > kMaxCanBytes)
        return kOutOfRange;  // more than a CAN FD frame holds
    CriticalSectionLock turn(canTransmitLock);
    // One entry with sequence 0: at most 64 data bytes make the block at most 24 + 40 + 64 = 128
    // bytes, so it always fits.
    TransmitBlock block(1, 0);
    block.AppendCan(canChannel, CanFlags(*header), header->identifier, header->dataLength, data);
    const uint8_t result = Exchange(kTypeTransmitBlock, block.Bytes(), static_cast<uint16_t>(block.Length()));
    if (result != 0)
        return result;
    CriticalSectionLock lock(answerDataLock);
    return echoedChannel == canChannel ? 0 : 1;  // an answer about another channel is not ours
}
