// Every allocation a database function makes for a host's call, failed in turn: the call
// answers its failure code (9, or 5 for transmit and staging by name) instead of letting
// std::bad_alloc end a host that cannot catch it.

#include "FailingAllocator.h"
#include "OvraCommLib.h"
#include "support/DatabaseReset.h"
#include "support/DeviceApiFixture.h"
#include "support/FibexLoad.h"

namespace {

using namespace ovra::test;

constexpr signed char kHandle = 1;  // the fixture's connection to the fake device

// std::string keeps up to 15 characters without allocating: a lookup allocates its key only for
// a longer name. The fixture's names are short, so most rows look up a long name that the
// database does not hold, which allocates the same key as a held one would.
constexpr const char* kLong = "ANameOfMoreThanFifteenCharacters";

// A call and the code it answers when no allocation fails.
struct NamedCall {
    const char* function;
    uint8_t failure;    // when an allocation fails
    uint8_t completed;  // when none does
    unsigned char (*call)();
};

using GetParameter = unsigned char (*)(const char*, const char*, tFrClusterParam*, fnpt*, tFrCcParam*);

// The blocks of a cluster and of a controller (FIBEX: of an ECU's first controller).
unsigned char Blocks(GetParameter getParameter, const char* cluster, const char* controller)
{
    tFrClusterParam clusterBlock{};
    fnpt node{};
    tFrCcParam cc{};
    return getParameter(cluster, controller, &clusterBlock, &node, &cc);
}

unsigned char List(unsigned char (*list)(const char*, char*, uint32_t, int32_t*, uint32_t*), const char* name)
{
    char buffer[128];
    int32_t total = 0;
    uint32_t copied = 0;
    return list(name, buffer, sizeof buffer, &total, &copied);
}

const NamedCall kCalls[] = {
    // ---- FIBEX ----
    {"OFr_Fibex_GetParameter(clusterName)", 9, 5, [] { return Blocks(&OFr_Fibex_GetParameter, kLong, "EngineEcu"); }},
    {"OFr_Fibex_GetParameter(ecuName)", 9, 5, [] { return Blocks(&OFr_Fibex_GetParameter, "Powertrain", kLong); }},
    {"OFr_Fibex_GetControllerParameter", 9, 5,
     [] {
         fnpt node{};
         return static_cast<unsigned char>(OFr_Fibex_GetControllerParameter(kLong, &node));
     }},
    {"OFr_Fibex_GetSlotParameter", 9, 17,
     [] {
         tFrSlotParam slot{};
         return OFr_Fibex_GetSlotParameter(kLong, 0, 0, &slot);
     }},
    // The buffer the device assigned is remembered in a new map entry.
    {"OFr_Fibex_Set_Slot_Parameter_Wrapper", 9, 0,
     [] { return OFr_Fibex_Set_Slot_Parameter_Wrapper(kHandle, 0, "EngineStatus", 0, 0); }},
    {"OFr_Fibex_Transmit_Wrapper", 5, 0,
     [] {
         const unsigned char data[16] = {};
         return OFr_Fibex_Transmit_Wrapper(kHandle, 0, kLong, data, sizeof data);
     }},
    {"OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper", 5, 0,
     [] {
         const unsigned char data[16] = {};
         return OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(kHandle, 0, kLong, 0, data, sizeof data);
     }},
    {"OFr_Fibex_GetPDUinfo", 9, 5,
     [] {
         unsigned char out[4];
         return OFr_Fibex_GetPDUinfo(kLong, 0, out);
     }},
    // The frame reported is noted in a new map entry.
    {"OFr_Fibex_GetFrameName_BySignalName", 9, 0,
     [] {
         char frame[64];
         unsigned char isNew = 0;
         return OFr_Fibex_GetFrameName_BySignalName("CoolantTemp", frame, &isNew);
     }},
    {"OFr_Fibex_encodeSignal", 9, 14,
     [] {
         unsigned char payload[16] = {};
         return OFr_Fibex_encodeSignal(kLong, 50.0f, payload, sizeof payload);
     }},

    // ---- AUTOSAR ----
    {"OFr_AutoSar_GetParameter(clusterName)", 9, 5,
     [] { return Blocks(&OFr_AutoSar_GetParameter, kLong, "Engine/EngineCtrl"); }},
    {"OFr_AutoSar_GetParameter(controllerKey)", 9, 0,
     [] { return Blocks(&OFr_AutoSar_GetParameter, "Powertrain", "Engine/EngineCtrl"); }},
    {"OFr_AutoSar_GetControllerParameter", 9, 5,
     [] {
         fnpt node{};
         return OFr_AutoSar_GetControllerParameter(kLong, &node);
     }},
    {"OFr_AutoSar_GetSlotParameter", 9, 17,
     [] {
         tFrSlotParam slot{};
         return OFr_AutoSar_GetSlotParameter(kLong, 0, 0, &slot);
     }},
    {"OFr_AutoSar_Set_Slot_Parameter_Wrapper", 9, 0,
     [] { return OFr_AutoSar_Set_Slot_Parameter_Wrapper(kHandle, 0, "Frame_10_1_4", 0, 0); }},
    {"OFr_AutoSar_Transmit_Wrapper", 5, 0,
     [] {
         const unsigned char data[16] = {};
         return OFr_AutoSar_Transmit_Wrapper(kHandle, 0, kLong, data, sizeof data);
     }},
    {"OFr_AutoSar_GetFrameName_BySignalName", 9, 0,
     [] {
         char frame[64];
         unsigned char isNew = 0;
         return OFr_AutoSar_GetFrameName_BySignalName("VehicleSpeed", frame, &isNew);
     }},
    {"OFr_AutoSar_GetAllFrameName_ByClusterName", 9, 22,
     [] {
         char buffer[128];
         uint32_t total = 0;
         uint32_t copied = 0;
         return OFr_AutoSar_GetAllFrameName_ByClusterName(kLong, buffer, sizeof buffer, &total, &copied);
     }},
    {"OFr_AutoSar_GetAllSignalName_ByFrameName", 9, 14,
     [] { return List(&OFr_AutoSar_GetAllSignalName_ByFrameName, kLong); }},
    {"OFr_AutoSar_GetAllFrameName_ByECUName", 9, 14,
     [] {
         return List([](const char* name, char* buffer, uint32_t size, int32_t* total, uint32_t* copied) {
             return OFr_AutoSar_GetAllFrameName_ByECUName(name, buffer, size, total, copied, 1);
         }, kLong);
     }},
    {"OFr_AutoSar_encodeSignal", 9, 14,
     [] {
         unsigned char payload[16] = {};
         return OFr_AutoSar_encodeSignal(kLong, 50.0f, payload, sizeof payload);
     }},
};

class AllocationFailures : public DeviceApiFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OFr_Open_Wrapper(address()), kHandle);
        ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
        ASSERT_EQ(OFr_AutoSar_Open(FixturePath("autosar_complete.arxml").c_str()), 0);
    }

    DatabaseReset reset_;
};

TEST_F(AllocationFailures, AnswerTheFailureCodeAtEveryAllocationOfANamedCall)
{
    for (const NamedCall& row : kCalls) {
        SCOPED_TRACE(row.function);
        for (unsigned count = 1;; ++count) {
            FailAllocation(count);
            const unsigned char code = row.call();
            if (!DisarmAllocationFailure()) {
                EXPECT_EQ(code, row.completed) << "after " << count - 1 << " allocations";
                EXPECT_GT(count, 1u) << "the call allocated nothing: the row tests nothing";
                break;
            }
            EXPECT_EQ(code, row.failure) << "allocation " << count << " failed";
        }
    }
}

}  // namespace
