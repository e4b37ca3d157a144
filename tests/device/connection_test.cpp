// Opening and closing against the fake device on loopback.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "device/OvraCommLib.h"
#include "support/FakeDevice.h"
#include "support/ProcessResources.h"
#include "support/TestAddresses.h"
#include "support/UploadBuilders.h"

using namespace ovra::test;

namespace {

// The exact first datagram an open sends: the same bytes the codec test expects from encoding an
// empty type-0xC6 frame with id 0x8000, so the frame id starts at 0x8000 on every new link.
const Bytes kFirstRequest = {0xAA, 0x80, 0x00, 0x00, 0x00, 0xC6, 0x86, 0x99};

// Members are destroyed in reverse order, so the object (and the threads it stops) goes before the
// fake whose socket it talks to; holding it in a unique_ptr lets a test destroy it early.
class Connection : public ::testing::Test {
protected:
    FakeDevice fake;
    std::unique_ptr<OvraCommLib> device = std::make_unique<OvraCommLib>();
};

}  // namespace

TEST_F(Connection, FirstDatagramAsksForDeviceInformationAndAReopenStartsAgainAt8000)
{
    // The open's first request must be the device-information request, and the version it stores
    // must be the one the fake's default answer carries.
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    auto datagrams = fake.Datagrams();
    ASSERT_FALSE(datagrams.empty());
    EXPECT_EQ(datagrams[0].bytes, kFirstRequest);
    uint32_t version = 0;
    EXPECT_EQ(device->GetSoftwareVersion(&version), 0);
    EXPECT_EQ(version, kFakeSoftwareVersion);
    EXPECT_EQ(device->connectionOpen.load(), 1);

    // A clean close clears the open flag and lets go of both the link and the receive thread.
    EXPECT_EQ(device->Fr_Close(), 0);
    EXPECT_EQ(device->connectionOpen.load(), 0);
    EXPECT_EQ(device->link, nullptr);
    EXPECT_EQ(device->udpThread, nullptr);
    // Records are cleared so that datagrams[0] below is the reopen's first request; equal bytes
    // show the id counter began again at 0x8000.
    fake.ClearRecords();

    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    datagrams = fake.Datagrams();
    ASSERT_FALSE(datagrams.empty());
    EXPECT_EQ(datagrams[0].bytes, kFirstRequest);
}

TEST_F(Connection, OpenOnAnOpenObjectStartsAfresh)
{
    // A CAN open followed by a plain open on the same object: the second 0xC6 request still
    // carrying id 0x8000 shows the second open built a new link context rather than continuing the
    // first one's count, and it starts the keep-alive thread.
    ASSERT_EQ(device->CAN_Open(fake.Address().c_str(), 2), 0);
    ASSERT_EQ(device->Open(fake.Address().c_str()), 0);
    ASSERT_TRUE(fake.WaitForFrames(0xC6, 2));
    EXPECT_EQ(fake.FramesOfType(0xC6)[1].frame.id, 0x8000) << "a new link context";
    EXPECT_NE(device->keepAliveThread, nullptr);
    EXPECT_EQ(device->Fr_Close(), 0);
}

TEST_F(Connection, OpenFailsWith1AfterFiveRefusedOrShortAnswers)
{
    const struct {
        const char* name;
        Script script;
    } cases[] = {
        {"status 3", Script::WithStatus(3)},
        {"status 0xFF", Script::WithStatus(0xFF)},
        {"answer without its status byte", Script::Short(71)},
    };
    for (const auto& c : cases) {
        // Each case gets its own fake, keyed by test and case name, so one case's script cannot
        // reach the next.
        FakeDevice own(CurrentTestName() + c.name);
        // Short(71) ends the answer just before byte 71, where the default 72-byte answer keeps
        // its status.
        own.SetScript(0xC6, c.script);
        OvraCommLib object;
        // A refused or cut answer on all five tries gives 1; the slow test shows a silent device
        // gives 2 instead.
        EXPECT_EQ(object.Fr_Open(own.Address().c_str()), 1) << c.name;
        EXPECT_EQ(own.CountOfType(0xC6), 5u) << c.name;
        // Half-open: not flagged open, socket and context kept for the close, threads ended.
        EXPECT_EQ(object.connectionOpen.load(), 0) << c.name;
        EXPECT_NE(object.link, nullptr) << c.name;
        EXPECT_EQ(object.udpThread, nullptr) << c.name;
        EXPECT_EQ(object.tickThread, nullptr) << c.name;
        EXPECT_EQ(object.keepAliveThread, nullptr) << c.name;
        // Preset to 1 so that the 0 the half-open object writes is seen.
        uint32_t version = 1;
        object.GetSoftwareVersion(&version);
        EXPECT_EQ(version, 0u) << c.name;
        // Nobody receives any more: the close's answer cannot arrive.
        EXPECT_EQ(object.Fr_Close(), 2) << c.name;
        EXPECT_EQ(object.link, nullptr) << c.name;
    }
}

