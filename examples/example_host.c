/* Example host: loads libOvraCommLib.so at run time, opens a FlexRay and a CAN connection to a
 * device, configures a FlexRay node from the parameter blocks a FIBEX network description gives,
 * transmits and receives frames by their names in it, then uses the CAN connection and closes.
 *
 * Usage: example_host [DEVICE_ADDRESS [LIBRARY [NETWORK]]]
 *   DEVICE_ADDRESS  the device's IPv4 address (default 127.0.0.1, where tests/fake_device
 *                   answers)
 *   LIBRARY         the library to load (default: the one this build produced)
 *   NETWORK         the FIBEX file (default: example_network.xml beside this source) */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "OvraCommLib.h"

#ifndef OVRA_EXAMPLE_LIBRARY
#define OVRA_EXAMPLE_LIBRARY "libOvraCommLib.so.2"
#endif
#ifndef OVRA_EXAMPLE_NETWORK
#define OVRA_EXAMPLE_NETWORK "example_network.xml"
#endif

/* The decorated names under which the library exports its two C++ functions. */
#define MULTI_FRAME_SYMBOL "_Z31OFr_Transmit_MultiFrame_WrapperahhPhh"
#define CONTROLLER_PARAMETER_SYMBOL "_Z32OFr_Fibex_GetControllerParameterPKcP4fnpt"

/* The names the example network gives its cluster, its ECU and the frame that ECU sends in
 * slot 1 of every cycle. */
#define CLUSTER_NAME "ExampleCluster"
#define ECU_NAME "ExampleEcu"
#define FRAME_NAME "Heartbeat"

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
    FUNCTION(OFr_Configure_Node_Wrapper);
    FUNCTION(OFr_Start_Node_Wrapper);
    FUNCTION(OFr_StartFrRxUpload_Wrapper);
    FUNCTION(OFr_GetFrNodeState_Wrapper);
    FUNCTION(OFr_Stop_Wrapper);
    FUNCTION(OFr_Fibex_Open);
    FUNCTION(OFr_Fibex_Close);
    FUNCTION(OFr_Fibex_GetParameter);
    FUNCTION(OFr_Fibex_Set_Slot_Parameter_Wrapper);
    FUNCTION(OFr_Fibex_Transmit_Wrapper);
    FUNCTION(OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper);
    FUNCTION(OFr_Fibex_Receive_Wrapper);
    FUNCTION(OCAN_Configure_Wrapper);
    FUNCTION(OCAN_Start_Wrapper);
    FUNCTION(OCAN_Transmit_Wrapper);
    FUNCTION(OCAN_Receive_Wrapper);
    FUNCTION(OCAN_Stop_Wrapper);
    unsigned char (*OFr_Transmit_MultiFrame_Wrapper)(signed char, unsigned char, unsigned char, unsigned char*,
                                                     unsigned char);
    signed char (*OFr_Fibex_GetControllerParameter)(const char*, fnpt*);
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
           RESOLVE(lib, OFr_Set_CC_Parameter_Wrapper) & RESOLVE(lib, OFr_Configure_Node_Wrapper) &
           RESOLVE(lib, OFr_Start_Node_Wrapper) & RESOLVE(lib, OFr_StartFrRxUpload_Wrapper) &
           RESOLVE(lib, OFr_GetFrNodeState_Wrapper) & RESOLVE(lib, OFr_Stop_Wrapper) &
           RESOLVE(lib, OFr_Fibex_Open) & RESOLVE(lib, OFr_Fibex_Close) & RESOLVE(lib, OFr_Fibex_GetParameter) &
           RESOLVE(lib, OFr_Fibex_Set_Slot_Parameter_Wrapper) & RESOLVE(lib, OFr_Fibex_Transmit_Wrapper) &
           RESOLVE(lib, OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper) &
           RESOLVE(lib, OFr_Fibex_Receive_Wrapper) & RESOLVE(lib, OCAN_Configure_Wrapper) &
           RESOLVE(lib, OCAN_Start_Wrapper) & RESOLVE(lib, OCAN_Transmit_Wrapper) &
           RESOLVE(lib, OCAN_Receive_Wrapper) & RESOLVE(lib, OCAN_Stop_Wrapper) &
           RESOLVE_AS(lib, OFr_Transmit_MultiFrame_Wrapper, MULTI_FRAME_SYMBOL) &
           RESOLVE_AS(lib, OFr_Fibex_GetControllerParameter, CONTROLLER_PARAMETER_SYMBOL);
}

static unsigned char Step(const char* what, unsigned char result)
{
    printf("  %-38s -> %u\n", what, result);
    return result;
}

