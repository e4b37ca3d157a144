#include "platform/Event.h"

#include <chrono>

namespace ovra::platform {

void Event::Set()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A blocked waiter not yet released takes this Set; a second Set before it has woken
        // must release another waiter rather than fold into the first.
        if (waiters_ > released_)
            ++released_;
        else
            signalled_ = true;
    }
    cv_.notify_all();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

WaitResult Event::Wait(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (signalled_) {
        signalled_ = false;  // auto-reset: this waiter consumes the signal
        return WaitResult::Signalled;
    }
    if (milliseconds == 0)
        return WaitResult::TimedOut;

    ++waiters_;
    const auto woken = [this] { return released_ > 0 || signalled_; };
    bool signalled = true;
    if (milliseconds == kWaitForever)
        cv_.wait(lock, woken);
    else
        signalled = cv_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds),
                                   woken);
    --waiters_;
    if (!signalled)
        return WaitResult::TimedOut;
    if (released_ > 0)
        --released_;
    else
        signalled_ = false;
    return WaitResult::Signalled;
}

size_t Event::Waiters() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return waiters_;
}

}  // namespace ovra::platform
