// Receive wrappers: what reaches the host's header and data buffers, on mock devices.

#include <cstring>
#include <vector>

#include "support/MockDeviceFixture.h"

using ::testing::_;
using ::testing::Return;

namespace {

// Fill byte for the host's headers and data before each call, so any byte still equal to it was
// not written by the wrapper. None of the payloads below end in 0xEE: FlexRay bytes run 1, 2, …
// and CAN bytes run 0x40 and up, so BytesWritten is exact.
constexpr uint8_t kUntouched = 0xEE;

class ReceiveWrappers : public MockDeviceFixture {
protected:
    // Each test starts with an open device and buffers that are fully filled with kUntouched. The
    // 600-byte data buffer is larger than any copy the cases allow, so a copy past the allowed
    // length would show up as extra written bytes.
    void SetUp() override
    {
        MockDeviceFixture::SetUp();
        ASSERT_EQ(OpenDevice(&device_), 1);
        std::memset(&frHeader_, kUntouched, sizeof(frHeader_));
        std::memset(&canHeader_, kUntouched, sizeof(canHeader_));
        data_.assign(600, kUntouched);
    }

    /// Number of leading bytes of data_ that were written (the rest still untouched).
    size_t BytesWritten() const
    {
        // Scans back from the end past untouched bytes: if the wrapper wrote 6 bytes,
        // data_[6..599] are still 0xEE and the loop stops at n = 6.
        size_t n = data_.size();
        while (n > 0 && data_[n - 1] == kUntouched) {
            --n;
        }
        return n;
    }

    Device* device_ = nullptr;
    tFrRxHeader frHeader_;
    tCanRxHeader canHeader_;
    std::vector<uint8_t> data_;
};

/// A queued FlexRay record as the device hands it out: `words` payload words, the rest zero.
tFrRxRecord FlexRayRecord(uint8_t words)
{
    // Starting from record{} zeroes every field. The distinct values set below let the header
    // memcmp catch any field copied to the wrong place.
    tFrRxRecord record{};
    record.value0 = 0x11223344;
    record.value4 = 0x55667788;
    record.value8 = 0x99AABBCC;
    record.byte12 = 12;
    record.byte15 = 15;
    record.slotId = 0x0123;
    record.channelBits = 3;
    record.cycle = 63;
    record.payloadLength = words;
    record.value22 = 0x2222;
    record.statusWord = 0x8080;
    // Each payload word is two bytes, capped at the record's data size, so 255 words cannot write
    // past data. Byte i holds i + 1.
    const size_t bytes = std::min<size_t>(words * 2u, sizeof(record.data));
    for (size_t i = 0; i < bytes; ++i) {
        record.data[i] = static_cast<uint8_t>(i + 1);
    }
    return record;
}

struct LengthCase {
    uint8_t announced;    // length in the record's header
    size_t bytesWritten;  // bytes the host's data buffer receives
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << int(c.announced) << " announced, " << c.bytesWritten << " written";
}

// Parameterised by LengthCase: the record announces `announced` words, and the test expects
// `bytesWritten` bytes in the host buffer.
class FlexRayReceive : public ReceiveWrappers, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FlexRayReceive, CopiesHeaderAndPayloadWithinTheRecord)
{
    const tFrRxRecord record = FlexRayRecord(GetParam().announced);
    // The mock requires 250 as the second argument, which checks that the wrapper hands its last
    // argument to the device unchanged.
    EXPECT_CALL(*device_, Fr_Receive(_, 250)).WillOnce([&](tFrRxRecord* out, uint32_t) {
        *out = record;
        return uint8_t{0};
    });
    ASSERT_EQ(OFr_Receive_Wrapper(1, &frHeader_, data_.data(), 250), 0);

    // The first 26 bytes of the host header must match the record byte for byte. firstDataWord is
    // the first two payload bytes little-endian: bytes 1 and 2 give 0x0201, and 0 words give 0.
    EXPECT_EQ(0, std::memcmp(&frHeader_, &record, 26));
    EXPECT_EQ(frHeader_.firstDataWord, record.data[0] | record.data[1] << 8);
    EXPECT_EQ(BytesWritten(), GetParam().bytesWritten);
    EXPECT_EQ(0, std::memcmp(data_.data(), record.data, GetParam().bytesWritten));
}

