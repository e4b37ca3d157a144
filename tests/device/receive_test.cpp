// Fr_Receive and CAN_Receive on an open connection: waiting, closing, handing out.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <memory>

#include "device/OvraCommLib.h"
#include "support/FakeDevice.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;
using ovra::platform::kWaitForever;

namespace {

// Both receive kinds through one interface, so each case runs for FlexRay and CAN.
struct Kind {
    const char* name;
    // Performs one receive of this kind with the given wait and writes the record's id (FlexRay
    // slotId or CAN identifier) to id, returning the receive's result code.
    uint8_t (*receive)(OvraCommLib&, uint32_t milliseconds, uint32_t* id);
    uint8_t (*close)(OvraCommLib&);
    // Opens this kind on the given address; the CAN entry always opens channel 3, which
    // CanRecordsQueuedBeforeTheCloseAreHandedOutFirst reads back from record.channel.
    uint8_t (*open)(OvraCommLib&, const char* address);
};

// Index 0 is FlexRay and 1 is CAN; tests that need only one kind pick it by index.
const Kind kKinds[] = {
    {"FlexRay",
     [](OvraCommLib& d, uint32_t ms, uint32_t* id) {
         tFrRxRecord r{};
         const uint8_t result = d.Fr_Receive(&r, ms);
         *id = r.slotId;
         return result;
     },
     [](OvraCommLib& d) { return d.Fr_Close(); }, [](OvraCommLib& d, const char* a) { return d.Fr_Open(a); }},
    {"CAN",
     [](OvraCommLib& d, uint32_t ms, uint32_t* id) {
         tCanRxRecord r{};
         const uint8_t result = d.CAN_Receive(&r, ms);
         *id = r.identifier;
         return result;
     },
     [](OvraCommLib& d) { return d.CAN_Close(); }, [](OvraCommLib& d, const char* a) { return d.CAN_Open(a, 3); }},
};

// Sends one upload frame with a single record carrying id, as type 0x73 with a FlexRay payload or
// 0x92 with a CAN payload, and returns whether the fake sent it.
bool PushOne(FakeDevice& fake, const Kind& kind, uint16_t id)
{
    if (std::string(kind.name) == "FlexRay") {
        FrUploadRecord record;
        record.slotId = id;
        return fake.SendFrame(0x73, FrUploadPayload({record}));
    }
    CanUploadRecord record;
    record.identifier = id;
    return fake.SendFrame(0x92, CanUploadPayload({record}));
}

/// One upload frame holding a record per id.
bool PushMany(FakeDevice& fake, const Kind& kind, const std::vector<uint16_t>& ids)
{
    if (std::string(kind.name) == "FlexRay") {
        std::vector<FrUploadRecord> records(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            records[i].slotId = ids[i];
        return fake.SendFrame(0x73, FrUploadPayload(records));
    }
    std::vector<CanUploadRecord> records(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        records[i].identifier = ids[i];
    return fake.SendFrame(0x92, CanUploadPayload(records));
}

class Receive : public ::testing::Test {
protected:
    // Builds a fresh device on each call, destroying the previous one, so a test looping over both
    // kinds starts each kind with empty queues. The ASSERT returns only from Open, so the test
    // carries on after a failed open.
    void Open(const Kind& kind)
    {
        device = std::make_unique<OvraCommLib>();
        ASSERT_EQ(kind.open(*device, fake.Address().c_str()), 0);
        // Set by hand after the open; the upload tests show that FlexRay uploads are ignored while
        // it is 0, so PushOne's FlexRay records would not be queued.
        device->frUploadOn = 1;
    }

    // Runs the receive on its own thread (std::launch::async) so the test thread can push or close
    // while it blocks. kind is held by reference, which is valid because callers pass kKinds
    // entries. The returned future waits for the thread when destroyed.
    std::future<uint8_t> StartReceive(const Kind& kind, uint32_t milliseconds, uint32_t* id = nullptr)
    {
        return std::async(std::launch::async, [this, &kind, milliseconds, id] {
            uint32_t ignored;
            return kind.receive(*device, milliseconds, id ? id : &ignored);
        });
    }

    // Declared before device, so it is destroyed after it and the device never outlives the fake
    // it talks to.
    FakeDevice fake;
    std::unique_ptr<OvraCommLib> device;
};

// How long a test waits for a pending receive before failing instead of hanging on it.
constexpr auto kDeadline = std::chrono::seconds(10);

}  // namespace

// An empty queue with zero wait gives 2. After the close, 4 comes back at once, even with
// kWaitForever, so a closed connection never blocks.
TEST_F(Receive, EmptyQueueWithZeroWaitReturns2OrOnAClosedConnection4)
{
    for (const Kind& kind : kKinds) {
        Open(kind);
        uint32_t id;
        EXPECT_EQ(kind.receive(*device, 0, &id), 2) << kind.name;
        kind.close(*device);
        EXPECT_EQ(kind.receive(*device, 0, &id), 4) << kind.name;
        EXPECT_EQ(kind.receive(*device, kWaitForever, &id), 4) << kind.name;
    }
}

TEST_F(Receive, AWaitingReceiveGetsTheUploadedRecord)
{
    for (const Kind& kind : kKinds) {
        Open(kind);
        uint32_t id = 0;
        auto pending = StartReceive(kind, 10000, &id);
        // The record is pushed only once the receive is waiting, so this covers the wake-up path
        // and not a record that was already queued.
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->ActiveReceives() == 1; }));
        ASSERT_TRUE(PushOne(fake, kind, 42));
        ASSERT_EQ(pending.wait_for(kDeadline), std::future_status::ready) << kind.name;
        EXPECT_EQ(pending.get(), 0) << kind.name;
        EXPECT_EQ(id, 42u) << kind.name;
        kind.close(*device);
    }
}

