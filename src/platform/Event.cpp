#include "platform/Event.h"

#include <chrono>

namespace ovra::platform {

void Event::Set()
{
    Set(1);
}

void Event::Set(size_t times)
{
    if (times == 0)
        return;
    bool releasing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Each Set goes to a blocked waiter not yet released, so Sets in a row before any of
        // them has woken release as many waiters rather than fold into one; a Set that finds
        // none left stays for the next wait.
        const size_t free = waiters_ - released_;
        const size_t release = times < free ? times : free;
        released_ += release;
        if (times > release)
            signalled_ = true;
        releasing = release > 0;
    }
    // Waiters released earlier were woken then; the signal left for a later wait wakes nobody.
    if (releasing)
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