TEST_F(Connection, AFailedOpenLeavesTheObjectClosed)
{
    // Queues one refusal per try so a whole open is refused; queued scripts are used up, so the
    // next case's opens meet the default answer again.
    const auto refuseDeviceInfo = [this] {
        for (int i = 0; i < OvraCommLib::kDeviceInfoTries; ++i)
            fake.QueueScript(0xC6, Script::WithStatus(1));
    };
    // A CAN close leaves the connection flagged open; an open that then fails at the socket
    // step must not leave it so. (The socket step is made to fail by allowing no new descriptor
    // while the object has no threads to stop: sanitizer runtimes need descriptors of their
    // own when they check a thread object for the first time.)
    const struct {
        const char* name;
        bool canBefore;
        bool closeBefore;  // CAN_Close before the failing open
        bool can;
        bool socketFails;  // else the device refuses its information
        uint8_t result;
    } cases[] = {
        {"after a CAN close, FlexRay open fails at the socket step", true, true, false, true, 3},
        {"after a CAN close, CAN open fails at the socket step", true, true, true, true, 3},
        {"open FlexRay object, FlexRay open refused", false, false, false, false, 1},
        {"open CAN object, CAN open refused", true, false, true, false, 1},
        {"open CAN object, FlexRay open refused", true, false, false, false, 1},
    };
    for (const auto& c : cases) {
        auto object = std::make_unique<OvraCommLib>();
        // Every case starts from a successful open, CAN or FlexRay as the case asks.
        ASSERT_EQ(c.canBefore ? object->CAN_Open(fake.Address().c_str(), 1) : object->Fr_Open(fake.Address().c_str()), 0)
            << c.name;
        if (c.closeBefore) {
            ASSERT_EQ(object->CAN_Close(), 0) << c.name;
            ASSERT_EQ(object->connectionOpen.load(), 1) << c.name << ": left as it is";
        }
        const auto open = [&] { return c.can ? object->CAN_Open(fake.Address().c_str(), 1)
                                             : object->Fr_Open(fake.Address().c_str()); };
        uint8_t result;
        if (c.socketFails) {
            // The guard lives only for this block, so the calls after the open can make
            // descriptors again.
            NoNewDescriptors noSocket;
            result = open();
        } else {
            refuseDeviceInfo();
            result = open();
        }
        // Whether the socket step fails (3) or the device refuses (1), the connection must end up
        // not flagged open.
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(object->connectionOpen.load(), 0) << c.name;
        // A closed connection answers a receive at once; an open one would wait its 0 ms out.
        tFrRxRecord frRecord;
        tCanRxRecord canRecord;
        EXPECT_EQ(object->canOpen.load(), 0) << c.name;
        EXPECT_EQ(object->Fr_Receive(&frRecord, 0), 4) << c.name;
        EXPECT_EQ(object->CAN_Receive(&canRecord, 0), 4) << c.name;
        // CAN_Close sends nothing and answers 0 in every case here, even after the failed open.
        EXPECT_EQ(object->CAN_Close(), 0) << c.name;
    }
}

