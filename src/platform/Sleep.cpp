/*
 * Suspends the calling thread for at least the given milliseconds, using sleep_for.
 */
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace ovra::platform {

void SleepMs(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace ovra::platform
