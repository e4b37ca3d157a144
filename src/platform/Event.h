#pragma once
// Auto-reset event: a Set releases exactly one wait (or the next one to come); sets do not
// accumulate. A Set that finds threads blocked in Wait releases one of them at once, so each of
// several Sets in a row releases its own waiter. Waits measure time on the steady clock.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace ovra::platform {

/// Wait time meaning "no time limit".
constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

enum class WaitResult { Signalled, TimedOut, Failed };

class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Signals the event; one waiter (present or future) takes the signal and resets it.
    void Set();
    /// The same as `times` Sets in a row, with one wake-up: releases up to `times` blocked
    /// waiters, and leaves the signal for the next wait when fewer were blocked.
    void Set(size_t times);
    /// Clears a signal nobody has taken yet.
    void Reset();
    /// Waits up to `milliseconds` (0 only polls, kWaitForever has no limit).
    WaitResult Wait(uint32_t milliseconds);
    /// Threads blocked in Wait right now.
    size_t Waiters() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
    size_t waiters_ = 0;   // threads blocked in Wait
    size_t released_ = 0;  // Sets handed to blocked waiters and not yet taken by one
};

}  // namespace ovra::platform