TEST_F(Connection, NeitherAFailedOpenNorACloseWaitsOutTheReceiveTimeOut)
{
    // 600000 ms is ten minutes, far past the 60 s the step below is given.
    device->receiveTimeoutMs = 600000;  // a stop that waited for it would never end the test
    const struct {
        const char* name;
        Script deviceInfo;
        std::function<uint8_t(OvraCommLib&)> step;
        uint8_t result;
    } cases[] = {
        {"failed open", Script::WithStatus(1), [&](OvraCommLib& d) { return d.Fr_Open(fake.Address().c_str()); }, 1},
        {"open", Script::Default(), [&](OvraCommLib& d) { return d.Fr_Open(fake.Address().c_str()); }, 0},
        {"FlexRay close", Script::Default(), [](OvraCommLib& d) { return d.Fr_Close(); }, 0},
        {"CAN open", Script::Default(), [&](OvraCommLib& d) { return d.CAN_Open(fake.Address().c_str(), 0); }, 0},
        {"CAN close", Script::Default(), [](OvraCommLib& d) { return d.CAN_Close(); }, 0},
    };
    // The cases run in order on the one object, so each starts from what the last left: half-open
    // after the refusal, then open, closed, CAN-open, closed.
    for (const auto& c : cases) {
        fake.SetScript(0xC6, c.deviceInfo);
        // The step runs on its own thread so a step stuck behind the receive time-out is caught
        // after 60 s instead of stalling the test.
        auto step = std::async(std::launch::async, [&] { return c.step(*device); });
        if (step.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // Shutting the socket down makes the blocked receive return, so step.get() below can
            // finish.
            ovra::platform::SocketShutdown(device->link->socket);  // let it end, then fail
            ADD_FAILURE() << c.name << " waited for the receive thread's time-out";
        }
        EXPECT_EQ(step.get(), c.result) << c.name;
    }
}

TEST_F(Connection, OpenSucceedsOnALaterTry)
{
    fake.QueueScript(0xC6, Script::WithStatus(1));
    // Ten bytes stop far before the status byte; after this second queued failure the third try
    // meets the default answer, hence three requests.
    fake.QueueScript(0xC6, Script::Short(10));
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    EXPECT_EQ(fake.CountOfType(0xC6), 3u);
    uint32_t version = 0;
    device->GetSoftwareVersion(&version);
    EXPECT_EQ(version, kFakeSoftwareVersion);
}

TEST_F(Connection, AddressTextTooLongOrMissingFailsBeforeAnythingIsSetUp)
{
    const std::string fifty(50, '1');
    // A 50-character address and a null address are both refused with 3 before a link, flag or
    // thread exists.
    EXPECT_EQ(device->Open(fifty.c_str()), 3);
    EXPECT_EQ(device->Open(nullptr), 3);
    EXPECT_EQ(device->link, nullptr);
    EXPECT_EQ(device->connectionOpen.load(), 0);
    EXPECT_EQ(device->udpThread, nullptr);
}

// The close's result follows its answer (0 answered, 1 refused, 2 silent), yet in every case the
// link is released, the flag cleared and a receive answers 4 at once.
TEST_F(Connection, FrCloseReportsTheAnswerAndAlwaysReleases)
{
    const struct {
        const char* name;
        Script script;
        uint8_t result;
    } cases[] = {
        {"answered", Script::Default(), 0},
        {"refused", Script::WithStatus(2), 1},
        {"silent", Script::Silent(), 2},
    };
    for (const auto& c : cases) {
        // Type 0xC1 is the one whose answer decides the close's result; the loop reopens the same
        // object each round.
        fake.SetScript(0xC1, c.script);
        ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0) << c.name;
        EXPECT_EQ(device->Fr_Close(), c.result) << c.name;
        EXPECT_EQ(device->link, nullptr) << c.name;
        EXPECT_EQ(device->connectionOpen.load(), 0) << c.name;
        tFrRxRecord record;
        EXPECT_EQ(device->Fr_Receive(&record, 0), 4) << c.name;
    }
    // After the loop the object is closed, so a further close has no link and gives 3.
    EXPECT_EQ(device->Fr_Close(), 3) << "closed: nothing to send on";
}

