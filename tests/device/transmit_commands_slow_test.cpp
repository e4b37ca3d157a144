// The replay waits only half as long for its answer as the other commands.
#include <gtest/gtest.h>

#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

class TransmitSlow : public OpenDevice {};

constexpr uint32_t kAnswerAfterMs = 900;  // well beyond the replay's 500 ms, within the usual 1000 ms

}  // namespace

TEST_F(TransmitSlow, ReplayGivesUpOnAnAnswerAfter500Ms)
{
    fake.SetScript(0x70, Script::Late(kAnswerAfterMs));
    EXPECT_EQ(device.Fr_ReplaySend(1, 2, "x", 1), 2);
}
