// The node stop waits longer for its answer than the other node commands.
#include <gtest/gtest.h>

#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

class FrNodeCommandsSlow : public OpenDevice {};

constexpr uint32_t kAnswerAfterMs = 1800;  // beyond the usual 1000 ms, well within 3000 ms

}  // namespace

TEST_F(FrNodeCommandsSlow, StopTakesAnAnswerThatOtherNodeCommandsGiveUpOn)
{
    fake.SetScript(0x6E, Script::Late(kAnswerAfterMs));
    EXPECT_EQ(device.Fr_Stop(1), 0);

    fake.SetScript(0x6B, Script::Late(kAnswerAfterMs));
    EXPECT_EQ(device.Fr_Configure_Node(1), 2);
}