TEST_F(Connection, CanCloseSendsNothing)
{
    ASSERT_EQ(device->CAN_Open(fake.Address().c_str(), 1), 0);
    EXPECT_EQ(device->canOpen.load(), 1);
    EXPECT_EQ(device->canChannel, 1);
    // Cleared so that any datagram recorded afterwards could only come from the CAN close.
    fake.ClearRecords();
    EXPECT_EQ(device->CAN_Close(), 0);
    EXPECT_EQ(device->canOpen.load(), 0);
    // CAN_Close drops the link and the CAN flag but leaves connectionOpen set.
    EXPECT_EQ(device->connectionOpen.load(), 1) << "left as it is";
    EXPECT_EQ(device->link, nullptr);
    EXPECT_TRUE(fake.Datagrams().empty());
    tCanRxRecord record;
    EXPECT_EQ(device->CAN_Receive(&record, 0), 4);
}

TEST_F(Connection, FrOpenReservesTheFlexRayQueueOnce)
{
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    // The FlexRay queue is reserved at its bound on the first open; after a close and reopen its
    // capacity is still exactly kFrQueueBound, not grown again.
    EXPECT_EQ(device->frQueueReserved, 1);
    EXPECT_EQ(device->frRxQueue.Capacity(), OvraCommLib::kFrQueueBound);
    ASSERT_EQ(device->Fr_Close(), 0);
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    EXPECT_EQ(device->frRxQueue.Capacity(), OvraCommLib::kFrQueueBound);
}

TEST_F(Connection, DestroyingAnOpenOrHalfOpenObjectStopsItsWorkers)
{
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    device.reset();  // threads joined before the memory goes (checked by the sanitizer builds)

    // The refusal stays in force for every try, so the CAN open below fails with 1 and leaves the
    // object half-open.
    fake.SetScript(0xC6, Script::WithStatus(1));
    auto halfOpen = std::make_unique<OvraCommLib>();
    ASSERT_EQ(halfOpen->CAN_Open(fake.Address().c_str(), 0), 1);
    halfOpen.reset();
}

// A late answer is taken in and stored, but must not be mistaken for the answer to the next
// exchange of the same type.
TEST_F(Connection, ALateAnswerDoesNotMakeTheNextExchangeOfItsTypeWrong)
{
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    fake.SetScript(0xC6, Script::Silent());
    // With a 50 ms wait and a silent device, the exchange times out with 2.
    EXPECT_EQ(device->Exchange(0xC6, nullptr, 0, 50), 2);

    // The answer to the request that timed out arrives now, refusing.
    Bytes refused(72, 0);
    // Byte 71 is the status byte of the 72-byte device-information answer; 9 is a refusal.
    refused[71] = 9;
    ASSERT_TRUE(fake.SendFrame(0xC6, refused));
    // answerStatus holds one entry per answer type; waiting until the 0xC6 entry reads 9 proves
    // the late refusal was stored before the next exchange starts.
    const int slot = ovra::device::AnswerSlot(0xC6);
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->answerStatus[slot].load() == 9; }));

    fake.SetScript(0xC6, Script::Default());
    tDeviceInfo info{};
    // The new exchange must wait for its own answer: reading the stale 9 would give a refusal here
    // instead of 0.
    EXPECT_EQ(device->GetDeviceInfo(&info), 0);
    EXPECT_EQ(info.softwareVersion, kFakeSoftwareVersion);
}

