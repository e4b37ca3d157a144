// Message buffers by frame name: configuring a frame's slot remembers the buffer the device
// assigned, and transmitting or staging by that name goes through it. Transmit and staging need
// only what was remembered, so they work with no database open.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseState.h"

namespace ovra::dbapi {

namespace {

using BufferIndexByFrame = std::map<std::string, unsigned char>;
using GetSlotParameter = unsigned char (*)(const char*, unsigned char, unsigned char, tFrSlotParam*);

constexpr unsigned char kUnconfiguredBuffer = 0;
// Transmit and staging with no name, or with a name that cannot be looked up: buffer 0 may
// belong to another frame, so nothing is sent.
constexpr unsigned char kArgumentOutOfRange = 5;

uint8_t ConfigureSlot(GetSlotParameter getSlot, BufferIndexByFrame& remembered, signed char handle,
                      unsigned char node, const char* frameName, unsigned char option6,
                      unsigned char option4)
{
    return ovra::api::Guarded(kDbCallFailed, [&] {
        tFrSlotParam slot{};
        const uint8_t derived = getSlot(frameName, option6, option4, &slot);
        if (derived != 0) {
            return derived;
        }
        const uint8_t result = OFr_Set_Slot_Parameter_Wrapper(handle, node, &slot);
        if (result == 0) {
            remembered[frameName] = slot.bufferIndex;
        }
        return result;
    });
}

unsigned char BufferIndexOf(const BufferIndexByFrame& remembered, const char* frameName)
{
    const auto found = remembered.find(frameName);
    return found == remembered.end() ? kUnconfiguredBuffer : found->second;
}

// `send` gets the buffer remembered for the name.
template <typename Send>
uint8_t SendThrough(const BufferIndexByFrame& remembered, const char* frameName, Send send)
{
    if (frameName == nullptr) {
        return kArgumentOutOfRange;
    }
    return ovra::api::Guarded(kArgumentOutOfRange, [&] { return send(BufferIndexOf(remembered, frameName)); });
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;

extern "C" {

OVRA_API unsigned char OFr_Fibex_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node,
                                                            const char* frameName, unsigned char option6,
                                                            unsigned char option4)
{
    return ConfigureSlot(&OFr_Fibex_GetSlotParameter, g_fibexBufferIndexByFrame, handle, node, frameName,
                         option6, option4);
}

OVRA_API unsigned char OFr_AutoSar_Set_Slot_Parameter_Wrapper(signed char handle, unsigned char node,
                                                              const char* frameName, unsigned char option6,
                                                              unsigned char option4)
{
    return ConfigureSlot(&OFr_AutoSar_GetSlotParameter, g_autosarBufferIndexByFrame, handle, node, frameName,
                         option6, option4);
}

// The length goes to the device in 16-bit words: an odd byte count leaves its last byte unsent.
OVRA_API unsigned char OFr_Fibex_Transmit_Wrapper(signed char handle, unsigned char node, const char* frameName,
                                                  const unsigned char* data, unsigned char lengthInBytes)
{
    return SendThrough(g_fibexBufferIndexByFrame, frameName, [&](unsigned char buffer) {
        return OFr_Transmit_Wrapper(handle, node, buffer, data, static_cast<unsigned char>(lengthInBytes >> 1));
    });
}

OVRA_API unsigned char OFr_AutoSar_Transmit_Wrapper(signed char handle, unsigned char node, const char* frameName,
                                                    const unsigned char* data, unsigned char lengthInBytes)
{
    return SendThrough(g_autosarBufferIndexByFrame, frameName, [&](unsigned char buffer) {
        return OFr_Transmit_Wrapper(handle, node, buffer, data, static_cast<unsigned char>(lengthInBytes >> 1));
    });
}

OVRA_API unsigned char OFr_Fibex_FillData_beforeTransmit_MultiFrame_Wrapper(signed char handle,
                                                                            unsigned char /*unused*/,
                                                                            const char* frameName,
                                                                            unsigned char entry,
                                                                            const unsigned char* data,
                                                                            unsigned char lengthInBytes)
{
    return SendThrough(g_fibexBufferIndexByFrame, frameName, [&](unsigned char buffer) {
        return OFr_FillData_beforeTransmit_MultiFrame_Wrapper(handle, entry, buffer, data, lengthInBytes);
    });
}

}  // extern "C"
