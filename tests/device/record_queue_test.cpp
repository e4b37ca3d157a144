#include <gtest/gtest.h>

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
