#pragma once
// Link-layer frame codec: framing, CRC-16, datagram cutting, the byte-wise receiver, the tick and
// handler dispatch. Plain functions over an explicit LinkContext; no global state, no allocation
// per frame. One context serves one device connection.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/CriticalSection.h"
#include "platform/UdpSocket.h"

namespace ovra::link {

/// What the link layer needs of the connection that owns a context: the lock that keeps one
/// frame at a time in the transmit buffer, and where datagrams go. The device object
/// (OvraCommLib) is the owner in the library; tests supply their own.
class LinkOwner {
public:
    virtual ovra::platform::CriticalSection& LinkSendLock() = 0;
    /// Dotted IPv4 text of the device, worked out again for every datagram.
    virtual const char* LinkDeviceAddress() const = 0;
    virtual uint16_t LinkDevicePort() const = 0;

protected:
    ~LinkOwner() = default;
};

constexpr uint8_t kSyncByte = 0xAA;
constexpr size_t kHeaderSize = 8;
constexpr size_t kMaxRxPayload = 2048;
constexpr size_t kTxBufferSize = 1400;
constexpr size_t kPendingSlots = 20;
constexpr size_t kTypeHandlerSlots = 10;
constexpr size_t kCatchAllSlots = 5;
constexpr uint16_t kStallTicks = 10;

struct LinkContext;

/// Receiver states (`LinkContext::rxState`); the values are fixed.
enum LinkRxState : uint32_t {
    kRxHunt = 0,        // skipping bytes until the sync byte
    kRxLength = 1,      // 2 bytes
    kRxHeaderCrc = 2,   // 2 bytes
    kRxId = 3,          // 2 bytes
    kRxType = 4,        // 1 byte
    kRxPayload = 5,     // rxLength bytes
    kRxPayloadCrc = 6,  // 2 bytes
};

/// Frame descriptor: filled by senders, handed to handlers.
struct LinkFrame {
    uint16_t id;
    uint8_t idGiven;  // 1: send with `id`; 0: assign the next id
    uint8_t type;
    const uint8_t* data;
    uint16_t length;
    uint64_t user1;
    uint64_t user2;
};

/// Handler result: 0 not taken; 2 taken (reply handler: restart its timer); 3 taken, release
/// the slot; any other non-zero: taken, keep the slot.
using LinkHandler = uint32_t (*)(LinkContext* context, LinkFrame* frame);

struct LinkPendingSlot {
    uint16_t id;
    LinkHandler handler;  // null: free
    uint16_t ticksLeft;
    uint16_t reloadTicks;
    uint64_t user1;
    uint64_t user2;
};

struct LinkTypeHandlerSlot {
    uint8_t type;
    LinkHandler handler;  // null: free
};

/// Sends one datagram; tests replace it to capture what goes out. The default sends through
/// the context's socket to the owner's address and port.
using LinkDatagramSink = void (*)(LinkContext* context, const uint8_t* bytes, size_t n);

struct LinkContext {
    uint16_t winsockVersion;
    ovra::platform::SocketHandle socket;  // kNoSocket when none is open
    LinkOwner* owner;  // null: frames are built but not sent
    std::atomic<uint32_t> sentFlag;  // set by LinkSendLocked, cleared by the keep-alive thread
    uint32_t role;                   // non-zero: sent ids carry bit 15
    uint16_t idCounter;

    // Receiver (UDP receive thread); idleTicks is shared with the tick thread.
    uint32_t rxState;
    std::atomic<uint16_t> idleTicks;
    uint16_t rxId;
    uint16_t rxLength;
    uint8_t rxPayload[kMaxRxPayload];
    uint16_t rxCount;
    uint16_t rxCrc;
    uint16_t rxCrcReceived;
    uint8_t rxType;
    uint8_t rxOverflow;

    // Transmitter (one frame at a time, under the owner's send lock).
    uint8_t txBuffer[kTxBufferSize];
    uint32_t txUsed;
    uint32_t txLength;
    uint16_t txCrc;

