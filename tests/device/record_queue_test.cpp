#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "CommunicationLib.h"
#include "device/RecordQueue.h"

using ovra::device::RecordQueue;

TEST(RecordQueue, KeepsArrivalOrderAcrossGrowthAndWrapAround)
{
    RecordQueue<int> queue(1000);
    int next = 0, expected = 0, out = -1;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 37; ++i)
            ASSERT_TRUE(queue.Push(next++));
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(queue.Pop(out));
            ASSERT_EQ(out, expected++);
        }
    }
    while (queue.Pop(out))
        ASSERT_EQ(out, expected++);
    EXPECT_EQ(expected, next);
}

TEST(RecordQueue, RefusesBeyondItsBoundAndKeepsRoomOnClear)
{
    RecordQueue<int> queue(3);
    EXPECT_TRUE(queue.Push(1));
    EXPECT_TRUE(queue.Push(2));
    EXPECT_TRUE(queue.Push(3));
    EXPECT_FALSE(queue.Push(4));
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_LE(queue.Capacity(), 3u);
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    int out;
    EXPECT_FALSE(queue.Pop(out));

    RecordQueue<int> reserved(100);
    reserved.Reserve(500);
    EXPECT_EQ(reserved.Capacity(), 100u) << "reserving stops at the bound";
    for (int i = 0; i < 100; ++i)
        reserved.Push(i);
    EXPECT_EQ(reserved.Capacity(), 100u);
}

namespace {

/// Resident memory of this process, in bytes.
size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;  // given in kB
    return 0;
}

}  // namespace

TEST(RecordQueue, ReservedRoomCostsMemoryOnlyAsRecordsPileUp)
{
    // Up to 126 connections each reserve a FlexRay queue of 100000 records (28 MB): reserving
    // must not touch the room, or every open would commit all of it.
    constexpr size_t kRecords = 100000;
    const size_t before = ResidentBytes();
    RecordQueue<tFrRxRecord> queue(kRecords);
    ASSERT_TRUE(queue.Reserve(kRecords));
    const auto grown = [&] {
        const size_t now = ResidentBytes();
        return now - std::min(now, before);
    };
    EXPECT_LT(grown(), kRecords * sizeof(tFrRxRecord) / 4);

    // A host that keeps up takes each record before the next comes: they keep to the first
    // slots, and the room stays untouched however many pass.
    tFrRxRecord record{};
    for (size_t i = 0; i < 3 * kRecords; ++i) {
        ASSERT_TRUE(queue.Push(record));
        ASSERT_TRUE(queue.Pop(record));
    }
    EXPECT_LT(grown(), kRecords * sizeof(tFrRxRecord) / 4);

    for (size_t i = 0; i < kRecords; ++i)
        ASSERT_NE(queue.Append(), nullptr);
    EXPECT_EQ(queue.Append(), nullptr) << "full at the bound";
}
