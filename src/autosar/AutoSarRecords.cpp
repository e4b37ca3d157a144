/*
 * Gives the three records whose reading starts from non-zero defaults their FreshRecord versions:
 * each value-initialises the record, then sets the one field the header marks as parse default 1.
 */
#include "autosar/AutoSarRecords.h"

namespace ovra::autosar {

namespace {

constexpr uint32_t kDefaultWakeUpChannel = 1;  // channel A until a physical channel says more
constexpr uint16_t kPeriodicTransmission = 1;

}  // namespace

template <>
tAutoSarController FreshRecord<tAutoSarController>()
{
    tAutoSarController controller{};
    controller.wakeUpChannel = kDefaultWakeUpChannel;
    return controller;
}

template <>
tAutoSarSignalInfo FreshRecord<tAutoSarSignalInfo>()
{
    tAutoSarSignalInfo signal{};
    signal.isDataSignal = 1;
    return signal;
}

template <>
tAutoSarPDUInfo FreshRecord<tAutoSarPDUInfo>()
{
    tAutoSarPDUInfo pdu{};
    pdu.transmissionMode = kPeriodicTransmission;
    return pdu;
}

}  // namespace ovra::autosar
