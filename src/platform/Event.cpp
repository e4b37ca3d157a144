#include "platform/Event.h"

#include <chrono>

namespace ovra::platform {

void Event::Set()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

WaitResult Event::Wait(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto signalled = [this] { return signalled_; };
    if (milliseconds == kWaitForever) {
        cv_.wait(lock, signalled);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        if (!cv_.wait_until(lock, deadline, signalled))
            return WaitResult::TimedOut;
    }
    signalled_ = false;  // auto-reset: this waiter consumes the signal
    return WaitResult::Signalled;
}

}  // namespace ovra::platform
