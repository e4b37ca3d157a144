/*
 * OvraCommLib: drive a FlexRay/CAN bus-interface device over Ethernet.
 *
 * Public C interface. Every structure below is a fixed byte layout shared with the host:
 * little-endian multi-byte fields, no padding beyond the reserved bytes named here.
 * Results are small unsigned status codes (0 = success) unless a function says otherwise;
 * 6 means a bad device handle.
 */
#ifndef OVRACOMMLIB_H
#define OVRACOMMLIB_H

#include <stddef.h>
#include <stdint.h>

#if defined(OVRA_BUILDING_LIBRARY)
#define OVRA_API __attribute__((visibility("default")))
#else
#define OVRA_API
#endif

#ifdef __cplusplus
#define OVRA_STATIC_ASSERT(cond, name) static_assert(cond, #name)
#else
#define OVRA_STATIC_ASSERT(cond, name) typedef char ovra_static_assert_##name[(cond) ? 1 : -1]
#endif

#pragma pack(push, 1)

/* Cluster parameters, 36 bytes. */
typedef struct tFrClusterParam {
    uint8_t coldStartAttempts;
    uint8_t actionPointOffset;
    uint8_t casRxLowMax;
    uint8_t dynamicSlotIdlePhase;
    uint8_t minislot;
    uint8_t minislotActionPointOffset;
    uint16_t staticSlot;
    uint8_t symbolWindow;
    uint8_t tSSTransmitter;
    uint8_t wakeUpSymbolRxIdle;
    uint8_t wakeUpSymbolRxLow;
    uint16_t wakeUpSymbolRxWindow;
    uint8_t wakeUpSymbolTxIdle;
    uint8_t wakeUpSymbolTxLow;
    uint32_t listenNoise;
    uint8_t networkManagementVectorLength;
    uint8_t reserved21;
    uint16_t macroPerCycle;
    uint8_t maxWithoutClockCorrectionFatal;
    uint8_t maxWithoutClockCorrectionPassive;
    uint16_t numberOfMinislots;
    uint16_t numberOfStaticSlots;
    uint16_t offsetCorrectionStart;
    uint8_t payloadLengthStatic;
    uint8_t syncNodeMax;
    uint8_t reserved34;
    uint8_t reserved35;
} tFrClusterParam;

/* Node (communication-controller) parameters, 48 bytes. */
typedef struct fnpt {
    uint32_t listenTimeout;
    uint8_t macroInitialOffsetA;
    uint8_t macroInitialOffsetB;
    uint8_t maxDynamicPayloadLength;
    uint8_t allowHaltDueToClock;
    uint8_t allowPassiveToActive;
    uint8_t clusterDriftDamping;
    uint16_t acceptedStartupRange;
    uint16_t delayCompensationA;
    uint16_t delayCompensationB;
    uint16_t keySlotId;
    uint8_t keySlotUsedForStartUp;
    uint8_t keySlotUsedForSync;
    uint16_t latestTx;
    uint8_t microInitialOffsetA;
    uint8_t microInitialOffsetB;
    uint32_t microPerCycle;
    uint32_t maxDrift;
    uint8_t microPerMacroNom;
    uint8_t reserved33;
    uint16_t rateCorrectionOut;
    uint16_t offsetCorrectionOut;
    uint8_t singleSlotEnabled;
    uint8_t wakeUpChannel; /* 0 = A, 1 = B */
    uint8_t wakeUpPattern;
    uint8_t reserved41;
    uint16_t decodingCorrection;
    uint16_t reserved44;
    uint8_t externOffsetCorrection;
    uint8_t externRateCorrection;
} fnpt;

/* Communication-controller block, 5 bytes. */
typedef struct tFrCcParam {
    uint8_t reserved0;
    uint8_t channelA;
    uint8_t channelB;
    uint8_t reserved3;
    uint8_t bitRate; /* 0 = 10, 1 = 5, 2 = 2.5, 3 = 8 Mbit/s */
} tFrCcParam;

