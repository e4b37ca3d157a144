#pragma once
#include <cstdint>

namespace ovra::platform {

/// Suspends the calling thread for about `milliseconds`.
void SleepMs(uint32_t milliseconds);

}  // namespace ovra::platform
