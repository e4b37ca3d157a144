// A null pointer where a database function takes a name, as a script's unset string or a None
// through a foreign-function call passes it: the host's process lives on. A lookup answers what
// it answers for a name the database does not hold, and writes only what that writes; transmit
// and staging by name, which look nothing up, refuse it with 5. Nothing reaches the device.

#include "OvraCommLib.h"
#include "device/CommandTypes.h"
#include "support/DatabaseReset.h"
#include "support/DeviceApiFixture.h"
#include "support/FibexLoad.h"
#include "support/SignalDatabases.h"

#include <gmock/gmock.h>

#include <cstring>

namespace {

using namespace ovra::test;
using ::testing::ElementsAre;

constexpr signed char kHandle = 1;  // the fixture's connection
constexpr const char* kUnknown = "NoSuchName";

// Everything a call of the table may write, filled with one byte before each call.
struct Outputs {
    tFrClusterParam cluster;
    fnpt node;
    tFrCcParam cc;
    tFrSlotParam slot;
    char name[64];
    unsigned char isNew;
    char list[64];
    uint32_t total;
    int32_t signedTotal;
    uint32_t copied;
    unsigned char pdu[4];
    float value;
    unsigned char payload[16];  // read by transmit, staging and decode; written by encode

    Outputs() { std::memset(this, 0xA5, sizeof *this); }
    bool operator==(const Outputs& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

// A frame of each database: FIBEX EngineStatus in slot 5, cycle 2; AUTOSAR Frame_10_1_4 in
// slot 10, cycle 1.
const tFrRxHeader kFibexFrame = ReceivedHeader(5, 2, 8);
const tFrRxHeader kAutoSarFrame = ReceivedHeader(10, 1, 8);

// One name argument of one function: `call` passes `name` there and known names elsewhere.
struct NamePosition {
    const char* function;
    uint8_t whenOpen;     // both kinds open
    uint8_t whenClosed;   // none open
    bool looksUp;         // a lookup: a null does what an unknown name does
    unsigned char (*call)(const char* name, Outputs& out);
};

unsigned char Uint8(signed char code)
{
    return static_cast<unsigned char>(code);
}

const NamePosition kNamePositions[] = {
    // ---- FIBEX ----
    {"OFr_Fibex_GetParameter(clusterName)", 5, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_Fibex_GetParameter(name, "EngineEcu", &out.cluster, &out.node, &out.cc);
     }},
    {"OFr_Fibex_GetParameter(ecuName)", 5, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_Fibex_GetParameter("Powertrain", name, &out.cluster, &out.node, &out.cc);
     }},
    {"OFr_Fibex_GetControllerParameter", 5, 9, true,
     [](const char* name, Outputs& out) { return Uint8(OFr_Fibex_GetControllerParameter(name, &out.node)); }},
    {"OFr_Fibex_GetSlotParameter", 17, 9, true,
     [](const char* name, Outputs& out) { return OFr_Fibex_GetSlotParameter(name, 4, 5, &out.slot); }},
    {"OFr_Fibex_Set_Slot_Parameter_Wrapper", 17, 9, true,
     [](const char* name, Outputs&) { return OFr_Fibex_Set_Slot_Parameter_Wrapper(kHandle, 0, name, 4, 5); }},
    {"OFr_Fibex_Transmit_Wrapper", 5, 5, false,
     [](const char* name, Outputs& out) {
         return OFr_Fibex_Transmit_Wrapper(kHandle, 0, name, out.payload, sizeof out.payload);
     }},
    {"OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper", 5, 5, false,
     [](const char* name, Outputs& out) {
         return OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(kHandle, 0, name, 0, out.payload,
                                                                     sizeof out.payload);
     }},
    {"OFr_Fibex_GetPDUinfo", 5, 9, true,
     [](const char* name, Outputs& out) { return OFr_Fibex_GetPDUinfo(name, 0, out.pdu); }},
    {"OFr_Fibex_GetFrameName_BySignalName", 14, 9, true,
     [](const char* name, Outputs& out) { return OFr_Fibex_GetFrameName_BySignalName(name, out.name, &out.isNew); }},
    {"OFr_Fibex_decodeSignal", 16, 9, true,
     [](const char* name, Outputs& out) { return OFr_Fibex_decodeSignal(&kFibexFrame, out.payload, name, &out.value); }},
    {"OFr_Fibex_encodeSignal", 14, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_Fibex_encodeSignal(name, 1.0f, out.payload, sizeof out.payload);
     }},

