// FlexRay node configuration and state: composites, records written back, answer data.
#include <gtest/gtest.h>

#include <cstring>

#include "support/CommandBytes.h"
#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

class FrNodeCommands : public OpenDevice {};

// Any nonzero status is a refusal; 0x21 is the one these tests use.
constexpr uint8_t kRefused = 0x21;

}  // namespace

// The cluster command sends 0x8B and then 0x60; only the 0x60 answer decides the result, and 0x60
// is sent even when 0x8B is refused or answered with nothing (Short(0)).
TEST_F(FrNodeCommands, ClusterReturnsTheClusterResultWhateverThePreludeWordGets)
{
    const struct {
        const char* name;
        Script prelude;
        Script cluster;
        uint8_t result;
    } cases[] = {
        {"prelude refused", Script::WithStatus(kRefused), Script::Default(), 0},
        {"prelude unreadable", Script::Short(0), Script::Default(), 0},
        {"cluster refused", Script::Default(), Script::WithStatus(kRefused), 1},
    };
    Bytes record = Counting(40, 4);
    for (const auto& c : cases) {
        fake.ClearRecords();
        fake.SetScript(0x8B, c.prelude);
        fake.SetScript(0x60, c.cluster);
        EXPECT_EQ(device.Fr_Set_Cluster_Parameter(record.data()), c.result) << c.name;
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << c.name;
        EXPECT_EQ(sent[0].type, 0x8B) << c.name;
        EXPECT_EQ(sent[1].type, 0x60) << c.name;
    }
}

TEST_F(FrNodeCommands, SlotRecordGetsTheAssignedBufferOnlyOnSuccess)
{
    // Byte 2 is preset to 0xFF so that a write to it is seen.
    Bytes record = WithByte(Counting(14, 0), 2, 0xFF);
    EXPECT_EQ(device.Fr_Set_Slot_Parameter(record.data()), 0);
    EXPECT_EQ(record[2], kFakeAssignedBuffer);
    // On success byte 2 becomes the buffer the fake assigns and every other byte is as given.
    EXPECT_EQ(record, WithByte(WithByte(Counting(14, 0), 2, 0xFF), 2, kFakeAssignedBuffer)) << "only byte 2 changes";

    fake.SetScript(0x66, Script::WithStatus(kRefused));
    Bytes refused = WithByte(Counting(14, 0), 2, 0xFF);
    EXPECT_EQ(device.Fr_Set_Slot_Parameter(refused.data()), 1);
    // A refusal leaves the record exactly as it was passed in.
    EXPECT_EQ(refused, WithByte(Counting(14, 0), 2, 0xFF));
}

// The FIFO command makes up to two 0x69 exchanges and sends the second only if the first was
// accepted.
TEST_F(FrNodeCommands, FifoSecondExchangeOnlyAfterTheFirstSucceeded)
{
    const struct {
        const char* name;
        std::vector<Script> answers;
        uint8_t result;
        size_t sent;
        uint8_t selectorAfter;
    } cases[] = {
        {"both accepted", {Script::Default(), Script::Default()}, 0, 2, 1},
        {"first refused", {Script::WithStatus(kRefused)}, 1, 1, 0},
        {"second refused", {Script::Default(), Script::WithStatus(kRefused)}, 1, 2, 1},
    };
    for (const auto& c : cases) {
        fake.ClearRecords();
        // Queued answers go to the two exchanges in order.
        for (const Script& answer : c.answers)
            fake.QueueScript(0x69, answer);
        Bytes record = WithByte(Counting(46, 1), 2, 0x5C);
        EXPECT_EQ(device.Fr_Set_Fifo_Parameter(record.data()), c.result) << c.name;
        EXPECT_EQ(SentOfType(0x69).size(), c.sent) << c.name;
        // Byte 2 starts as 0x5C and is overwritten every time: 0 when only the first exchange went
        // out, 1 once the second did, whatever its answer.
        EXPECT_EQ(record[2], c.selectorAfter) << c.name;
    }
}

TEST_F(FrNodeCommands, UploadFlagFollowsTheRequestWhateverTheAnswer)
{
    fake.SetScript(0x71, Script::WithStatus(kRefused));
    fake.SetScript(0x72, Script::WithStatus(kRefused));
    EXPECT_EQ(device.Fr_StartFrRxUpload(1), 1);
    // The flag follows what was asked, even though both answers refuse.
    EXPECT_EQ(device.frUploadOn.load(), 1);
    EXPECT_EQ(device.Fr_StopFrRxUpload(1), 1);
    EXPECT_EQ(device.frUploadOn.load(), 0);

    EXPECT_EQ(device.Fr_StartFrRxUpload(1), 1);
    // The upload scripts still refuse, yet the stop returns 0 and clears the flag.
    EXPECT_EQ(device.Fr_Stop(1), 0) << "the stop does not depend on the upload's answer";
    EXPECT_EQ(device.frUploadOn.load(), 0);
}