/* One message buffer, 12 bytes; bufferIndex is in (0xFF: let the device choose) and out. */
typedef struct tFrSlotParam {
    uint8_t bufferIndex;
    uint8_t reserved1;
    uint16_t slotId;
    uint8_t option4;
    uint8_t payloadLength; /* 16-bit words */
    uint8_t option6;
    uint8_t channelA;
    uint8_t channelB;
    uint8_t baseCycle;
    uint8_t cycleRepetition;
    uint8_t transmissionMode;
} tFrSlotParam;

/* Receive FIFO, 33 bytes; byte 9 is not read. */
typedef struct tFrFifoParam {
    uint16_t word0;
    uint16_t word1;
    uint16_t word2;
    uint16_t word3;
    uint8_t group0Enable;
    uint8_t reserved9;
    uint16_t group0ValueA;
    uint16_t group0ValueB;
    uint8_t group0Byte;
    uint8_t group1Enable;
    uint16_t group1ValueA;
    uint16_t group1ValueB;
    uint8_t group1Byte;
    uint8_t group2Enable;
    uint16_t group2ValueA;
    uint16_t group2ValueB;
    uint8_t group2Byte;
    uint8_t group3Enable;
    uint16_t group3ValueA;
    uint16_t group3ValueB;
    uint8_t group3Byte;
} tFrFifoParam;

/* Two key-slot entries, 8 bytes. */
typedef struct tFrKeySlotParam {
    uint16_t keySlotId0;
    uint8_t keySlot0ByteA;
    uint8_t keySlot0ByteB;
    uint16_t keySlotId1;
    uint8_t keySlot1ByteA;
    uint8_t keySlot1ByteB;
} tFrKeySlotParam;

/* A CAN frame to send, 12 bytes. */
typedef struct tCanTxHeader {
    uint32_t identifier;
    uint8_t kind;      /* 0 to 3 */
    uint8_t flagBit23;
    uint8_t flagBit21;
    uint8_t flagBit20;
    uint8_t dataLength; /* 0-8, 12, 16, 20, 24, 32, 48 or 64 */
    uint8_t reserved9[3];
} tCanTxHeader;

/* CAN channel configuration, 52 bytes. */
typedef struct tCanConfigParam {
    uint32_t configA0;
    uint32_t configA1;
    uint32_t configA2;
    uint32_t configA3;
    uint32_t reserved16;
    uint32_t configB0Word0;
    uint32_t configB0Word1;
    uint16_t configB0Half;
    uint8_t configB0Byte0;
    uint8_t configB0Byte1;
    uint8_t configB0Byte2;
    uint8_t configB0Byte3;
    uint16_t reserved34;
    uint32_t configB1Word0;
    uint32_t configB1Word1;
    uint16_t configB1Half;
    uint8_t configB1Byte0;
    uint8_t configB1Byte1;
    uint8_t configB1Byte2;
    uint8_t configB1Byte3;
    uint8_t configB1Byte4;
    uint8_t configC1;
} tCanConfigParam;

/* Header of a received FlexRay frame, 28 bytes. */
typedef struct tFrRxHeader {
    uint32_t value0;
    uint32_t value4;
    uint32_t value8;
    uint8_t byte12;
    uint8_t byte13;
    uint8_t byte14;
    uint8_t byte15;
    uint16_t slotId;
    uint8_t channelBits; /* bit 0: channel A (status bit 7), bit 1: channel B (status bit 15) */
    uint8_t cycle;
    uint8_t payloadLength; /* 16-bit words */
    uint8_t reserved21;
    uint16_t value22;
    uint16_t statusWord;
    uint16_t firstDataWord; /* the first two payload bytes again */
} tFrRxHeader;

/* Header of a received CAN frame, 24 bytes. */
typedef struct tCanRxHeader {
    uint8_t channel;
    uint8_t reserved1[3];
    uint32_t value4;
    uint32_t timeSeconds;
    uint32_t timeMicroseconds;
    uint32_t identifier;
    uint8_t kind;
    uint8_t flagBit21;
    uint8_t flagBit20;
    uint8_t dataLength;
} tCanRxHeader;

/* Device information, 72 bytes, as the device answers it. */
typedef struct tDeviceInfo {
    uint32_t softwareVersion;
    uint8_t info[67];
    uint8_t status; /* 0 = success */
} tDeviceInfo;

#pragma pack(pop)

