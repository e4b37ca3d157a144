#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ovra::platform::Event;
using ovra::platform::WaitResult;

TEST(Event, IsAutoResetAndSetsDoNotAccumulate)
{
    Event event;
    EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);  // starts unsignalled; 0 only polls
    event.Set();
    event.Set();
    EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
    EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);  // two sets, one signal
}

TEST(Event, ResetDropsAnUntakenSignal)
{
    Event event;
    event.Set();
    event.Reset();
    EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);
}

TEST(Event, WaitTimesOutWithoutASet)
{
    Event event;
    EXPECT_EQ(event.Wait(20), WaitResult::TimedOut);
}

TEST(Event, OneSetReleasesOneOfTwoWaiters)
{
    Event event;
    Event done;
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (event.Wait(ovra::platform::kWaitForever) == WaitResult::Signalled) {
            ++released;
            done.Set();
        }
    };
    std::thread a(waiter), b(waiter);
    event.Set();
    ASSERT_EQ(done.Wait(10000), WaitResult::Signalled);
    EXPECT_EQ(released.load(), 1);
    event.Set();  // let the second one go
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
}

TEST(Event, SetsInARowEachReleaseABlockedWaiter)
{
    // Two Sets that come before either blocked waiter has woken still release both; a third
    // finds nobody blocked and stays for the next wait.
    Event event;
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (event.Wait(10000) == WaitResult::Signalled)
            ++released;
    };
    std::thread a(waiter), b(waiter);
    while (event.Waiters() != 2)
        std::this_thread::yield();
    event.Set();
    event.Set();
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);
    event.Set();
    EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
}