// Words times two, capped at 254 bytes: 3 gives 6 and 127 gives 254. 128 and 255 announced words
// still give 254, so an announced length never widens the copy past 254 bytes.
INSTANTIATE_TEST_SUITE_P(, FlexRayReceive,
                         ::testing::Values(LengthCase{3, 6}, LengthCase{0, 0}, LengthCase{127, 254},
                                           LengthCase{128, 254}, LengthCase{255, 254}));

class CanReceive : public ReceiveWrappers, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CanReceive, CopiesHeaderAndDataWithinTheRecord)
{
    tCanRxRecord record{};
    record.channel = 3;
    record.value4 = 0x01020304;
    record.timeSeconds = 1234;
    record.timeMicroseconds = 567890;
    record.identifier = 0x1ABCDEF;
    record.kind = 2;
    record.flagBit21 = 1;
    record.dataLength = GetParam().announced;
    // Payload byte i is 0x40 + i, written only up to the smaller of dataLength and the data
    // array's size.
    for (size_t i = 0; i < std::min<size_t>(record.dataLength, sizeof(record.data)); ++i) {
        record.data[i] = static_cast<uint8_t>(0x40 + i);
    }
    EXPECT_CALL(*device_, CAN_Receive(_, 0)).WillOnce([&](tCanRxRecord* out, uint32_t) {
        *out = record;
        return uint8_t{0};
    });
    ASSERT_EQ(OCAN_Receive_Wrapper(1, &canHeader_, data_.data(), 0), 0);

    EXPECT_EQ(0, std::memcmp(&canHeader_, &record, sizeof(canHeader_)));
    EXPECT_EQ(BytesWritten(), GetParam().bytesWritten);
    EXPECT_EQ(0, std::memcmp(data_.data(), record.data, GetParam().bytesWritten));
}

// The copied length equals dataLength up to 64. 65 and 255 are both clipped to 64 bytes.
INSTANTIATE_TEST_SUITE_P(, CanReceive,
                         ::testing::Values(LengthCase{12, 12}, LengthCase{0, 0}, LengthCase{64, 64},
                                           LengthCase{65, 64}, LengthCase{255, 64}));

TEST_F(ReceiveWrappers, NoRecordLeavesTheHostBuffersUntouched)
{
    // Device results 2 and 4 both mean no record. The wrapper must return the code and write
    // nothing, even though the FlexRay mock filled its out-record.
    for (uint8_t result : {2, 4}) {
        EXPECT_CALL(*device_, Fr_Receive).WillOnce([&](tFrRxRecord* out, uint32_t) {
            *out = FlexRayRecord(5);  // whatever the device left behind is not handed out
            return result;
        });
        EXPECT_CALL(*device_, CAN_Receive).WillOnce(Return(result));
        EXPECT_EQ(OFr_Receive_Wrapper(1, &frHeader_, data_.data(), 0), result);
        EXPECT_EQ(OCAN_Receive_Wrapper(1, &canHeader_, data_.data(), 0), result);
        EXPECT_EQ(BytesWritten(), 0u);
        // 0xEEEE and 0xEEEEEEEE are the fill byte repeated, so these fields were left untouched.
        EXPECT_EQ(frHeader_.slotId, 0xEEEE);
        EXPECT_EQ(canHeader_.identifier, 0xEEEEEEEEu);
    }
}

TEST_F(ReceiveWrappers, CountsComeFromTheDevice)
{
    // 100000 does not fit in 16 bits, so the FlexRay count comes back as the wrapper's return
    // value without narrowing. The CAN count is instead written through the pointer, and the
    // wrapper returns 0.
    EXPECT_CALL(*device_, Fr_framesAvailable).WillOnce(Return(100000u));
    EXPECT_EQ(OFr_framesAvailable_Wrapper(1), 100000u);

    uint32_t count = 0;
    EXPECT_CALL(*device_, CAN_framesAvailable).WillOnce(Return(6u));
    EXPECT_EQ(OCAN_framesAvailable_Wrapper(1, &count), 0);
    EXPECT_EQ(count, 6u);
}

TEST_F(ReceiveWrappers, ClearsEmptyTheDeviceQueues)
{
    // The queue argument 9 must reach the device unchanged. For CAN, the test only checks that the
    // clear call happens once.
    EXPECT_CALL(*device_, Fr_ClearRcvBuffer(9));
    EXPECT_EQ(OFr_ClearRcvBuffer_Wrapper(1, 9), 0);
    EXPECT_CALL(*device_, CAN_ClearRcvBuffer);
    EXPECT_EQ(OCAN_ClearRcvBuffer_Wrapper(1), 0);
}

}  // namespace