OVRA_STATIC_ASSERT(sizeof(tFrClusterParam) == 36, cluster_size);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, staticSlot) == 6, cluster_staticSlot);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, wakeUpSymbolRxWindow) == 12, cluster_rxWindow);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, listenNoise) == 16, cluster_listenNoise);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, macroPerCycle) == 22, cluster_macroPerCycle);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, numberOfMinislots) == 26, cluster_minislots);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, offsetCorrectionStart) == 30, cluster_ocs);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, payloadLengthStatic) == 32, cluster_payload);
OVRA_STATIC_ASSERT(offsetof(tFrClusterParam, reserved35) == 35, cluster_end);

OVRA_STATIC_ASSERT(sizeof(fnpt) == 48, node_size);
OVRA_STATIC_ASSERT(offsetof(fnpt, clusterDriftDamping) == 9, node_drift);
OVRA_STATIC_ASSERT(offsetof(fnpt, acceptedStartupRange) == 10, node_startup);
OVRA_STATIC_ASSERT(offsetof(fnpt, keySlotId) == 16, node_keySlot);
OVRA_STATIC_ASSERT(offsetof(fnpt, latestTx) == 20, node_latestTx);
OVRA_STATIC_ASSERT(offsetof(fnpt, microPerCycle) == 24, node_microPerCycle);
OVRA_STATIC_ASSERT(offsetof(fnpt, maxDrift) == 28, node_maxDrift);
OVRA_STATIC_ASSERT(offsetof(fnpt, microPerMacroNom) == 32, node_microPerMacro);
OVRA_STATIC_ASSERT(offsetof(fnpt, rateCorrectionOut) == 34, node_rateCorrection);
OVRA_STATIC_ASSERT(offsetof(fnpt, singleSlotEnabled) == 38, node_singleSlot);
OVRA_STATIC_ASSERT(offsetof(fnpt, decodingCorrection) == 42, node_decoding);
OVRA_STATIC_ASSERT(offsetof(fnpt, reserved44) == 44, node_reserved44);
OVRA_STATIC_ASSERT(offsetof(fnpt, externRateCorrection) == 47, node_end);

OVRA_STATIC_ASSERT(sizeof(tFrCcParam) == 5, cc_size);
OVRA_STATIC_ASSERT(offsetof(tFrCcParam, bitRate) == 4, cc_bitRate);

OVRA_STATIC_ASSERT(sizeof(tFrSlotParam) == 12, slot_size);
OVRA_STATIC_ASSERT(offsetof(tFrSlotParam, slotId) == 2, slot_slotId);
OVRA_STATIC_ASSERT(offsetof(tFrSlotParam, transmissionMode) == 11, slot_end);

OVRA_STATIC_ASSERT(sizeof(tFrFifoParam) == 33, fifo_size);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group0Enable) == 8, fifo_group0Enable);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group0ValueA) == 10, fifo_group0ValueA);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group0Byte) == 14, fifo_group0Byte);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group1Enable) == 15, fifo_group1Enable);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group1ValueA) == 16, fifo_group1ValueA);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group2Enable) == 21, fifo_group2Enable);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group2ValueA) == 22, fifo_group2ValueA);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group3Enable) == 27, fifo_group3Enable);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group3ValueA) == 28, fifo_group3ValueA);
OVRA_STATIC_ASSERT(offsetof(tFrFifoParam, group3Byte) == 32, fifo_end);

OVRA_STATIC_ASSERT(sizeof(tFrKeySlotParam) == 8, keyslot_size);
OVRA_STATIC_ASSERT(offsetof(tFrKeySlotParam, keySlotId1) == 4, keyslot_second);

OVRA_STATIC_ASSERT(sizeof(tCanTxHeader) == 12, cantx_size);
OVRA_STATIC_ASSERT(offsetof(tCanTxHeader, dataLength) == 8, cantx_length);

OVRA_STATIC_ASSERT(sizeof(tCanConfigParam) == 52, canconfig_size);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB0Word0) == 20, canconfig_b0);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB0Half) == 28, canconfig_b0half);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB0Byte3) == 33, canconfig_b0byte3);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB1Word0) == 36, canconfig_b1);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB1Half) == 44, canconfig_b1half);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configB1Byte0) == 46, canconfig_b1byte0);
OVRA_STATIC_ASSERT(offsetof(tCanConfigParam, configC1) == 51, canconfig_c1);

