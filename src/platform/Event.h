#pragma once
// Auto-reset event: a Set releases exactly one wait (or the next one to come); sets do not
// accumulate. Waits measure time on the steady clock.

#include <condition_variable>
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
    /// Clears a signal nobody has taken yet.
    void Reset();
    /// Waits up to `milliseconds` (0 only polls, kWaitForever has no limit).
    WaitResult Wait(uint32_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

}  // namespace ovra::platform
