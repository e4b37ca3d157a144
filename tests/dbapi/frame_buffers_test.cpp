// Message buffers by frame name, on mock devices: configuring a slot by name remembers the
// buffer the device assigned; transmit and staging by name use it.

#include "OvraCommLib.h"
#include "support/AutoSarBuilder.h"
#include "support/DatabaseReset.h"
#include "support/FibexLoad.h"
#include "dbapi/DatabaseState.h"
#include "support/MockDeviceFixture.h"

#include <array>
#include <vector>

namespace {

using namespace ovra::test;
using ::testing::_;
using ::testing::ElementsAreArray;
using ::testing::Return;

// The buffer index the mock hands back on a successful slot configuration; it is not 0, so a
// remembered buffer can be told apart from the default one.
constexpr uint8_t kAssigned = 7;

// The FIBEX and AUTOSAR forms of the set-slot and transmit functions, one kind per test.
struct Kind {
    const char* name;
    // The fourth argument lands in record byte 8 and the fifth in byte 6, as the record checked in
    // the first test shows.
    unsigned char (*setSlot)(signed char, unsigned char, const char*, unsigned char, unsigned char);
    unsigned char (*transmit)(signed char, unsigned char, const char*, const unsigned char*, unsigned char);
    unsigned char (*close)();
};

// Lets gtest label each parameterized run FIBEX or AUTOSAR instead of dumping the function
// pointers.
void PrintTo(const Kind& kind, std::ostream* os)
{
    *os << kind.name;
}

// Every TEST_P below runs once per row, and each row closes only its own kind's database.
const Kind kKinds[] = {
    {"FIBEX", &OFr_Fibex_Set_Slot_Parameter_Wrapper, &OFr_Fibex_Transmit_Wrapper, &OFr_Fibex_Close},
    {"AUTOSAR", &OFr_AutoSar_Set_Slot_Parameter_Wrapper, &OFr_AutoSar_Transmit_Wrapper, &OFr_AutoSar_Close},
};

class FrameBuffers : public MockDeviceFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        MockDeviceFixture::SetUp();
        // The mock answers with handle 1, which every call below passes.
        ASSERT_EQ(OpenDevice(&device_), 1);
        ASSERT_EQ(Reopen(), 0);
        // The AUTOSAR builder starts with no frames, so EngineStatus is given the FIBEX frame's
        // slot 5, base 2 and repetition 4, making both kinds send the same record.
        if (!IsFibex()) {
            auto& frame = net_.Frame("EngineStatus");
            frame.slotId = 5;
            frame.frameLength = 16;
            frame.channel = 3;
            frame.baseCycle = 2;
            frame.cycleRepetition = 4;
            net_.Pdu("EngineStatus", "EnginePdu");
        }
    }

    // The kind is recognised by its set-slot pointer alone.
    bool IsFibex() const { return GetParam().setSlot == &OFr_Fibex_Set_Slot_Parameter_Wrapper; }

    uint8_t Reopen()
    {
        // Reopening the same database is how the tests show that a load forgets remembered
        // buffers.
        return IsFibex() ? OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str())
                         : OFr_AutoSar_Open(net_.Path().c_str());
    }

    // The next slot configuration is answered with `result` and, on 0, buffer kAssigned; the
    // record sent is kept in sent_.
    void AnswerSlot(uint8_t result)
    {
        // The 14-byte record is copied before byte 2 is overwritten, so sent_ keeps the 0xFF that
        // asks for any buffer. Byte 2 is written even on refusal, yet the second test shows a
        // refusal keeps the earlier buffer.
        EXPECT_CALL(*device_, Fr_Set_Slot_Parameter).WillOnce([this, result](uint8_t* record) {
            sent_.assign(record, record + 14);
            record[2] = kAssigned;
            return result;
        });
    }

    void ExpectTransmitThrough(uint8_t buffer)
    {
        // The byte length 9 reaches the device as 4 words, 9/2 rounded down. The payload matcher
        // compares the pointer itself, node 3 comes first and the handle does not appear.
        EXPECT_CALL(*device_, Fr_Transmit(3, buffer, payload_.data(), 4)).WillOnce(Return(0));
        EXPECT_EQ(GetParam().transmit(1, 3, "EngineStatus", payload_.data(), 9), 0);
    }

    // Declared first, so it is built before the databases and destroyed after them.
    DatabaseReset reset_;
    AutoSarBuilder net_;
    Device* device_ = nullptr;
    std::vector<uint8_t> sent_;
    // An odd length, so the byte-to-word conversion has to round.
    std::array<uint8_t, 9> payload_{1, 2, 3, 4, 5, 6, 7, 8, 9};
};