OVRA_STATIC_ASSERT(sizeof(tFrRxHeader) == 28, frrx_size);
OVRA_STATIC_ASSERT(offsetof(tFrRxHeader, slotId) == 16, frrx_slotId);
OVRA_STATIC_ASSERT(offsetof(tFrRxHeader, channelBits) == 18, frrx_channelBits);
OVRA_STATIC_ASSERT(offsetof(tFrRxHeader, value22) == 22, frrx_value22);
OVRA_STATIC_ASSERT(offsetof(tFrRxHeader, statusWord) == 24, frrx_status);
OVRA_STATIC_ASSERT(offsetof(tFrRxHeader, firstDataWord) == 26, frrx_firstDataWord);

OVRA_STATIC_ASSERT(sizeof(tCanRxHeader) == 24, canrx_size);
OVRA_STATIC_ASSERT(offsetof(tCanRxHeader, value4) == 4, canrx_value4);
OVRA_STATIC_ASSERT(offsetof(tCanRxHeader, identifier) == 16, canrx_identifier);
OVRA_STATIC_ASSERT(offsetof(tCanRxHeader, kind) == 20, canrx_kind);
OVRA_STATIC_ASSERT(offsetof(tCanRxHeader, dataLength) == 23, canrx_dataLength);

OVRA_STATIC_ASSERT(sizeof(tDeviceInfo) == 72, deviceinfo_size);
OVRA_STATIC_ASSERT(offsetof(tDeviceInfo, status) == 71, deviceinfo_status);

/* Version word of this library, reported by Ovra_get_software_version_Wrapper. */
#define OVRA_LIBRARY_VERSION 0x02000006u

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Device connections. A handle is 1 to 126; open functions return it or a negative code:
 *      -1 device answered with an error, -2 no answer, -3 set-up failed, -20 all handles in use. */
OVRA_API signed char OFr_Open_Wrapper(const char* address);
OVRA_API signed char OCAN_Open_Wrapper(const char* address, unsigned char canChannel);
OVRA_API unsigned char OFr_Close_Wrapper(signed char handle);
OVRA_API unsigned char OCAN_Close_Wrapper(signed char handle);

/* ---- Receiving uploaded frames. data receives 2 x payloadLength bytes (FlexRay, at most 254)
 *      or dataLength bytes (CAN, at most 64). */
OVRA_API unsigned char OFr_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                           uint32_t milliseconds);
OVRA_API unsigned char OCAN_Receive_Wrapper(signed char handle, tCanRxHeader* header, unsigned char* data,
                                            uint32_t milliseconds);
OVRA_API uint32_t OFr_framesAvailable_Wrapper(signed char handle);
OVRA_API unsigned char OCAN_framesAvailable_Wrapper(signed char handle, uint32_t* count);
OVRA_API unsigned char OFr_ClearRcvBuffer_Wrapper(signed char handle, unsigned char value);
OVRA_API unsigned char OCAN_ClearRcvBuffer_Wrapper(signed char handle);

/* ---- FlexRay configuration blocks. */
OVRA_API unsigned char OFr_Set_Cluster_Parameter_Wrapper(signed char handle, unsigned char node,
                                                         const tFrClusterParam* block);
OVRA_API unsigned char OFr_Set_Node_Parameter_Wrapper(signed char handle, unsigned char node, const fnpt* block);
OVRA_API unsigned char OFr_Set_CC_Parameter_Wrapper(signed char handle, unsigned char node, const tFrCcParam* block);
OVRA_API unsigned char OFr_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node, tFrSlotParam* block);
OVRA_API unsigned char OFr_Set_Fifo_Parameter_Wrapper(signed char handle, unsigned char node,
                                                      const tFrFifoParam* block);
OVRA_API unsigned char OFr_SetFrPhyNodeKeySlot_Wrapper(signed char handle, unsigned char node,
                                                       const tFrKeySlotParam* block);

/* ---- Device-wide operations. */
OVRA_API unsigned char Ovra_ResetCPU_Wrapper(signed char handle);
OVRA_API unsigned char Ovra_get_software_version_Wrapper(signed char handle, uint32_t* libraryVersionOut,
                                                         uint32_t* deviceVersionOut);