TEST_F(FrNodeCommands, StartEmptiesTheFlexRayQueueEvenWhenRefused)
{
    for (const Script& answer : {Script::Default(), Script::WithStatus(kRefused)}) {
        {
            // Pushes under the queue's lock, as any writer of the queue must.
            ovra::platform::CriticalSectionLock lock(device.frQueueLock);
            device.frRxQueue.Push(tFrRxRecord{});
            device.frRxQueue.Push(tFrRxRecord{});
        }
        ASSERT_EQ(device.Fr_framesAvailable(), 2u);
        fake.SetScript(0x6C, answer);
        device.Fr_Start_Node(1);
        // The start empties the queue whether the device accepts (0) or refuses it.
        EXPECT_EQ(device.Fr_framesAvailable(), 0u);
    }
}

TEST_F(FrNodeCommands, NodeStateTakesPocStateFromBits8To10AndTheFourWords)
{
    // Bytes 2 and 3 form the word 0x0534 (low byte first); its bits 8 to 10 are 0x05 & 7 = 5. Byte
    // 10 (0x9A) is the info value.
    const Bytes answer = {1, 0, 0x34, 0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x9A, 0xEE, 0x00};
    fake.SetScript(0x74, Script::Custom(answer));
    uint8_t poc = 0, info = 0;
    EXPECT_EQ(device.Fr_GetFrNodeState(1, &poc, &info), 0);
    EXPECT_EQ(poc, 5);
    EXPECT_EQ(info, 0x9A);
    {
        // The stored words are read under the lock that guards answer data.
        ovra::platform::CriticalSectionLock lock(device.answerDataLock);
        EXPECT_EQ(device.psr[0], 0x0534);
    }

    uint8_t psr[8] = {};
    EXPECT_EQ(device.Fr_GetFrPSRState(1, psr), 0);
    // The PSR call hands back answer bytes 2 to 9, the four words low byte first.
    EXPECT_EQ(Bytes(psr, psr + 8), (Bytes{0x34, 0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));

    // Only bits 8-10 count: 0xFF 0xFB has them as 3.
    fake.SetScript(0x74, Script::Custom({1, 0, 0xFF, 0xFB, 0, 0, 0, 0, 0, 0, 0, 0, 0x00}));
    // 0xFBFF: 0xFB & 7 = 3, the higher bits of 0xFB are ignored.
    EXPECT_EQ(device.Fr_GetFrNodeState(1, &poc, &info), 0);
    EXPECT_EQ(poc, 3);
}

TEST_F(FrNodeCommands, NodeStateOutputsAreUntouchedUnlessTheAnswerIsGood)
{
    // Both a refusal and a 12-byte answer, one short of the 13 the good answer has, must leave
    // every output as it was.
    for (const Script& answer : {Script::WithStatus(kRefused), Script::Short(12)}) {
        fake.SetScript(0x74, answer);
        // 0xEE marks each output byte so an unwanted write shows.
        uint8_t poc = 0xEE, info = 0xEE;
        uint8_t psr[8];
        std::memset(psr, 0xEE, sizeof psr);
        EXPECT_EQ(device.Fr_GetFrNodeState(1, &poc, &info), 1);
        EXPECT_EQ(device.Fr_GetFrPSRState(1, psr), 1);
        EXPECT_EQ(poc, 0xEE);
        EXPECT_EQ(info, 0xEE);
        EXPECT_EQ(Bytes(psr, psr + 8), Bytes(8, 0xEE));
    }
}

// The length byte is the device's: it is kept within the 12 vector bytes an answer holds.
TEST_F(FrNodeCommands, NetworkVectorLengthIsClampedToTheTwelveBytesOfTheAnswer)
{
    const struct {
        uint8_t lengthByte;
        uint8_t reported;
    } cases[] = {{0, 0}, {1, 1}, {12, 12}, {13, 12}, {15, 12}, {0xFF, 12}};
    for (const auto& c : cases) {
        // Answer layout: 9, the length byte, 12 vector bytes, then 0x00 and 8 more bytes that must
        // never leak into the vector.
        const Bytes answer = Join({{9, c.lengthByte}, Counting(12, 0xA0), {0x00}, Counting(8, 0xF0)});
        fake.SetScript(0x79, Script::Custom(answer));
        uint8_t length = 0xEE;
        uint8_t vector[32];
        std::memset(vector, 0xEE, sizeof vector);
        ASSERT_EQ(device.Fr_GetFrNWVector(9, &length, vector), 0) << int(c.lengthByte);
        // The reported length is the length byte clamped to 12; for 15 it is 12 and only
        // vector[0..11] is written.
        EXPECT_EQ(length, c.reported) << int(c.lengthByte);
        EXPECT_EQ(Bytes(vector, vector + c.reported), Counting(c.reported, 0xA0)) << int(c.lengthByte);
        // Bytes past the reported length keep their 0xEE, so the clamp limits the copy, not just
        // the reported number.
        EXPECT_EQ(Bytes(vector + c.reported, vector + sizeof vector), Bytes(sizeof vector - c.reported, 0xEE))
            << "nothing written past the reported length, " << int(c.lengthByte);
    }
}
