#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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

TEST(Event, ABatchOfSetsReleasesUpToThatManyWaitersAndKeepsOneSignalForTheRest)
{
    const struct {
        size_t blocked;
        size_t times;
        size_t released;
        bool leftover;  // a signal stays for the next wait
    } cases[] = {
        {3, 2, 2, false}, {3, 3, 3, false}, {2, 5, 2, true}, {0, 3, 0, true}, {2, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocked << " blocked, Set(" << c.times << ")");
        Event event;
        std::atomic<size_t> released{0};
        std::vector<std::thread> waiters;
        for (size_t i = 0; i < c.blocked; ++i)
            waiters.emplace_back([&] {
                if (event.Wait(ovra::platform::kWaitForever) == WaitResult::Signalled)
                    ++released;
            });
        while (event.Waiters() != c.blocked)
            std::this_thread::yield();
        event.Set(c.times);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (released.load() < c.released && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(released.load(), c.released);
        // The waiters left are let go one Set each; a batch that released too many shows up as
        // a signal left over below.
        for (size_t i = c.released; i < c.blocked; ++i)
            event.Set();
        for (std::thread& waiter : waiters)
            waiter.join();
        EXPECT_EQ(released.load(), c.blocked);
        EXPECT_EQ(event.Wait(0) == WaitResult::Signalled, c.leftover);
        EXPECT_EQ(event.Wait(0), WaitResult::TimedOut) << "sets do not accumulate";
    }
}
