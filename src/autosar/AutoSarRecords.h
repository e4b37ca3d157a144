#pragma once
// Records of a loaded ARXML file. Plain structures: default construction value-initialises every
// member (numbers 0, pointers null, texts, lists and maps empty) and copies are member-wise.
// Records live by value in the string-keyed maps of tAutoSarDatabase and refer to each other by
// pointers into those maps. A record created by a reference to a key not yet stored (insert on
// lookup) stays value-initialised; a reading step starts each element from FreshRecord, which
// adds the three parse defaults that differ from zero. A count beside a pointer list is the
// number of entries the step put there; walk the list by its own size.

#include <QList>

#include <cstdint>
#include <map>
#include <string>

namespace ovra::autosar {

struct tAutoSarUnitInfo;
struct tAutoSarCompuMethodInfo;
struct tAutoSarSignalInfo;
struct tAutoSarPDUInfo;
struct tAutoSarFrameInfo;
struct tAutoSarController;
struct tAutoSarFrameTriggering;

struct tAutoSarUnitInfo {
    std::string name;
    std::string desc;
    std::string displayName;
};

/// One COMPU-SCALE: physical = (offset + factor * raw) / denominator.
struct tAutoSarCompuScale {
    float factor{};
    float offset{};
    float denominator{};
    uint32_t lowerLimit{};
    uint32_t upperLimit{};
    std::string text;  // COMPU-CONST/VT
};

struct tAutoSarCompuMethodInfo {
    std::string name;
    std::string desc;
    std::string category;  // "LINEAR", "IDENTICAL", "TEXTTABLE", ...; "" for a placeholder
    tAutoSarUnitInfo* unit{};
    QList<tAutoSarCompuScale> compuScales;
    int32_t compuScaleCount{};
};

/// An R-PORT-PROTOTYPE or P-PORT-PROTOTYPE of the software composition.
struct tAutoSarRPort {
    std::string name;
    std::string desc;
    tAutoSarCompuMethodInfo* compuMethod{};
};

struct tAutoSarSystemSignal {
    std::string name;
    std::string desc;
    tAutoSarRPort* port{};  // null until a signal mapping names one
};

/// An I-SIGNAL, or an update-bit pseudo-signal named after its signal with "_UB" appended.
struct tAutoSarSignalInfo {
    std::string name;
    std::string desc;
    double initValue{};
    uint16_t length{};  // bits; 1 for a pseudo-signal
    uint8_t isDataSignal{};  // parse default 1; 0 for a pseudo-signal
    tAutoSarCompuMethodInfo* compuMethod{};  // chosen by the data-type policy; may be null
    std::string frameName;
    uint16_t startPosition{};  // pseudo-signal: the update bit's position
    uint16_t updateBitPosition{};  // 0xFFFF when the signal has no update bit
    uint8_t byteOrder{};  // 1 most significant byte first
    tAutoSarSignalInfo* updateBitSignal{};  // may be null
    std::string pduName;
};

/// An I-SIGNAL-I-PDU (type 0), N-PDU (1) or NM-PDU (2).
struct tAutoSarPDUInfo {
    std::string name;
    std::string desc;
    uint16_t length{};  // bytes
    uint16_t startPosition{};  // in the frame
    uint16_t pduType{};
    uint8_t byteOrder{};
    uint16_t transmissionMode{};  // parse default 1; 2 event-controlled
    double minimumDelay{};  // seconds
    QList<tAutoSarSignalInfo*> signals;  // mapping order, each pseudo-signal after its signal
    int32_t signalCount{};
    std::string frameName;
};

struct tAutoSarFrameInfo {
    std::string name;
    std::string desc;
    uint16_t frameLength{};  // bytes
    QList<tAutoSarPDUInfo*> pdus;
    int32_t pduCount{};
    uint16_t channel{};  // 1 A, 2 B, 3 both; 0 when no triggering names the frame
    uint16_t slotId{};
    uint8_t baseCycle{};
    uint8_t cycleRepetition{};
};

/// A FRAME-PORT, I-PDU-PORT or I-SIGNAL-PORT of a connector.
struct tAutoSarPortInfo {
    std::string name;
    std::string desc;
    uint8_t isOut{};
};

struct tAutoSarController {
    std::string name;  // "ECU/controller"
    std::string desc;
    uint32_t keySlotId{};
    uint32_t keySlotUsedForStartUp{};
    uint32_t keySlotUsedForSync{};
    uint32_t maxDynamicPayloadLength{};
    uint32_t channels{};  // 1 A, 2 B, 3 both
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
    uint32_t wakeUpChannel{};  // parse default 1
    uint32_t wakeUpPattern{};
    uint32_t allowHaltDueToClock{};
    uint32_t allowPassiveToActive{};
    uint32_t acceptedStartupRange{};
    uint32_t macroInitialOffsetA{};
    uint32_t macroInitialOffsetB{};
    uint32_t microInitialOffsetA{};
    uint32_t microInitialOffsetB{};
    uint8_t keySlotOnlyEnabled{};
    float microtickDuration{};  // seconds
    uint32_t twoKeySlotMode{};
    uint32_t secondKeySlotId{};
};

struct tAutoSarConnector {
    std::string name;  // "ECU/connector"
    std::string desc;
    tAutoSarController* controller{};  // null for a connector only a physical channel created
    std::map<std::string, tAutoSarPortInfo> ports;
    QList<tAutoSarFrameTriggering*> frameTriggerings;
    int32_t frameTriggeringCount{};
    uint8_t wakeUpChannel{};
};

struct tAutoSarECUInfo {
    std::string name;
    std::string desc;
    QList<tAutoSarController*> controllers;
    int32_t controllerCount{};
    QList<tAutoSarConnector*> connectors;
    int32_t connectorCount{};
};

struct tAutoSarFrameTriggering {
    std::string name;
    std::string desc;
    tAutoSarFrameInfo* frame{};
    uint16_t channel{};
    uint8_t isTx{};
};

struct tAutoSarSignalTriggering {
    std::string name;
    std::string desc;
    tAutoSarSignalInfo* signal{};
    uint16_t channel{};
    uint8_t isTx{};
};

struct tAutoSarPDUTriggering {
    std::string name;
    std::string desc;
    tAutoSarPDUInfo* pdu{};
    uint16_t channel{};
    uint8_t isTx{};
};

struct tAutoSarClusterConfig {
    std::string name;
    std::string desc;
    uint32_t baudrate{};
    QList<tAutoSarFrameTriggering*> frameTriggerings;
    int32_t frameTriggeringCount{};
    QList<tAutoSarSignalTriggering*> signalTriggerings;
    int32_t signalTriggeringCount{};
    QList<tAutoSarPDUTriggering*> pduTriggerings;
    int32_t pduTriggeringCount{};
    uint32_t coldStartAttempts{};
    uint32_t actionPointOffset{};
    uint32_t dynamicSlotIdlePhase{};
    uint32_t minislotDuration{};
    uint32_t minislotActionPointOffset{};
    uint32_t networkIdleTime{};
    uint32_t staticSlotDuration{};
    uint32_t symbolWindow{};
    uint32_t transmissionStartSequenceDuration{};
    uint32_t wakeupRxIdle{};
    uint32_t wakeupRxLow{};
    uint32_t wakeupRxWindow{};
    uint32_t wakeupTxIdle{};
    uint32_t wakeupTxActive{};
    uint32_t listenNoise{};
    uint32_t macroPerCycle{};
    float macrotickDuration{};  // seconds
    uint32_t maxWithoutClockCorrectionFatal{};
    uint32_t maxWithoutClockCorrectionPassive{};
    uint32_t networkManagementVectorLength{};
    uint32_t numberOfMinislots{};
    uint32_t numberOfStaticSlots{};
    uint32_t offsetCorrectionStart{};
    uint32_t payloadLengthStatic{};
    uint32_t syncFrameIdCountMax{};
    uint32_t casRxLowMax{};
    float cycle{};  // seconds
};

/// A record as a reading step starts an element: value-initialised, plus the parse defaults
/// of the three records that have one.
template <typename Record>
Record FreshRecord()
{
    return Record{};
}
template <>
tAutoSarController FreshRecord<tAutoSarController>();
template <>
tAutoSarSignalInfo FreshRecord<tAutoSarSignalInfo>();
template <>
tAutoSarPDUInfo FreshRecord<tAutoSarPDUInfo>();

}  // namespace ovra::autosar