TEST_F(Receive, ACloseWakesEveryWaitingReceive)
{
    for (const Kind& kind : kKinds) {
        Open(kind);
        auto first = StartReceive(kind, kWaitForever);
        auto second = StartReceive(kind, kWaitForever);
        auto third = StartReceive(kind, kWaitForever);
        // All three must be blocked before the close; a receive that started after it would return
        // 4 without testing the wake-up.
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->ActiveReceives() == 3; }));
        kind.close(*device);
        for (auto* pending : {&first, &second, &third}) {
            ASSERT_EQ(pending->wait_for(kDeadline), std::future_status::ready) << kind.name;
            EXPECT_EQ(pending->get(), 4) << kind.name;
        }
    }
}

TEST_F(Receive, TwoRecordsInOneUploadWakeTwoWaitingReceives)
{
    for (const Kind& kind : kKinds) {
        Open(kind);
        // Waits on the queue event's own waiter count, so both receives are blocked on it before
        // the two-record upload arrives.
        ovra::platform::Event& event = std::string(kind.name) == "FlexRay" ? device->frQueueEvent : device->canQueueEvent;
        uint32_t firstId = 0;
        uint32_t secondId = 0;
        auto first = StartReceive(kind, 30000, &firstId);
        auto second = StartReceive(kind, 30000, &secondId);
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return event.Waiters() == 2; })) << kind.name;

        // Both records are signalled back to back on the receive thread.
        bool sent;
        if (std::string(kind.name) == "FlexRay") {
            FrUploadRecord a, b;
            a.slotId = 1;
            b.slotId = 2;
            sent = fake.SendFrame(0x73, FrUploadPayload({a, b}));
        } else {
            CanUploadRecord a, b;
            a.identifier = 1;
            b.identifier = 2;
            sent = fake.SendFrame(0x92, CanUploadPayload({a, b}));
        }
        ASSERT_TRUE(sent);
        for (auto* pending : {&first, &second}) {
            ASSERT_EQ(pending->wait_for(kDeadline), std::future_status::ready) << kind.name;
            EXPECT_EQ(pending->get(), 0) << kind.name;
        }
        // Which receive gets which record is not fixed; a sum of 3 from ids 1 and 2 shows each
        // receive got a different record.
        EXPECT_EQ(firstId + secondId, 3u) << kind.name;
        kind.close(*device);
    }
}

// An upload's records are signalled together: as many waiting receives go as there are records,
// the others keep waiting for the next upload.
TEST_F(Receive, AnUploadReleasesOneWaitingReceivePerRecordAndNoMore)
{
    for (const Kind& kind : kKinds) {
        Open(kind);
        const bool flexRay = std::string(kind.name) == "FlexRay";
        ovra::platform::Event& event = flexRay ? device->frQueueEvent : device->canQueueEvent;
        uint32_t ids[3] = {};
        std::future<uint8_t> pending[3];
        for (int i = 0; i < 3; ++i)
            pending[i] = StartReceive(kind, 30000, &ids[i]);
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return event.Waiters() == 3; })) << kind.name;

        ASSERT_TRUE(PushMany(fake, kind, {1, 2}));
        // Polls with wait_for(0), which never blocks, until exactly two of the three futures are
        // ready.
        ASSERT_TRUE(FakeDevice::WaitFor([&] {
            return std::count_if(std::begin(pending), std::end(pending), [](const std::future<uint8_t>& p) {
                       return p.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                   }) == 2;
        })) << kind.name;
        // Two records released two receives and left nothing queued; the third receive still waits
        // on the event.
        EXPECT_EQ(event.Waiters(), 1u) << kind.name;
        EXPECT_EQ(flexRay ? device->Fr_framesAvailable() : device->CAN_framesAvailable(), 0u) << kind.name;

        ASSERT_TRUE(PushMany(fake, kind, {3}));
        for (auto& p : pending) {
            ASSERT_EQ(p.wait_for(kDeadline), std::future_status::ready) << kind.name;
            EXPECT_EQ(p.get(), 0) << kind.name;
        }
        std::sort(std::begin(ids), std::end(ids));
        EXPECT_EQ(std::vector<uint32_t>(std::begin(ids), std::end(ids)), (std::vector<uint32_t>{1, 2, 3})) << kind.name;
        kind.close(*device);
    }
}