TEST_F(Connection, AnswersAndUploadsFromStrangersChangeNothing)
{
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    // Set directly so a FlexRay upload from the device would be queued; only the sender check can
    // then keep the stranger's one out.
    device->frUploadOn = 1;
    const Bytes canUpload = CanUploadPayload({CanUploadRecord{}});
    const Bytes frUpload = FrUploadPayload({FrUploadRecord{}});
    // The status report that, when the device sends it, clears txEnabled (shown at the end of this
    // test).
    const Bytes disableTransmit = StatusReportPayload({{4, 2}});

    fake.SetScript(0xC6, Script::Silent());
    // A pending exchange with a 1000 ms wait, so the forged answers below arrive while it is
    // waiting.
    auto pending = std::async(std::launch::async, [&] { return device->Exchange(0xC6, nullptr, 0, 1000); });
    // Waiting for both 0xC6 requests makes sure the exchange is already waiting before anything is
    // forged.
    ASSERT_TRUE(fake.WaitForFrames(0xC6, 2));  // the open's request and this one
    for (auto stranger : {FakeDevice::Stranger::OtherAddress, FakeDevice::Stranger::OtherPort}) {
        for (const auto& [type, payload] : {std::pair<uint8_t, Bytes>{0x92, canUpload},
                                            {0x73, frUpload}, {0xD4, disableTransmit}})
            ASSERT_TRUE(fake.SendDatagramAs(stranger, fake.Encode(type, payload)));
        // An all-zero payload has status 0 at byte 71, which would read as success if it were
        // accepted.
        Bytes forged(72, 0);
        ASSERT_TRUE(fake.SendDatagramAs(stranger, fake.Encode(0xC6, forged)));
    }
    // A forged answer does not end the wait: the device itself stays silent.
    EXPECT_EQ(pending.get(), 2);
    // No upload from either stranger reached the queues, and the transmit flag is still set.
    EXPECT_EQ(device->CAN_framesAvailable(), 0u);
    EXPECT_EQ(device->Fr_framesAvailable(), 0u);
    EXPECT_EQ(device->txEnabled.load(), 1);

    // The same bytes from the device itself are taken.
    ASSERT_TRUE(fake.SendFrame(0x92, canUpload));
    ASSERT_TRUE(fake.SendFrame(0x73, frUpload));
    ASSERT_TRUE(fake.SendFrame(0xD4, disableTransmit));
    EXPECT_TRUE(FakeDevice::WaitFor([&] {
        return device->CAN_framesAvailable() == 1 && device->Fr_framesAvailable() == 1 && device->txEnabled == 0;
    }));
}

// Datagrams that arrive together are read together: each is still checked for its sender, so a
// stranger's datagram between the two halves of a device frame does not break that frame.
TEST_F(Connection, EveryDatagramOfABatchIsCheckedForItsSender)
{
    ASSERT_EQ(device->Fr_Open(fake.Address().c_str()), 0);
    CanUploadRecord record;
    record.dataLength = 8;
    // Eight data bytes; only the identifier changes between the uploads built below.
    record.data = Bytes(8, 0x11);
    const auto upload = [&](uint32_t identifier) {
        record.identifier = identifier;
        return fake.Encode(0x92, CanUploadPayload({record}));
    };
    const Bytes whole = upload(1);
    const Bytes forged = upload(2);
    {
        // The receive thread stops at the queue's lock with the first upload, so the datagrams
        // after it wait in the socket and are read as one batch.
        ovra::platform::CriticalSectionLock hold(device->canQueueLock);
        // This first upload is read alone and then blocks at the held queue lock, so everything
        // sent after it piles up in the socket.
        ASSERT_TRUE(fake.SendDatagram(upload(9)));
        for (int round = 0; round < 10; ++round) {
            // The device's frame is split after 30 bytes with a stranger's whole upload between
            // the halves; if the stranger's bytes were fed to the decoder they would break the
            // frame of identifier 1.
            ASSERT_TRUE(fake.SendDatagram(Bytes(whole.begin(), whole.begin() + 30)));
            ASSERT_TRUE(fake.SendDatagramAs(FakeDevice::Stranger::OtherPort, forged));
            ASSERT_TRUE(fake.SendDatagram(Bytes(whole.begin() + 30, whole.end())));
        }
    }
    // 11 frames: the first upload (identifier 9) plus one rebuilt frame per round, with none from
    // the stranger.
    ASSERT_TRUE(FakeDevice::WaitFor([&] { return device->CAN_framesAvailable() == 11; }));
    // Set by hand so that CAN_Receive hands out the queued records.
    device->canOpen = 1;
    std::vector<uint32_t> identifiers;
    tCanRxRecord taken{};
    // Drains the queue; a nonzero result marks it empty.
    while (device->CAN_Receive(&taken, 0) == 0)
        identifiers.push_back(taken.identifier);
    std::vector<uint32_t> expected(11, 1);
    expected[0] = 9;
    EXPECT_EQ(identifiers, expected);
}