    LinkPendingSlot pending[kPendingSlots];
    LinkTypeHandlerSlot typeHandlers[kTypeHandlerSlots];
    LinkHandler catchAll[kCatchAllSlots];
    uint8_t pendingCount;
    uint8_t typeHandlerCount;
    uint8_t catchAllCount;

    LinkDatagramSink datagramSink;  // null: the platform socket
};

// ---- CRC-16/ARC ----
uint16_t LinkCrcInit();
uint16_t LinkCrcUpdate(uint16_t crc, uint8_t byte);
/// Copies n bytes and returns the CRC updated over them, as n LinkCrcUpdate calls would.
uint16_t LinkCrcCopy(uint16_t crc, const uint8_t* from, uint8_t* to, size_t n);
uint16_t LinkCrcFinal(uint16_t crc);
uint16_t LinkCrcTableEntry(uint8_t index);

// ---- context life ----
/// A new zeroed context (socket kNoSocket) with the given role, or null.
LinkContext* LinkCreate(uint32_t role);
/// Resets everything but owner, sentFlag and datagramSink; false for null. The socket field
/// becomes kNoSocket without closing anything: only LinkCreate calls this, before any socket
/// exists; a context that holds an open socket must have it closed by its owner first.
bool LinkInit(LinkContext* context, uint32_t role);
void LinkFree(LinkContext* context);
void LinkFrameClear(LinkFrame* frame);

// ---- transmit ----
/// Writes the 8-byte header at `out`, assigning the id (written back into the frame).
void LinkBuildHeader(LinkContext* context, uint8_t* out, LinkFrame* frame);
/// The one sender the library uses: under the owner's send lock, sets sentFlag and sends a frame.
bool LinkSendLocked(LinkContext* context, uint8_t type, const uint8_t* data, uint16_t length,
                    LinkHandler handler, uint16_t ticks);
bool LinkSendFrame(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks);
bool LinkBeginFrame(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks);
void LinkAppendPayload(LinkContext* context, const uint8_t* data, size_t n);
void LinkEndFrame(LinkContext* context);
bool LinkSend(LinkContext* context, LinkFrame* frame);
bool LinkSendType(LinkContext* context, uint8_t type, const uint8_t* data, uint16_t length);
bool LinkSendWithHandler(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks);
bool LinkSendReply(LinkContext* context, LinkFrame* frame);
bool LinkSendNoData(LinkContext* context, LinkFrame* frame);
bool LinkSendTypeEmpty(LinkContext* context, uint8_t type, uint16_t length);
bool LinkSendLockedEmpty(LinkContext* context, uint8_t type, uint16_t length, LinkHandler handler,
                         uint16_t ticks);
bool LinkSendWithHandlerNoData(LinkContext* context, LinkFrame* frame, LinkHandler handler, uint16_t ticks);
bool LinkSendReplyNoData(LinkContext* context, LinkFrame* frame);
void LinkWrite(LinkContext* context, const uint8_t* data, size_t n);
void LinkFlush(LinkContext* context);

// ---- port hooks ----
void LinkSendDatagram(LinkContext* context, const uint8_t* bytes, size_t n);
bool LinkLock(LinkContext* context);
void LinkUnlock(LinkContext* context);

// ---- receive, tick, handlers ----
/// The same as LinkReceiveByte for each byte in order, hunting and payloads taken as runs.
void LinkReceiveBytes(LinkContext* context, const uint8_t* bytes, size_t n);
void LinkReceiveByte(LinkContext* context, uint8_t byte);
void LinkTick(LinkContext* context);
bool LinkAddPending(LinkContext* context, const LinkFrame* frame, LinkHandler handler, uint16_t ticks);
bool LinkCancelPending(LinkContext* context, uint16_t id);
bool LinkRestartPending(LinkContext* context, uint16_t id);
bool LinkAddTypeHandler(LinkContext* context, uint8_t type, LinkHandler handler);
bool LinkRemoveTypeHandler(LinkContext* context, uint8_t type);
bool LinkAddCatchAllHandler(LinkContext* context, LinkHandler handler);
bool LinkRemoveCatchAllHandler(LinkContext* context, LinkHandler handler);
void LinkDispatchFrame(LinkContext* context);

}  // namespace ovra::link
