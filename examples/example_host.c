/* Example host: loads libOvraCommLib.so at run time, opens a FlexRay and a CAN connection to a
 * device, configures a FlexRay node from parameter blocks, transmits, receives and closes.
 *
 * Usage: example_host [DEVICE_ADDRESS [LIBRARY]]
 *   DEVICE_ADDRESS  the device's IPv4 address (default 127.0.0.1, where tests/fake_device
 *                   answers)
 *   LIBRARY         the library to load (default: the one this build produced) */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "OvraCommLib.h"

#ifndef OVRA_EXAMPLE_LIBRARY
#define OVRA_EXAMPLE_LIBRARY "libOvraCommLib.so.2"
#endif

/* The decorated name under which the library exports its one C++ function. */
#define MULTI_FRAME_SYMBOL "_Z31OFr_Transmit_MultiFrame_WrapperahhPhh"

#define FUNCTION(name) __typeof__(&name) name
struct Library {
    FUNCTION(OFr_Open_Wrapper);
    FUNCTION(OFr_Close_Wrapper);
    FUNCTION(OCAN_Open_Wrapper);
    FUNCTION(OCAN_Close_Wrapper);
    FUNCTION(Ovra_get_software_version_Wrapper);
    FUNCTION(OFr_Set_Cluster_Parameter_Wrapper);
    FUNCTION(OFr_Set_Node_Parameter_Wrapper);
    FUNCTION(OFr_Set_CC_Parameter_Wrapper);
    FUNCTION(OFr_Set_Slot_Parameter_Wrapper);
    FUNCTION(OFr_Configure_Node_Wrapper);
    FUNCTION(OFr_Start_Node_Wrapper);
    FUNCTION(OFr_StartFrRxUpload_Wrapper);
    FUNCTION(OFr_GetFrNodeState_Wrapper);
    FUNCTION(OFr_Transmit_Wrapper);
    FUNCTION(OFr_FillData_beforeTransmit_MultiFrame_Wrapper);
    FUNCTION(OFr_Receive_Wrapper);
    FUNCTION(OFr_Stop_Wrapper);
    FUNCTION(OCAN_Configure_Wrapper);
    FUNCTION(OCAN_Start_Wrapper);
    FUNCTION(OCAN_Transmit_Wrapper);
    FUNCTION(OCAN_Receive_Wrapper);
    FUNCTION(OCAN_Stop_Wrapper);
    unsigned char (*OFr_Transmit_MultiFrame_Wrapper)(signed char, unsigned char, unsigned char, unsigned char*,
                                                     unsigned char);
};
#undef FUNCTION

static void* library_handle;

/* Stores the address dlsym gives into a function pointer. The bytes are copied: writing the
 * pointer through a void** would access a function pointer as an object pointer, which C does
 * not allow (and an optimiser may then drop the store). */
static int Resolve(void* functionPointer, const char* name)
{
    void* symbol = dlsym(library_handle, name);
    if (symbol == NULL) {
        fprintf(stderr, "missing export %s\n", name);
        return 0;
    }
    memcpy(functionPointer, &symbol, sizeof symbol);
    return 1;
}

#define RESOLVE_AS(lib, member, symbol) Resolve(&(lib)->member, symbol)
#define RESOLVE(lib, name) RESOLVE_AS(lib, name, #name)

static int Load(struct Library* lib, const char* path)
{
    library_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library_handle == NULL) {
        fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 0;
    }
    return RESOLVE(lib, OFr_Open_Wrapper) & RESOLVE(lib, OFr_Close_Wrapper) & RESOLVE(lib, OCAN_Open_Wrapper) &
           RESOLVE(lib, OCAN_Close_Wrapper) & RESOLVE(lib, Ovra_get_software_version_Wrapper) &
           RESOLVE(lib, OFr_Set_Cluster_Parameter_Wrapper) & RESOLVE(lib, OFr_Set_Node_Parameter_Wrapper) &
           RESOLVE(lib, OFr_Set_CC_Parameter_Wrapper) & RESOLVE(lib, OFr_Set_Slot_Parameter_Wrapper) &
           RESOLVE(lib, OFr_Configure_Node_Wrapper) & RESOLVE(lib, OFr_Start_Node_Wrapper) &
           RESOLVE(lib, OFr_StartFrRxUpload_Wrapper) & RESOLVE(lib, OFr_GetFrNodeState_Wrapper) &
           RESOLVE(lib, OFr_Transmit_Wrapper) & RESOLVE(lib, OFr_FillData_beforeTransmit_MultiFrame_Wrapper) &
           RESOLVE(lib, OFr_Receive_Wrapper) & RESOLVE(lib, OFr_Stop_Wrapper) &
           RESOLVE(lib, OCAN_Configure_Wrapper) & RESOLVE(lib, OCAN_Start_Wrapper) &
           RESOLVE(lib, OCAN_Transmit_Wrapper) & RESOLVE(lib, OCAN_Receive_Wrapper) &
           RESOLVE(lib, OCAN_Stop_Wrapper) &
           RESOLVE_AS(lib, OFr_Transmit_MultiFrame_Wrapper, MULTI_FRAME_SYMBOL);
}

