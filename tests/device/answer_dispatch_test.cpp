// The command exchange and the table-driven answer dispatcher, without a network.
#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include "device/AnswerTable.h"
#include "support/OfflineDevice.h"

using ovra::test::OfflineDevice;
using ovra::test::wire::Bytes;

namespace {

// Builds a payload of length bytes, all 0x11 except the version in bytes 0 to 3 (lowest byte
// first) and the status at offset 71, each written only where length reaches it.
Bytes DeviceInfoAnswer(uint32_t version, uint8_t status, size_t length = sizeof(tDeviceInfo))
{
    Bytes payload(length, 0x11);
    for (int i = 0; i < 4 && i < static_cast<int>(length); ++i)
        payload[i] = static_cast<uint8_t>(version >> (8 * i));
    if (length > 71)
        payload[71] = status;
    return payload;
}

}  // namespace

TEST(CommandExchange, WithoutLinkContextReturns3AndSendsNothing)
{
    // Both Exchange and Fr_Close return 3 on a device that was never opened.
    OvraCommLib device;  // never opened
    EXPECT_EQ(device.Exchange(0xC1, nullptr, 0), 3);
    EXPECT_EQ(device.Fr_Close(), 3);
}

TEST(CommandExchange, SendsTheRequestFrameAndEvaluatesTheStatus)
{
    struct Case {
        const char* name;
        Bytes answer;
        uint8_t result;
    };
    // Any nonzero status gives 1, and so does an answer with no status byte at all; bytes after a
    // status of 0 do not matter.
    const Case cases[] = {
        {"status 0", {0x00}, 0},
        {"status 1", {0x01}, 1},
        {"status 0xFE", {0xFE}, 1},
        {"status 0 with extra bytes", {0x00, 0x55, 0x66}, 0},
        {"empty answer is refused", {}, 1},
    };
    for (const Case& c : cases) {
        OfflineDevice offline;
        offline.AnswerWith(0xC1, c.answer);
        EXPECT_EQ(offline->Exchange(0xC1, nullptr, 0), c.result) << c.name;
        const auto sent = offline.Sent();
        // Each Exchange sends exactly one request: type 0xC1, id 0x8000, and the empty payload it
        // was given.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].type, 0xC1);
        EXPECT_EQ(sent[0].id, 0x8000);
        EXPECT_TRUE(sent[0].payload.empty());
    }
}

TEST(CommandExchange, NoAnswerTimesOutWith2)
{
    OfflineDevice offline;
    // No answer is scripted, so the short wait runs out and returns 2.
    EXPECT_EQ(offline->Exchange(0xC1, nullptr, 0, 10), 2);
}

TEST(CommandExchange, ALateAnswerDoesNotEndTheNextWaitOfItsType)
{
    OfflineDevice offline;
    // The first exchange gives up before any answer arrives, so the 0x07 delivered next belongs to
    // no request that is still waiting.
    EXPECT_EQ(offline->Exchange(0xC1, nullptr, 0, 10), 2);
    offline.Deliver(0xC1, {0x07});  // the answer to the request that timed out

    auto next = std::async(std::launch::async, [&] { return offline->Exchange(0xC1, nullptr, 0, 10000); });
    // Waiting until the second request has been sent ensures that exchange is already waiting when
    // the check below runs.
    ASSERT_TRUE(offline.WaitForSent(2));
    // Only now does the answer to the second request come; the stale one must not have counted.
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    offline.Deliver(0xC1, {0x00});
    // A result of 0 shows the exchange took the fresh status and not the stale 0x07.
    EXPECT_EQ(next.get(), 0);
}

TEST(AnswerDispatch, DeviceInfoAnswerIsStoredAndItsLastByteIsTheStatus)
{
    OfflineDevice offline;
    offline.AnswerWith(0xC6, DeviceInfoAnswer(0x01020304, 0));
    tDeviceInfo info{};
    EXPECT_EQ(offline->GetDeviceInfo(&info), 0);
    EXPECT_EQ(info.softwareVersion, 0x01020304u);
    EXPECT_EQ(info.info[0], 0x11);
    EXPECT_EQ(info.status, 0);

    offline.AnswerWith(0xC6, DeviceInfoAnswer(0x0A0B0C0D, 3));
    tDeviceInfo refused{};
    // The stored answer's status of 3 is passed on as 1.
    EXPECT_EQ(offline->GetDeviceInfo(&refused), 1);
    EXPECT_EQ(refused.softwareVersion, 0u) << "the caller's block is untouched on failure";
    // The refused answer was still stored, as every answer of its type is.
    EXPECT_EQ(offline->deviceInfo.softwareVersion, 0x0A0B0C0Du);
}

TEST(AnswerDispatch, ShortAnswersAreRefusedAndTouchNothing)
{
    OfflineDevice offline;
    // A valid answer is stored first, so any short answer that overwrote the block would change
    // the stored version.
    offline.Deliver(0xC6, DeviceInfoAnswer(0x01020304, 0));
    // 71 bytes fall one short of the status at offset 71.
    for (size_t length : {size_t{0}, size_t{4}, size_t{71}}) {
        offline.AnswerWith(0xC6, DeviceInfoAnswer(0x99999999, 0, length));
        tDeviceInfo info{};
        EXPECT_EQ(offline->GetDeviceInfo(&info), 1) << length;
        EXPECT_EQ(offline->deviceInfo.softwareVersion, 0x01020304u) << length;
    }
}

TEST(AnswerDispatch, LongerAnswersAreReadOnlyUpToTheBlock)
{
    OfflineDevice offline;
    Bytes payload = DeviceInfoAnswer(0x01020304, 0, 100);
    offline.AnswerWith(0xC6, payload);
    tDeviceInfo info{};
    EXPECT_EQ(offline->GetDeviceInfo(&info), 0);
    // The first sizeof(tDeviceInfo) bytes are copied as they arrived; anything beyond them is
    // ignored.
    EXPECT_EQ(std::memcmp(&info, payload.data(), sizeof info), 0);
}

TEST(AnswerDispatch, EveryRowNamesAnAwaitedTypeAndItsStatusLiesWithinTheMinimum)
{
    // Types without a row are skipped. For each row found, a status offset below the minimum
    // length means every answer long enough to be accepted also holds its status byte.
    for (uint8_t type : ovra::device::kAwaitedTypes) {
        const ovra::device::AnswerRow* row = ovra::device::FindAnswerRow(type);
        if (row == nullptr)
            continue;
        EXPECT_EQ(row->type, type);
        EXPECT_LT(row->statusOffset, row->minLength);
    }
    EXPECT_NE(ovra::device::FindAnswerRow(0xC1), nullptr);
    EXPECT_NE(ovra::device::FindAnswerRow(0xC6), nullptr);
    // Neither 0xFF nor 0x16 has a row, so the lookup returns null.
    EXPECT_EQ(ovra::device::FindAnswerRow(0xFF), nullptr);
    EXPECT_EQ(ovra::device::FindAnswerRow(0x16), nullptr);
}
