// Receiving a frame named from the schedule, and naming a received header, on mock devices.

#include "OvraCommLib.h"
#include "support/AutoSarBuilder.h"
#include "support/BlockBytes.h"
#include "support/DatabaseReset.h"
#include "support/FibexLoad.h"
#include "support/MockDeviceFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;
using ::testing::_;
using ::testing::Return;

// Fill byte for header, data and name, so unwritten bytes stay visible.
constexpr uint8_t kUntouched = 0xEE;

// One database kind's receive, frame name lookup and close functions.
struct Kind {
    const char* name;
    unsigned char (*receive)(signed char, tFrRxHeader*, unsigned char*, char*, uint32_t);
    unsigned char (*frameName)(const tFrRxHeader*, char*);
    unsigned char (*close)();
};

void PrintTo(const Kind& kind, std::ostream* os)
{
    *os << kind.name;
}

const Kind kKinds[] = {
    {"FIBEX", &OFr_Fibex_Receive_Wrapper, &OFr_Fibex_GetFrameName, &OFr_Fibex_Close},
    {"AUTOSAR", &OFr_AutoSar_Receive_Wrapper, &OFr_AutoSar_GetFrameName, &OFr_AutoSar_Close},
};

// A payload length of 2 goes with four data bytes; the tests expect exactly four bytes copied and
// the fifth left untouched.
tFrRxRecord Record(uint16_t slot, uint8_t cycle)
{
    tFrRxRecord record{};
    record.slotId = slot;
    record.cycle = cycle;
    record.payloadLength = 2;
    record.statusWord = 0x8080;
    const uint8_t data[] = {0xDE, 0xAD, 0xBE, 0xEF};
    std::memcpy(record.data, data, sizeof data);
    return record;
}

class ReceiveByName : public MockDeviceFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        MockDeviceFixture::SetUp();
        // Handle 1 is the only open device, which BadHandlesAre6 relies on.
        ASSERT_EQ(OpenDevice(&device_), 1);
        ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
        ASSERT_EQ(net_.OpenResult(), 0);
        // Gives the AUTOSAR schedule the frame name that the FIBEX file has at slot 5, cycle 2, so
        // both kinds name that place alike.
        net_.db().frameNameBySlotCycle.Set(5, 2, "EngineStatus");
        std::memset(&header_, kUntouched, sizeof header_);
        std::memset(data_, kUntouched, sizeof data_);
        std::memset(name_, kUntouched, sizeof name_);
    }

    // The device hands out `record` on the next receive.
    void Upload(const tFrRxRecord& record)
    {
        // Exactly one receive, with the timeout of 300 passed through unchanged.
        EXPECT_CALL(*device_, Fr_Receive(_, 300)).WillOnce([record](tFrRxRecord* out, uint32_t) {
            *out = record;
            return uint8_t{0};
        });
    }

    // Reads up to the first NUL, bounded by the buffer size, so an unterminated fill does not read
    // past it.
    std::string Name() const { return std::string(name_, strnlen(name_, sizeof name_)); }

    DatabaseReset reset_;
    AutoSarBuilder net_;
    Device* device_ = nullptr;
    tFrRxHeader header_;
    unsigned char data_[254];
    char name_[64];
};

TEST_P(ReceiveByName, NamesTheFrameFromTheSchedule)
{
    const tFrRxRecord record = Record(5, 2);
    Upload(record);
    ASSERT_EQ(GetParam().receive(1, &header_, data_, name_, 300), 0);
    EXPECT_EQ(Name(), "EngineStatus");
    // The header's first 26 bytes match the record's, and the first data word takes the first two
    // data bytes, low byte first.
    EXPECT_EQ(0, std::memcmp(&header_, &record, 26));
    EXPECT_EQ(Field(header_.firstDataWord), 0xADDE);
    EXPECT_EQ(0, std::memcmp(data_, record.data, 4));
    EXPECT_EQ(data_[4], kUntouched);
}