static unsigned char Step(const char* what, unsigned char result)
{
    printf("  %-34s -> %u\n", what, result);
    return result;
}

/* A 10 Mbit/s cluster of 5 ms cycles: 60 static slots of 16 words, then minislots. */
static void ClusterBlock(tFrClusterParam* cluster)
{
    memset(cluster, 0, sizeof *cluster);
    cluster->coldStartAttempts = 8;
    cluster->actionPointOffset = 3;
    cluster->casRxLowMax = 87;
    cluster->dynamicSlotIdlePhase = 1;
    cluster->minislot = 6;
    cluster->minislotActionPointOffset = 2;
    cluster->staticSlot = 50;
    cluster->symbolWindow = 0;
    cluster->tSSTransmitter = 9;
    cluster->wakeUpSymbolRxIdle = 59;
    cluster->wakeUpSymbolRxLow = 55;
    cluster->wakeUpSymbolRxWindow = 301;
    cluster->wakeUpSymbolTxIdle = 180;
    cluster->wakeUpSymbolTxLow = 60;
    cluster->listenNoise = 2;
    cluster->macroPerCycle = 5000;
    cluster->maxWithoutClockCorrectionFatal = 2;
    cluster->maxWithoutClockCorrectionPassive = 2;
    cluster->numberOfMinislots = 289;
    cluster->numberOfStaticSlots = 60;
    cluster->offsetCorrectionStart = 4981;
    cluster->payloadLengthStatic = 16;
    cluster->syncNodeMax = 15;
}

/* Node 0: key slot 1 for start-up and sync, 40 microticks per macrotick. */
static void NodeBlock(fnpt* node)
{
    memset(node, 0, sizeof *node);
    node->listenTimeout = 401202;
    node->macroInitialOffsetA = 4;
    node->macroInitialOffsetB = 4;
    node->maxDynamicPayloadLength = 127;
    node->clusterDriftDamping = 2;
    node->acceptedStartupRange = 212;
    node->keySlotId = 1;
    node->keySlotUsedForStartUp = 1;
    node->keySlotUsedForSync = 1;
    node->latestTx = 249;
    node->microInitialOffsetA = 31;
    node->microInitialOffsetB = 31;
    node->microPerCycle = 200000;
    node->maxDrift = 601;
    node->microPerMacroNom = 40;
    node->rateCorrectionOut = 601;
    node->offsetCorrectionOut = 378;
    node->wakeUpPattern = 33;
    node->decodingCorrection = 48;
}