TEST_P(FrameBuffers, SlotSetByNameAsksForAnyBufferAndRemembersTheOneAssigned)
{
    AnswerSlot(0);
    ASSERT_EQ(GetParam().setSlot(1, 3, "EngineStatus", 4, 5), 0);
    // node, reserved, then the block: any buffer, slot 5, option4 5, 8 words, option6 4,
    // channels A and B, base 2, repetition 4, mode 1.
    EXPECT_THAT(sent_, ElementsAreArray({3, 0, 0xFF, 0, 5, 0, 5, 8, 4, 1, 1, 2, 4, 1}));

    ExpectTransmitThrough(kAssigned);  // 9 bytes go as 4 words
    if (IsFibex()) {  // staging goes in bytes; its second argument plays no part
        EXPECT_CALL(*device_, Fr_FillData_beforeTransmit_MultiFrame(2, kAssigned, payload_.data(), 9))
            .WillOnce(Return(0));
        // The wrapper's fourth argument, 2, becomes the device's first, and the remembered buffer
        // 7 goes with it.
        EXPECT_EQ(OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(1, 99, "EngineStatus", 2, payload_.data(), 9),
                  0);
        // GearboxStatus was never configured, so staging it uses buffer 0.
        EXPECT_CALL(*device_, Fr_FillData_beforeTransmit_MultiFrame(3, 0, payload_.data(), 1)).WillOnce(Return(0));
        EXPECT_EQ(OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(1, 0, "GearboxStatus", 3, payload_.data(), 1),
                  0);
    }
}

TEST_P(FrameBuffers, RefusalAndCloseKeepTheRememberedBuffer)
{
    AnswerSlot(0);
    ASSERT_EQ(GetParam().setSlot(1, 3, "EngineStatus", 0, 0), 0);
    AnswerSlot(1);
    // The refusal code 1 is passed back unchanged.
    EXPECT_EQ(GetParam().setSlot(1, 3, "EngineStatus", 0, 0), 1);
    ExpectTransmitThrough(kAssigned);

    // Closing does not clear the remembered buffers.
    ASSERT_EQ(GetParam().close(), 0);
    ExpectTransmitThrough(kAssigned);  // transmit needs no database
}

TEST_P(FrameBuffers, UnconfiguredNamesAndReopenedDatabasesUseBufferZero)
{
    ExpectTransmitThrough(0);

    AnswerSlot(0);
    ASSERT_EQ(GetParam().setSlot(1, 3, "EngineStatus", 0, 0), 0);
    // Loading the database again forgets buffer 7.
    ASSERT_EQ(Reopen(), 0);
    ExpectTransmitThrough(0);
}

TEST_P(FrameBuffers, UnknownFrameOrNoDatabaseSendsNothing)
{
    EXPECT_CALL(*device_, Fr_Set_Slot_Parameter).Times(0);
    // 17 is the code for a frame name the open database lacks.
    EXPECT_EQ(GetParam().setSlot(1, 3, "NoSuchFrame", 0, 0), 17);
    ASSERT_EQ(GetParam().close(), 0);
    EXPECT_EQ(GetParam().setSlot(1, 3, "EngineStatus", 0, 0), 9);
    // Handle 2 is invalid, yet the code is still 9.
    EXPECT_EQ(GetParam().setSlot(2, 3, "EngineStatus", 0, 0), 9) << "the database is asked first";
}

TEST_P(FrameBuffers, SetSlotOnBadHandleIs6AndRemembersNothing)
{
    // With the database open, a bad handle gives 6 and no buffer is stored.
    EXPECT_EQ(GetParam().setSlot(2, 3, "EngineStatus", 0, 0), 6);
    ExpectTransmitThrough(0);
}

// With an empty prefix, the instances are named only by index.
INSTANTIATE_TEST_SUITE_P(, FrameBuffers, ::testing::ValuesIn(kKinds));

class FrameBuffersApart : public MockDeviceFixture {
protected:
    DatabaseReset reset_;
};

TEST_F(FrameBuffersApart, EachKindRemembersItsOwnBuffers)
{
    Device* device = nullptr;
    ASSERT_EQ(OpenDevice(&device), 1);
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    EXPECT_CALL(*device, Fr_Set_Slot_Parameter).WillOnce([](uint8_t* record) {
        record[2] = kAssigned;
        return uint8_t{0};
    });
    // This stores buffer 7 under the FIBEX kind only.
    ASSERT_EQ(OFr_Fibex_Set_Slot_Parameter_Wrapper(1, 0, "EngineStatus", 0, 0), 0);

    const uint8_t data[2] = {};
    EXPECT_CALL(*device, Fr_Transmit(0, 0, data, 1)).WillOnce(Return(0));
    // With the same frame name, the AUTOSAR transmit uses buffer 0; its 2 bytes go as 1 word.
    EXPECT_EQ(OFr_AutoSar_Transmit_Wrapper(1, 0, "EngineStatus", data, 2), 0);
    EXPECT_EQ(ovra::dbapi::g_autosarBufferIndexByFrame.count("EngineStatus"), 0u) << "a lookup adds nothing";

    ASSERT_EQ(OFr_AutoSar_Open(net.Path().c_str()), 0);  // clears the AUTOSAR buffers only
    EXPECT_CALL(*device, Fr_Transmit(0, kAssigned, data, 1)).WillOnce(Return(0));
    // The AUTOSAR reload left the FIBEX buffer 7 in place.
    EXPECT_EQ(OFr_Fibex_Transmit_Wrapper(1, 0, "EngineStatus", data, 2), 0);
}

}  // namespace