OVRA_API unsigned char Ovra_SetTimeOffset_Wrapper(signed char handle, int64_t seconds);
OVRA_API unsigned char OFrSetDevIp_Wrapper(signed char handle, const char* address);

/* ---- FlexRay node control and state. */
OVRA_API unsigned char OFr_Configure_Node_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_SendWakeUp_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_Start_Node_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_Stop_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_StartFrRxUpload_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_StopFrRxUpload_Wrapper(signed char handle, unsigned char node);
OVRA_API unsigned char OFr_GetFrNodeState_Wrapper(signed char handle, unsigned char node,
                                                  unsigned char* pocStateOut, unsigned char* infoOut);
OVRA_API unsigned char OFr_GetFrPSRState_Wrapper(signed char handle, unsigned char node, unsigned char* psrOut);
OVRA_API unsigned char OFr_GetFrNWVector_Wrapper(signed char handle, unsigned char node,
                                                 unsigned char* lengthOut, unsigned char* vectorOut);
OVRA_API unsigned char OFr_Set_WorkMode_Wrapper(signed char handle, unsigned char channel, unsigned char mode,
                                                unsigned char flag);
OVRA_API unsigned char OFr_WriteValue_Wrapper(signed char handle, unsigned char channel, uint32_t which,
                                              uint32_t value);
OVRA_API unsigned char OFr_ReadValue_Wrapper(signed char handle, unsigned char channel, uint32_t which,
                                             uint32_t* valueOut);
OVRA_API unsigned char OFr_SetNodeRxTimeout_Wrapper(signed char handle, unsigned char channel, uint32_t timeout);

/* ---- FlexRay transmission. */
OVRA_API unsigned char OFr_Transmit_Wrapper(signed char handle, unsigned char node, unsigned char bufferIndex,
                                            const unsigned char* data, unsigned char lengthInWords);
OVRA_API unsigned char OFr_ReplaySend_Wrapper(signed char handle, unsigned char first, unsigned char second,
                                              const unsigned char* data, uint16_t lengthInBytes);
OVRA_API unsigned char OFr_FillData_beforeTransmit_MultiFrame_Wrapper(signed char handle, unsigned char entry,
                                                                      unsigned char bufferIndex,
                                                                      const unsigned char* data,
                                                                      unsigned char lengthInBytes);

/* ---- CAN. */
OVRA_API unsigned char OCAN_Start_Wrapper(signed char handle);
OVRA_API unsigned char OCAN_Stop_Wrapper(signed char handle);
OVRA_API unsigned char OCAN_Configure_Wrapper(signed char handle, const tCanConfigParam* config);
OVRA_API unsigned char OCAN_SetNodeRxTimeout_Wrapper(signed char handle, uint32_t timeout);
OVRA_API unsigned char OCAN_Transmit_Wrapper(signed char handle, const tCanTxHeader* header,
                                             const unsigned char* data);

/* ---- Databases. At most one FIBEX and one AUTOSAR database are open at a time, process-wide;
 *      the host serialises its calls into these functions. Paths are UTF-8. Results: 0 success,
 *      7 the file does not load (the kind is closed afterwards), 9 the path names no regular file
 *      (nothing changes) or, for a close, no database of that kind is open. */
OVRA_API unsigned char OFr_Fibex_Open(const char* path);
OVRA_API unsigned char OFr_AutoSar_Open(const char* path);
OVRA_API unsigned char OFr_Fibex_Close(void);
OVRA_API unsigned char OFr_AutoSar_Close(void);

/* ---- Device parameter blocks from the open database, for OFr_Set_Cluster_Parameter_Wrapper,
 *      OFr_Set_Node_Parameter_Wrapper and OFr_Set_CC_Parameter_Wrapper. Results: 0 success,
 *      5 the cluster, ECU or controller is not in the database, 9 no database of that kind is open
 *      or the ECU has no controller. Names are SHORT-NAMEs, compared exactly; the AUTOSAR
 *      controller key is "ECU/controller". The blocks' reserved bytes other than reserved0,
 *      reserved3 and reserved44 keep what the host put there. A 5 or 9 after the cluster was found
 *      leaves the cluster block and bitRate written and the node block untouched: take the blocks
 *      as complete only on 0. microPerMacroNom is microPerCycle over the macroPerCycle of the
 *      cluster block derived last by either kind (40 before any, or when that is 0).
 *      OFr_Fibex_GetControllerParameter is declared below, with C++ linkage. */