static int RunFlexRay(const struct Library* lib, const char* address, const char* network)
{
    printf("FIBEX network %s\n", network);
    if (Step("OFr_Fibex_Open", lib->OFr_Fibex_Open(network)) != 0)
        return 0;

    /* The blocks come from the network: the cluster, and the node and controller of the ECU's
     * first communication controller. */
    tFrClusterParam cluster;
    fnpt nodeBlock;
    tFrCcParam controller;
    memset(&cluster, 0, sizeof cluster);
    memset(&nodeBlock, 0, sizeof nodeBlock);
    memset(&controller, 0, sizeof controller);
    if (Step("OFr_Fibex_GetParameter", lib->OFr_Fibex_GetParameter(CLUSTER_NAME, ECU_NAME, &cluster, &nodeBlock,
                                                                    &controller)) != 0) {
        lib->OFr_Fibex_Close();
        return 0;
    }
    /* The node block alone, as a host that keeps its cluster would ask for it. */
    Step("OFr_Fibex_GetControllerParameter",
         (unsigned char)lib->OFr_Fibex_GetControllerParameter(ECU_NAME, &nodeBlock));
    printf("  %u macroticks per cycle, %u microticks per macrotick, key slot %u\n", cluster.macroPerCycle,
           nodeBlock.microPerMacroNom, nodeBlock.keySlotId);

    printf("FlexRay connection to %s\n", address);
    const signed char handle = lib->OFr_Open_Wrapper(address);
    if (handle < 0) {
        printf("  open failed: %d\n", handle);
        lib->OFr_Fibex_Close();
        return 0;
    }
    printf("  handle %d\n", handle);

    const unsigned char node = 0;
    Step("OFr_Set_Cluster_Parameter_Wrapper", lib->OFr_Set_Cluster_Parameter_Wrapper(handle, node, &cluster));
    Step("OFr_Set_Node_Parameter_Wrapper", lib->OFr_Set_Node_Parameter_Wrapper(handle, node, &nodeBlock));
    Step("OFr_Set_CC_Parameter_Wrapper", lib->OFr_Set_CC_Parameter_Wrapper(handle, node, &controller));
    /* The device picks the message buffer; the library remembers it for the frame's name. */
    Step("OFr_Fibex_Set_Slot_Parameter_Wrapper",
         lib->OFr_Fibex_Set_Slot_Parameter_Wrapper(handle, node, FRAME_NAME, 0, 0));
    Step("OFr_Configure_Node_Wrapper", lib->OFr_Configure_Node_Wrapper(handle, node));
    Step("OFr_Start_Node_Wrapper", lib->OFr_Start_Node_Wrapper(handle, node));
    Step("OFr_StartFrRxUpload_Wrapper", lib->OFr_StartFrRxUpload_Wrapper(handle, node));

    unsigned char pocState = 0;
    unsigned char info = 0;
    if (Step("OFr_GetFrNodeState_Wrapper", lib->OFr_GetFrNodeState_Wrapper(handle, node, &pocState, &info)) == 0)
        printf("  node state %u (%u)\n", pocState, info);

    const unsigned char payload[4] = {0xCA, 0xFE, 0x00, 0x01};
    Step("OFr_Fibex_Transmit_Wrapper", lib->OFr_Fibex_Transmit_Wrapper(handle, node, FRAME_NAME, payload,
                                                                        sizeof payload));
    Step("OFr_Fibex_FillData_before..._Wrapper",
         lib->OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(handle, 0, FRAME_NAME, 0, payload,
                                                                  sizeof payload));
    unsigned char answer = 0;
    Step("OFr_Transmit_MultiFrame_Wrapper", lib->OFr_Transmit_MultiFrame_Wrapper(handle, node, 1, &answer, 1));

    /* The receive names the frame from the network's schedule of slots and cycles; the name
     * buffer holds the network's longest frame name. */
    tFrRxHeader header;
    unsigned char data[254];
    char frameName[64];
    if (Step("OFr_Fibex_Receive_Wrapper (2 s)",
             lib->OFr_Fibex_Receive_Wrapper(handle, &header, data, frameName, 2000)) == 0)
        printf("  received frame %s: slot %u cycle %u, %u words\n", frameName[0] != '\0' ? frameName : "(none)",
               header.slotId, header.cycle, header.payloadLength);

    Step("OFr_Stop_Wrapper", lib->OFr_Stop_Wrapper(handle, node));
    Step("OFr_Close_Wrapper", lib->OFr_Close_Wrapper(handle));
    Step("OFr_Fibex_Close", lib->OFr_Fibex_Close());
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
    const char* network = argc > 3 ? argv[3] : OVRA_EXAMPLE_NETWORK;

    struct Library lib;
    if (!Load(&lib, path))
        return 1;

    uint32_t libraryVersion = 0;
    uint32_t deviceVersion = 0;
    lib.Ovra_get_software_version_Wrapper(0, &libraryVersion, &deviceVersion);
    printf("%s, library version 0x%08x\n", path, libraryVersion);

    const int ok = RunFlexRay(&lib, address, network) & RunCan(&lib, address);
    /* The library stays loaded until the process ends: Qt, which it brings in, keeps process-wide
     * state (such as its text codecs) that unloading would only strand. */
    return ok ? 0 : 1;
}