TEST_P(ReceiveByName, PlacesWithoutFrameGiveTheEmptyName)
{
    // Another cycle of the slot, a slot beyond the schedule, cycle 64, and all-ones values; each
    // still returns 0 with an empty name.
    for (const auto& place : {std::pair<uint16_t, uint8_t>{5, 3}, {1024, 2}, {5, 64}, {0xFFFF, 0xFF}}) {
        SCOPED_TRACE(::testing::Message() << "slot " << place.first << " cycle " << int(place.second));
        std::memset(name_, kUntouched, sizeof name_);
        Upload(Record(place.first, place.second));
        ASSERT_EQ(GetParam().receive(1, &header_, data_, name_, 300), 0);
        EXPECT_EQ(Name(), "");

        std::memset(name_, kUntouched, sizeof name_);
        ASSERT_EQ(GetParam().frameName(&header_, name_), 0);
        EXPECT_EQ(Name(), "");
    }
}

TEST_P(ReceiveByName, WithoutDatabaseTheFrameIsStillTakenAndCopied)
{
    // With the kind's database closed, the receive still copies header and data but returns 9 and
    // leaves the name unwritten.
    ASSERT_EQ(GetParam().close(), 0);
    const tFrRxRecord record = Record(5, 2);
    Upload(record);
    EXPECT_EQ(GetParam().receive(1, &header_, data_, name_, 300), 9);
    EXPECT_EQ(0, std::memcmp(&header_, &record, 26));
    EXPECT_EQ(0, std::memcmp(data_, record.data, 4));
    EXPECT_EQ(static_cast<uint8_t>(name_[0]), kUntouched);
    EXPECT_EQ(GetParam().frameName(&header_, name_), 9);
    EXPECT_EQ(static_cast<uint8_t>(name_[0]), kUntouched);
}

TEST_P(ReceiveByName, NoFrameWritesNothing)
{
    // Device results 2 and 4 are passed back as they are.
    for (uint8_t result : {2, 4}) {
        EXPECT_CALL(*device_, Fr_Receive).WillOnce([result](tFrRxRecord* out, uint32_t) {
            *out = Record(5, 2);  // whatever the device left behind is not handed out
            return result;
        });
        EXPECT_EQ(GetParam().receive(1, &header_, data_, name_, 0), result);
        EXPECT_EQ(Field(header_.slotId), 0xEEEE);
        EXPECT_EQ(data_[0], kUntouched);
        EXPECT_EQ(static_cast<uint8_t>(name_[0]), kUntouched);
    }
}

TEST_P(ReceiveByName, BadHandlesAre6)
{
    EXPECT_CALL(*device_, Fr_Receive).Times(0);
    // Zero, negative, too large or never opened: each is rejected with 6 before the device is
    // called.
    for (signed char handle : {0, 127, -1, -128, 2}) {
        EXPECT_EQ(GetParam().receive(handle, &header_, data_, name_, 0), 6) << int(handle);
    }
    ASSERT_EQ(OFr_Close_Wrapper(1), 0);
    EXPECT_EQ(GetParam().receive(1, &header_, data_, name_, 0), 6) << "a handle just closed";
    EXPECT_EQ(static_cast<uint8_t>(name_[0]), kUntouched);
}

INSTANTIATE_TEST_SUITE_P(, ReceiveByName, ::testing::ValuesIn(kKinds));

TEST(FrameNameOfHeader, ComesFromTheKindsOwnSchedule)
{
    DatabaseReset reset;
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    AutoSarBuilder net;
    ASSERT_EQ(net.OpenResult(), 0);
    // Slot 10, cycle 1 is GearboxStatus in the FIBEX file and Elsewhere in the AUTOSAR schedule,
    // so each lookup reads only its own kind's schedule.
    net.db().frameNameBySlotCycle.Set(10, 1, "Elsewhere");

    tFrRxHeader header{};
    header.slotId = 10;
    header.cycle = 1;
    char name[32] = {};
    ASSERT_EQ(OFr_Fibex_GetFrameName(&header, name), 0);
    EXPECT_STREQ(name, "GearboxStatus");
    ASSERT_EQ(OFr_AutoSar_GetFrameName(&header, name), 0);
    EXPECT_STREQ(name, "Elsewhere");
}

}  // namespace