OVRA_API unsigned char OFr_Fibex_GetParameter(const char* clusterName, const char* ecuName,
                                              tFrClusterParam* cluster, fnpt* node, tFrCcParam* cc);
OVRA_API unsigned char OFr_AutoSar_GetParameter(const char* clusterName, const char* controllerKey,
                                                tFrClusterParam* cluster, fnpt* node, tFrCcParam* cc);
OVRA_API unsigned char OFr_AutoSar_GetControllerParameter(const char* ecuName, fnpt* node);

/* ---- Frames by name. The slot block of a frame (bufferIndex 0xFF, so the device assigns a
 *      buffer); configuring a slot by name remembers the buffer the device assigned, and transmit
 *      and staging by that name use it (buffer 0 for a name never configured, whether or not a
 *      database is open; a successful open of the kind forgets every buffer). Transmit lengths are
 *      in bytes: an odd count leaves its last byte unsent. Receive returns 6 for a bad handle and
 *      the receive's own 2 or 4; with no database open it returns 9 after the frame was taken
 *      and copied out. frameName outputs have no size: they must hold the longest frame name of
 *      the database and its zero; a slot and cycle without a frame give "". Results: 0 success,
 *      9 no database open, 17 the frame is not in the database, else the device function's. */
OVRA_API unsigned char OFr_Fibex_GetSlotParameter(const char* frameName, unsigned char option6,
                                                  unsigned char option4, tFrSlotParam* slot);
OVRA_API unsigned char OFr_AutoSar_GetSlotParameter(const char* frameName, unsigned char option6,
                                                    unsigned char option4, tFrSlotParam* slot);
OVRA_API unsigned char OFr_Fibex_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node,
                                                            const char* frameName, unsigned char option6,
                                                            unsigned char option4);
OVRA_API unsigned char OFr_AutoSar_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node,
                                                              const char* frameName, unsigned char option6,
                                                              unsigned char option4);
OVRA_API unsigned char OFr_Fibex_Transmit_Wrapper(signed char handle, unsigned char node, const char* frameName,
                                                  const unsigned char* data, unsigned char lengthInBytes);
OVRA_API unsigned char OFr_AutoSar_Transmit_Wrapper(signed char handle, unsigned char node, const char* frameName,
                                                    const unsigned char* data, unsigned char lengthInBytes);
/* The second argument is not used. */
OVRA_API unsigned char OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(signed char handle,
                                                                            unsigned char unused,
                                                                            const char* frameName,
                                                                            unsigned char entry,
                                                                            const unsigned char* data,
                                                                            unsigned char lengthInBytes);
OVRA_API unsigned char OFr_Fibex_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                                 char* frameName, uint32_t milliseconds);
OVRA_API unsigned char OFr_AutoSar_Receive_Wrapper(signed char handle, tFrRxHeader* header, unsigned char* data,
                                                   char* frameName, uint32_t milliseconds);
OVRA_API unsigned char OFr_Fibex_GetFrameName(const tFrRxHeader* header, char* frameName);
OVRA_API unsigned char OFr_AutoSar_GetFrameName(const tFrRxHeader* header, char* frameName);
/* The placement of a PDU instance in the frame with FIBEX ID frameId (not its name): out[0..1]
 * its bit position, out[2..3] its update-bit position (0xFFFF: none), little-endian.
 * 5 for an unknown ID or an index that names no instance. */
OVRA_API unsigned char OFr_Fibex_GetPDUinfo(const char* frameId, int pduIndex, unsigned char out[4]);