static int RunFlexRay(const struct Library* lib, const char* address)
{
    printf("FlexRay connection to %s\n", address);
    const signed char handle = lib->OFr_Open_Wrapper(address);
    if (handle < 0) {
        printf("  open failed: %d\n", handle);
        return 0;
    }
    printf("  handle %d\n", handle);

    const unsigned char node = 0;
    tFrClusterParam cluster;
    fnpt nodeBlock;
    tFrCcParam controller = {0, 1, 1, 0, 0}; /* channels A and B, 10 Mbit/s */
    tFrSlotParam slot = {0xFF, 0, 1, 0, 16, 0, 1, 1, 0, 1, 1};
    ClusterBlock(&cluster);
    NodeBlock(&nodeBlock);
    Step("OFr_Set_Cluster_Parameter_Wrapper", lib->OFr_Set_Cluster_Parameter_Wrapper(handle, node, &cluster));
    Step("OFr_Set_Node_Parameter_Wrapper", lib->OFr_Set_Node_Parameter_Wrapper(handle, node, &nodeBlock));
    Step("OFr_Set_CC_Parameter_Wrapper", lib->OFr_Set_CC_Parameter_Wrapper(handle, node, &controller));
    if (Step("OFr_Set_Slot_Parameter_Wrapper", lib->OFr_Set_Slot_Parameter_Wrapper(handle, node, &slot)) == 0)
        printf("  slot 1 uses message buffer %u\n", slot.bufferIndex);
    Step("OFr_Configure_Node_Wrapper", lib->OFr_Configure_Node_Wrapper(handle, node));
    Step("OFr_Start_Node_Wrapper", lib->OFr_Start_Node_Wrapper(handle, node));
    Step("OFr_StartFrRxUpload_Wrapper", lib->OFr_StartFrRxUpload_Wrapper(handle, node));

    unsigned char pocState = 0;
    unsigned char info = 0;
    if (Step("OFr_GetFrNodeState_Wrapper", lib->OFr_GetFrNodeState_Wrapper(handle, node, &pocState, &info)) == 0)
        printf("  node state %u (%u)\n", pocState, info);

    unsigned char payload[32];
    for (unsigned i = 0; i < sizeof payload; ++i)
        payload[i] = (unsigned char)i;
    Step("OFr_Transmit_Wrapper", lib->OFr_Transmit_Wrapper(handle, node, slot.bufferIndex, payload, 16));
    Step("OFr_FillData_before..._Wrapper",
         lib->OFr_FillData_beforeTransmit_MultiFrame_Wrapper(handle, 0, slot.bufferIndex, payload, sizeof payload));
    unsigned char answer = 0;
    Step("OFr_Transmit_MultiFrame_Wrapper", lib->OFr_Transmit_MultiFrame_Wrapper(handle, node, 1, &answer, 1));

    tFrRxHeader header;
    unsigned char data[254];
    if (Step("OFr_Receive_Wrapper (500 ms)", lib->OFr_Receive_Wrapper(handle, &header, data, 500)) == 0)
        printf("  received slot %u cycle %u, %u words\n", header.slotId, header.cycle, header.payloadLength);

    Step("OFr_Stop_Wrapper", lib->OFr_Stop_Wrapper(handle, node));
    Step("OFr_Close_Wrapper", lib->OFr_Close_Wrapper(handle));
    return 1;
}

static int RunCan(const struct Library* lib, const char* address)
{
    const unsigned char channel = 0;
    printf("CAN connection to %s, channel %u\n", address, channel);
    const signed char handle = lib->OCAN_Open_Wrapper(address, channel);
    if (handle < 0) {
        printf("  open failed: %d\n", handle);
        return 0;
    }
    printf("  handle %d\n", handle);

    tCanConfigParam config;
    memset(&config, 0, sizeof config);
    /* The configuration values are the device's own; the library passes them unchanged. */
    config.configA0 = 1;
    config.configB0Word0 = 500000;
    config.configB1Word0 = 2000000;
    Step("OCAN_Configure_Wrapper", lib->OCAN_Configure_Wrapper(handle, &config));
    Step("OCAN_Start_Wrapper", lib->OCAN_Start_Wrapper(handle));

    tCanTxHeader frame;
    memset(&frame, 0, sizeof frame);
    frame.identifier = 0x123;
    frame.dataLength = 12; /* one of the CAN FD lengths */
    const unsigned char payload[12] = {0xCA, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Step("OCAN_Transmit_Wrapper (12 bytes)", lib->OCAN_Transmit_Wrapper(handle, &frame, payload));

    tCanRxHeader header;
    unsigned char data[64];
    if (Step("OCAN_Receive_Wrapper (500 ms)", lib->OCAN_Receive_Wrapper(handle, &header, data, 500)) == 0)
        printf("  received id 0x%x, %u bytes\n", header.identifier, header.dataLength);

    Step("OCAN_Stop_Wrapper", lib->OCAN_Stop_Wrapper(handle));
    Step("OCAN_Close_Wrapper", lib->OCAN_Close_Wrapper(handle));
    return 1;
}

int main(int argc, char** argv)
{
    const char* address = argc > 1 ? argv[1] : "127.0.0.1";
    const char* path = argc > 2 ? argv[2] : OVRA_EXAMPLE_LIBRARY;

    struct Library lib;
    if (!Load(&lib, path))
        return 1;

    uint32_t libraryVersion = 0;
    uint32_t deviceVersion = 0;
    lib.Ovra_get_software_version_Wrapper(0, &libraryVersion, &deviceVersion);
    printf("%s, library version 0x%08x\n", path, libraryVersion);

    const int ok = RunFlexRay(&lib, address) & RunCan(&lib, address);
    /* The library stays loaded until the process ends: Qt, which it brings in, keeps process-wide
     * state (such as its text codecs) that unloading would only strand. */
    return ok ? 0 : 1;
}
