/*
 * Estimates the frame count for a target size by fitting a line through the sizes of the 64- and
 * 128-frame documents.
 */
#include "support/BenchFiles.h"

#include <algorithm>

namespace ovra::bench {

int FramesForSize(size_t bytes, std::string (*document)(int frames))
{
    constexpr int kSmall = 64;
    constexpr int kLarge = 128;
    const size_t small = document(kSmall).size();
    const size_t perFrame = (document(kLarge).size() - small) / (kLarge - kSmall);
    const size_t fixed = small - perFrame * kSmall;
    // Targets at or below one frame's worth still get one frame.
    if (bytes <= fixed + perFrame) {
        return 1;
    }
    return static_cast<int>(std::min<size_t>((bytes - fixed) / perFrame, 1u << 30));
}

}  // namespace ovra::bench
