// A host's whole road through a FIBEX database on the fake device: the blocks derived and set,
// a slot configured and a frame transmitted by name, a frame uploaded, received under its
// name and one of its signals decoded.

#include "OvraCommLib.h"
#include "support/BlockBytes.h"
#include "support/DatabaseReset.h"
#include "support/DeviceApiFixture.h"
#include "support/FibexLoad.h"
#include "support/UploadBuilders.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

namespace {

using namespace ovra::test;
using ::testing::ElementsAreArray;

class DatabaseOnDevice : public DeviceApiFixture {
protected:
    DatabaseReset reset_;
};

TEST_F(DatabaseOnDevice, FramesGoOutAndComeBackByName)
{
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    const signed char handle = OFr_Open_Wrapper(address());
    ASSERT_EQ(handle, 1);
    const unsigned char node = 0;

    tFrClusterParam cluster{};
    fnpt nodeBlock{};
    tFrCcParam cc{};
    ASSERT_EQ(OFr_Fibex_GetParameter("Powertrain", "EngineEcu", &cluster, &nodeBlock, &cc), 0);
    ASSERT_EQ(OFr_Set_Cluster_Parameter_Wrapper(handle, node, &cluster), 0);
    ASSERT_EQ(OFr_Set_Node_Parameter_Wrapper(handle, node, &nodeBlock), 0);
    ASSERT_EQ(OFr_Set_CC_Parameter_Wrapper(handle, node, &cc), 0);

    // Slot 5, any buffer, 8 words on both channels, base cycle 2, every 4th cycle.
    ASSERT_EQ(OFr_Fibex_Set_Slot_Parameter_Wrapper(handle, node, "EngineStatus", 0, 0), 0);
    EXPECT_THAT(SentOfType(0x66).back(), ElementsAreArray({0, 0, 0xFF, 0, 5, 0, 0, 8, 0, 1, 1, 2, 4, 1}));

    // The signal encoded into the payload travels out through the buffer the device assigned.
    std::array<uint8_t, 16> payload{};
    ASSERT_EQ(OFr_Fibex_encodeSignal("CoolantTemp", 50.0f, payload.data(), payload.size()), 0);
    ASSERT_EQ(OFr_Fibex_Transmit_Wrapper(handle, node, "EngineStatus", payload.data(), payload.size()), 0);
    std::vector<uint8_t> transmitted = {node, kFakeAssignedBuffer, 8, 0};
    transmitted.insert(transmitted.end(), payload.begin(), payload.end());
    EXPECT_THAT(SentOfType(0x6F).back(), ElementsAreArray(transmitted));

    // The device uploads the frame in slot 5, cycle 2.
    ASSERT_EQ(OFr_StartFrRxUpload_Wrapper(handle, node), 0);
    FrUploadRecord record;
    record.slotId = 5;
    record.cycle = 2;
    record.words = 8;
    record.statusWord = 0x8080;
    record.data.assign(payload.begin(), payload.end());
    ASSERT_TRUE(fake.SendFrame(0x73, FrUploadPayload({record})));

    tFrRxHeader header;
    std::array<uint8_t, 254> data{};
    char frameName[32] = {};
    ASSERT_EQ(OFr_Fibex_Receive_Wrapper(handle, &header, data.data(), frameName, 10000), 0);
    EXPECT_STREQ(frameName, "EngineStatus");
    EXPECT_EQ(Field(header.slotId), 5);
    EXPECT_EQ(header.cycle, 2);

    float value = 0.0f;
    ASSERT_EQ(OFr_Fibex_decodeSignal(&header, data.data(), "CoolantTemp", &value), 0);
    EXPECT_EQ(value, 50.0f);
}

}  // namespace