// Unlike FlexRay (next test), a CAN close keeps queued records: the one queued before it comes out
// with 0 and the connection's channel 3, and only the emptied queue gives 4.
TEST_F(Receive, CanRecordsQueuedBeforeTheCloseAreHandedOutFirst)
{
    Open(kKinds[1]);
    ASSERT_TRUE(PushOne(fake, kKinds[1], 7));
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->CAN_framesAvailable() == 1; }));
    device->CAN_Close();
    tCanRxRecord record{};
    EXPECT_EQ(device->CAN_Receive(&record, 0), 0);
    EXPECT_EQ(record.identifier, 7u);
    EXPECT_EQ(record.channel, 3);
    EXPECT_EQ(device->CAN_Receive(&record, 0), 4);
}

TEST_F(Receive, FrCloseEmptiesTheFlexRayQueue)
{
    Open(kKinds[0]);
    ASSERT_TRUE(PushOne(fake, kKinds[0], 7));
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->Fr_framesAvailable() == 1; }));
    device->Fr_Close();
    EXPECT_EQ(device->Fr_framesAvailable(), 0u);
}

TEST_F(Receive, CountsAndClears)
{
    // Only FlexRay is opened, yet the CAN records are queued too, as the upload tests show for a
    // connection with canOpen 0.
    Open(kKinds[0]);
    for (uint16_t id = 1; id <= 3; ++id) {
        ASSERT_TRUE(PushOne(fake, kKinds[0], id));
        ASSERT_TRUE(PushOne(fake, kKinds[1], id));
    }
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->Fr_framesAvailable() == 3 && device->CAN_framesAvailable() == 3; }));
    EXPECT_EQ(device->Fr_ClearRcvBuffer(0x55), 0);
    EXPECT_EQ(device->Fr_framesAvailable(), 0u);
    EXPECT_EQ(device->CAN_framesAvailable(), 3u);
    EXPECT_EQ(device->CAN_ClearRcvBuffer(), 0);
    EXPECT_EQ(device->CAN_framesAvailable(), 0u);
}

TEST_F(Receive, DestroyingTheObjectWakesWaitingReceivesBeforeItIsFreed)
{
    Open(kKinds[1]);
    device->connectionOpen = 1;
    auto fr = StartReceive(kKinds[0], kWaitForever);
    auto can = StartReceive(kKinds[1], kWaitForever);
    // The FlexRay receive must block as well, though only CAN was opened, before the object is
    // deleted.
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->ActiveReceives() == 2; }));
    // The receives hold their own reference only through the lambda's `this`: the destructor
    // must not return before both have left.
    OvraCommLib* raw = device.release();
    // Released first so the fixture's unique_ptr does not delete the object a second time at
    // teardown; get then shows both receives ended with 4.
    delete raw;
    EXPECT_EQ(fr.get(), 4);
    EXPECT_EQ(can.get(), 4);
}

TEST_F(Receive, FramesSplitOverDatagramsOrSharingOneAreAllReceived)
{
    Open(kKinds[1]);
    CanUploadRecord record;
    record.dataLength = 64;
    record.data = Bytes(64, 0x5A);
    record.identifier = 1;
    // Each payload is 24 + 104 bytes (a 64-byte CAN record padded as in the upload tests), so the
    // cut at byte 50 falls inside the first frame.
    const Bytes first = fake.Encode(0x92, CanUploadPayload({record}));
    record.identifier = 2;
    const Bytes second = fake.Encode(0x92, CanUploadPayload({record}));
    record.identifier = 3;
    const Bytes third = fake.Encode(0x92, CanUploadPayload({record}));

    // The first frame in two datagrams, then the second and third in one.
    ASSERT_TRUE(fake.SendDatagram(Bytes(first.begin(), first.begin() + 50)));
    ASSERT_TRUE(fake.SendDatagram(Bytes(first.begin() + 50, first.end())));
    Bytes joined = second;
    joined.insert(joined.end(), third.begin(), third.end());
    ASSERT_TRUE(fake.SendDatagram(joined));

    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->CAN_framesAvailable() == 3; }));
    // Records come out in the order their frames were sent, however the datagrams split them.
    for (uint32_t id = 1; id <= 3; ++id) {
        tCanRxRecord taken{};
        ASSERT_EQ(device->CAN_Receive(&taken, 0), 0);
        EXPECT_EQ(taken.identifier, id);
    }
}