    // ---- AUTOSAR ----
    {"OFr_AutoSar_GetParameter(clusterName)", 5, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetParameter(name, "Engine/EngineCtrl", &out.cluster, &out.node, &out.cc);
     }},
    {"OFr_AutoSar_GetParameter(controllerKey)", 5, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetParameter("Powertrain", name, &out.cluster, &out.node, &out.cc);
     }},
    {"OFr_AutoSar_GetControllerParameter", 5, 9, true,
     [](const char* name, Outputs& out) { return OFr_AutoSar_GetControllerParameter(name, &out.node); }},
    {"OFr_AutoSar_GetSlotParameter", 17, 9, true,
     [](const char* name, Outputs& out) { return OFr_AutoSar_GetSlotParameter(name, 4, 5, &out.slot); }},
    {"OFr_AutoSar_Set_Slot_Parameter_Wrapper", 17, 9, true,
     [](const char* name, Outputs&) { return OFr_AutoSar_Set_Slot_Parameter_Wrapper(kHandle, 0, name, 4, 5); }},
    {"OFr_AutoSar_Transmit_Wrapper", 5, 5, false,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_Transmit_Wrapper(kHandle, 0, name, out.payload, sizeof out.payload);
     }},
    {"OFr_AutoSar_GetFrameName_BySignalName", 14, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetFrameName_BySignalName(name, out.name, &out.isNew);
     }},
    {"OFr_AutoSar_GetAllFrameName_ByClusterName", 22, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetAllFrameName_ByClusterName(name, out.list, sizeof out.list, &out.total, &out.copied);
     }},
    {"OFr_AutoSar_GetAllSignalName_ByFrameName", 14, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetAllSignalName_ByFrameName(name, out.list, sizeof out.list, &out.signedTotal,
                                                         &out.copied);
     }},
    {"OFr_AutoSar_GetAllFrameName_ByECUName", 14, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_GetAllFrameName_ByECUName(name, out.list, sizeof out.list, &out.signedTotal,
                                                      &out.copied, 1);
     }},
    {"OFr_AutoSar_decodeSignal", 16, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_decodeSignal(&kAutoSarFrame, out.payload, name, &out.value);
     }},
    {"OFr_AutoSar_encodeSignal", 14, 9, true,
     [](const char* name, Outputs& out) {
         return OFr_AutoSar_encodeSignal(name, 1.0f, out.payload, sizeof out.payload);
     }},
};

class NullNames : public DeviceApiFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OFr_Open_Wrapper(address()), kHandle);
        fake.ClearRecords();
    }

    // Every row with a null name: its code, and its outputs as an unknown name leaves them
    // (a call that looks nothing up leaves them untouched).
    static void ExpectEveryNullAnswered(bool databasesOpen)
    {
        for (const NamePosition& row : kNamePositions) {
            SCOPED_TRACE(row.function);
            Outputs withNull;
            EXPECT_EQ(row.call(nullptr, withNull), databasesOpen ? row.whenOpen : row.whenClosed);
            Outputs expected;
            if (row.looksUp) {
                row.call(kUnknown, expected);
            }
            EXPECT_TRUE(withNull == expected);
        }
    }

    // Once the device has answered a command sent after the table, it has seen everything the
    // table sent before it: that command alone.
    void ExpectNothingSentButAMarker()
    {
        ASSERT_EQ(OFr_Start_Node_Wrapper(kHandle, 0), 0);
        EXPECT_THAT(SentTypes(), ElementsAre(ovra::device::kTypeStartNode));
    }

    DatabaseReset reset_;
};

TEST_F(NullNames, WithBothKindsOpenAnswerAsUnknownNames)
{
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    ExpectEveryNullAnswered(true);
    ExpectNothingSentButAMarker();
}

TEST_F(NullNames, WithNoDatabaseOpenAnswerAsUnknownNames)
{
    ExpectEveryNullAnswered(false);
    ExpectNothingSentButAMarker();
}

}  // namespace