/* ---- Name queries and lists. GetFrameName_BySignalName writes the name of the frame carrying
 *      the signal (frameName has no size: it must hold the longest frame name and its zero) and
 *      *isNew 1 the first time that frame is reported since the kind's database was opened, else
 *      0; both only on 0. Results: 0, 9 no database, 14 no such signal, 16 no frame carries it.
 *
 *      The AUTOSAR lists write names separated by ";" into buffer, zero-terminated, never more
 *      than size bytes; they empty the buffer and set *copied (and a signed *total) to 0 first,
 *      whatever the result. *total counts every name to list, *copied those in the buffer.
 *      Results: 0 every name fitted, 9 no database, 21 (cluster and ECU lists, frames of a
 *      cluster) the first name that did not fit ended the list, 22 no such cluster, 14 no such
 *      frame or ECU, or (signals of a frame, frames of an ECU) a name was left out.
 *      direction: 1 the frames the ECU sends, 0 those it receives. */
OVRA_API unsigned char OFr_Fibex_GetFrameName_BySignalName(const char* signalName, char* frameName,
                                                           unsigned char* isNew);
OVRA_API unsigned char OFr_AutoSar_GetFrameName_BySignalName(const char* signalName, char* frameName,
                                                             unsigned char* isNew);
OVRA_API unsigned char OFr_AutoSar_GetAllClusterName(char* buffer, uint32_t size, uint32_t* total,
                                                     uint32_t* copied);
OVRA_API unsigned char OFr_AutoSar_GetAllECUName(char* buffer, uint32_t size, uint32_t* total, uint32_t* copied);
OVRA_API unsigned char OFr_AutoSar_GetAllFrameName_ByClusterName(const char* clusterName, char* buffer,
                                                                 uint32_t size, uint32_t* total, uint32_t* copied);
OVRA_API unsigned char OFr_AutoSar_GetAllSignalName_ByFrameName(const char* frameName, char* buffer, uint32_t size,
                                                                int32_t* total, uint32_t* copied);
OVRA_API unsigned char OFr_AutoSar_GetAllFrameName_ByECUName(const char* ecuName, char* buffer, uint32_t size,
                                                             int32_t* total, uint32_t* copied,
                                                             unsigned char direction);

/* ---- Signal coding, by signal name in the open database of the kind. Decoding reads the
 *      signal out of a received payload, in the frame that the header's slot and cycle name,
 *      and writes *value only on success; encoding writes the signal into a payload of
 *      payloadLength bytes and changes it only on success. A name ending in "_UB" that names an
 *      update bit reads or writes that one bit (written: the lowest bit of the value truncated
 *      toward zero). Results: 0 success, 9 no database of that kind open, 14 no such signal
 *      (encode), 15 the signal's bits leave the payload (decode: the header's payloadLength
 *      words), 16 the frame does not carry the signal, no frame carries it, or its length or
 *      conversion cannot be applied (a value that is not finite or out of range included),
 *      17 no frame known in the header's slot and cycle (decode). */
OVRA_API unsigned char OFr_Fibex_decodeSignal(const tFrRxHeader* header, const unsigned char* payload,
                                              const char* signalName, float* value);
OVRA_API unsigned char OFr_Fibex_encodeSignal(const char* signalName, float value, unsigned char* payload,
                                              unsigned char payloadLength);
OVRA_API unsigned char OFr_AutoSar_decodeSignal(const tFrRxHeader* header, const unsigned char* payload,
                                                const char* signalName, float* value);
OVRA_API unsigned char OFr_AutoSar_encodeSignal(const char* signalName, float value, unsigned char* payload,
                                                unsigned char payloadLength);

#ifdef __cplusplus
} /* extern "C" */

/* Exported with C++ linkage (their decorated names carry the parameter types); a C host
 * resolves them by those names: _Z31OFr_Transmit_MultiFrame_WrapperahhPhh and
 * _Z32OFr_Fibex_GetControllerParameterPKcP4fnpt. */
OVRA_API unsigned char OFr_Transmit_MultiFrame_Wrapper(signed char handle, unsigned char node, unsigned char count,
                                                       unsigned char* answerOut, unsigned char wait);
/* The node block of the ECU's first controller in the FIBEX database, as
 * OFr_AutoSar_GetControllerParameter does for AUTOSAR: 0, 5 no such ECU, 9 no database open or
 * the ECU has no controller. */
OVRA_API signed char OFr_Fibex_GetControllerParameter(const char* ecuName, fnpt* node);
#endif

#endif /* OVRACOMMLIB_H */
