#pragma once
// Records of a loaded FIBEX file. Plain structures: every member value-initialised (numbers 0,
// pointers null, strings and lists empty), copied member by member. Records live by value in the
// string-keyed maps of tFibexDatabase and refer to each other by pointers into those maps; a
// count beside a pointer list is the number of elements the file holds, so it may exceed the
// list's size (index a list only below its own size).

#include <QList>

#include <cstdint>
#include <string>

namespace ovra::fibex {

struct tUnitInfo;
struct tCompuScale;
struct tCompuMethod;
struct tCodingInfo;
struct tSignalInfo;
struct tSignalInstance;
struct tPDUInfo;
struct tPDUInstance;
struct tFrameInfo;
struct tChannelInfo;
struct tPDUTriggering;
struct tFrameTriggering;
struct tController;
struct tConnector;
struct tInputOutput;
struct tECUInfo;
struct tClusterConfig;

struct tUnitInfo {
    std::string name;
    std::string desc;
    std::string displayName;
};

/// One scale of a compu method.
struct tCompuScale {
    float factor{};       // second numerator coefficient
    float offset{};       // first numerator coefficient
    float denominator{};  // the single denominator coefficient, else 0
    uint32_t lowerLimit{};  // text tables: limits as integers
    uint32_t upperLimit{};
    float lowerLimitFloat{};  // text tables with a text: limits as floats
    float upperLimitFloat{};
    std::string text;  // text-table entry
};

/// One conversion of a coding.
struct tCompuMethod {
    std::string name;
    std::string category;  // "LINEAR", "IDENTICAL", "TEXTTABLE", ...
    tUnitInfo* unit{};
    float physLowerLimit{};
    float physUpperLimit{};
    float internalLowerLimit{};
    float internalUpperLimit{};
    QList<tCompuScale> compuScales;
    int32_t compuScaleCount{};
};

struct tCodingInfo {
    std::string name;
    std::string desc;
    std::string baseDataType;
    std::string category;
    std::string encoding;
    uint16_t typeCode{};
    uint16_t bitLength{};
    uint8_t isSigned{};
    QList<tCompuMethod> compuMethods;
    int32_t compuMethodCount{};
};

struct tSignalInfo {
    std::string name;  // update-bit pseudo-signals: the signal's name + "_UB"
    std::string desc;
    double defaultValue{};
    tCodingInfo* coding{};
    std::string senderEcu;
    tFrameInfo* txFrame{};
    tFrameInfo* rxFrame{};
    std::string pduId;
    uint16_t bitPosition{};
    uint8_t isHighLowByteOrder{};
};

/// Placement of a signal in a PDU.
struct tSignalInstance {
    std::string desc;
    uint16_t bitPosition{};
    uint16_t signalUpdateBitPosition{};  // 0xFFFF: no update bit
    uint8_t isHighLowByteOrder{};
    tSignalInfo* signal{};
    tSignalInfo* updateBitSignal{};
};

struct tPDUInfo {
    std::string name;
    std::string desc;
    uint16_t byteLength{};
    std::string pduTypeName;
    uint16_t pduType{};
    QList<tSignalInstance*> signalInstances;
    int32_t signalInstanceCount{};
    std::string senderEcu;
    uint16_t timingKind{};  // 2 event-controlled, 1 other, 0 not triggered
};

/// Placement of a PDU in a frame.
struct tPDUInstance {
    std::string desc;
    uint16_t bitPosition{};
    uint16_t pduUpdateBitPosition{};  // 0xFFFF: no update bit
    uint8_t isHighLowByteOrder{};
    std::string pduRef;
    tPDUInfo* pdu{};
};

struct tFrameInfo {
    uint16_t slotId{};
    std::string name;
    std::string desc;
    uint16_t byteLength{};
    std::string frameTypeName;
    uint16_t frameType{};
    QList<tPDUInstance*> pduInstances;
    int32_t pduInstanceCount{};
    std::string senderEcu;
    uint8_t baseCycle{};
    uint8_t cycleRepetition{};
    uint16_t channelMask{};  // 1 channel A, 2 channel B, ORed
};

struct tChannelInfo {
    std::string name;
    std::string desc;
    QList<tPDUTriggering*> pduTriggerings;
    int32_t pduTriggeringCount{};
    QList<tFrameTriggering*> frameTriggerings;
    int32_t frameTriggeringCount{};
    std::string flexrayChannelName;
    uint16_t flexrayChannel{};  // 1 A, 2 B, else 0
    uint8_t channelNameFound{};
};

struct tPDUTriggering {
    std::string desc;
    uint16_t timingKind{};  // 2 event-controlled, 1 other
    double debounceTime{};  // seconds
    std::string pduRef;
    tPDUInfo* pdu{};
};

struct tFrameTriggering {
    std::string desc;
    tFrameInfo* frame{};
    std::string identifierType;
    uint8_t extendedAddressing{};
    uint32_t identifier{};
    uint32_t niExtension{};
    std::string applicationProtocol;
    uint16_t isJ1939{};
    uint16_t slotId{};
    uint16_t baseCycle{};
    uint16_t cycleRepetition{};
};

struct tController {
    std::string name;
    std::string desc;
    std::string type;  // xsi:type
    uint32_t niExtension{};
    uint16_t j1939NodeAddress{};
    uint64_t j1939NodeName{};
    int32_t keySlotId{};
    uint32_t maxDynamicPayloadLength{};
    uint32_t channelMask{};
    uint32_t clusterDriftDamping{};
    uint32_t decodingCorrection{};
    uint32_t maxDrift{};
    uint32_t latestTx{};
    uint32_t microPerCycle{};
    uint32_t microPerMacroNom{};
    uint32_t offsetCorrectionOut{};
    uint32_t rateCorrectionOut{};
    uint32_t delayCompensationA{};
    uint32_t delayCompensationB{};
    uint32_t listenTimeout{};
    uint32_t externOffsetCorrection{};
    uint32_t externRateCorrection{};
    uint32_t wakeUpChannel{};
    uint32_t wakeUpPattern{};
    uint32_t allowHaltDueToClock{};
    uint32_t allowPassiveToActive{};
    uint32_t acceptedStartupRange{};
    uint32_t macroInitialOffsetA{};
    uint32_t macroInitialOffsetB{};
    uint32_t microInitialOffsetA{};
    uint32_t microInitialOffsetB{};
    uint8_t singleSlotEnabled{};
    float microtick{};
    uint8_t keySlotUsagePresent{};
};

struct tConnector {
    std::string desc;
    std::string type;  // xsi:type
    tChannelInfo* channel{};
    tController* controller{};
    QList<tInputOutput*> inputs;
    int32_t inputCount{};
    QList<tInputOutput*> outputs;
    int32_t outputCount{};
    uint8_t wakeUpChannel{};
    uint8_t isFlexRay{};
};

/// One input or output port.
struct tInputOutput {
    std::string frameTriggeringRef;
    tFrameTriggering* frameTriggering{};
    std::string completeFrame;
};

struct tECUInfo {
    std::string name;
    std::string desc;
    QList<tController*> controllers;
    int32_t controllerCount{};
    QList<tConnector*> connectors;
    int32_t connectorCount{};
};

struct tClusterConfig {
    std::string name;
    std::string desc;
    std::string bitCountingPolicy;
    std::string protocol;
    uint32_t speed{};  // bit/s
    uint8_t isHighLowBitOrder{};
    uint32_t bitCounting{};  // 1 for "MONOTONE"
    QList<tChannelInfo*> channels;
    int32_t channelCount{};
    std::string medium;
    uint32_t maxFrameLength{};
    uint32_t coldStartAttempts{};
    uint32_t actionPointOffset{};
    uint32_t dynamicSlotIdlePhase{};
    uint32_t minislot{};
    uint32_t minislotActionPointOffset{};
    uint32_t nIT{};
    uint32_t staticSlot{};
    uint32_t symbolWindow{};
    uint32_t tSSTransmitter{};
    uint32_t wakeUpSymbolRxIdle{};
    uint32_t wakeUpSymbolRxLow{};
    uint32_t wakeUpSymbolRxWindow{};
    uint32_t wakeUpSymbolTxIdle{};
    uint32_t wakeUpSymbolTxLow{};
    uint32_t listenNoise{};
    uint32_t macroPerCycle{};
    uint32_t macrotick{};
    uint32_t maxInitializationError{};
    uint32_t maxWithoutClockCorrectionFatal{};
    uint32_t maxWithoutClockCorrectionPassive{};
    uint32_t networkManagementVectorLength{};
    uint32_t numberOfMinislots{};
    uint32_t numberOfStaticSlots{};
    uint32_t offsetCorrectionStart{};
    uint32_t payloadLengthStatic{};
    uint32_t syncNodeMax{};
    uint32_t casRxLowMax{};
    uint32_t cycle{};
    uint32_t clusterDriftDamping{};
    uint32_t niExtension{};
    std::string applicationProtocol;
    uint16_t isJ1939{};
};

}  // namespace ovra::fibex
