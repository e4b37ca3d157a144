// The request frames of every command, and the results the device's answers lead to.
#include <gtest/gtest.h>

#include "support/CommandCases.h"
#include "support/OpenDevice.h"

using namespace ovra::test;

namespace {

class CommandRequests : public OpenDevice {};

static_assert(OpenDevice::kCanChannel == kCaseCanChannel, "the table expects the fixture's CAN channel");

}  // namespace

TEST_F(CommandRequests, EveryCommandSendsItsFramesAndSucceedsOnTheDefaultAnswers)
{
    for (const CommandCase& c : CommandCases()) {
        fake.ClearRecords();
        EXPECT_EQ(c.call(device), 0) << c.name;
        // A reset is not answered, so its frame may still be on its way.
        ASSERT_TRUE(FakeDevice::WaitFor([&] { return Sent().size() >= c.frames.size(); })) << c.name;
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.frames.size()) << c.name;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].type, c.frames[i].type) << c.name << ", frame " << i;
            EXPECT_EQ(sent[i].payload, c.frames[i].payload) << c.name << ", frame " << i;
        }
    }
}

// Each type's status byte is read where the device puts it: a refusal there is seen.
TEST_F(CommandRequests, EveryCommandReportsARefusalOfItsLastExchange)
{
    for (const CommandCase& c : CommandCases()) {
        const uint8_t type = c.frames.back().type;
        fake.SetScript(type, Script::WithStatus(0x21));
        EXPECT_EQ(c.call(device), c.refusedResult) << c.name;
        fake.SetScript(type, Script::Default());
    }
}

// An answer that stops before its status byte cannot be read as success.
TEST_F(CommandRequests, AnAnswerCutBeforeItsStatusIsARefusal)
{
    for (const CommandCase& c : CommandCases()) {
        const uint8_t type = c.frames.back().type;
        const DefaultAnswer* answer = FindDefaultAnswer(type);
        ASSERT_NE(answer, nullptr) << c.name;
        fake.SetScript(type, Script::Short(answer->statusOffset));
        EXPECT_EQ(c.call(device), c.refusedResult) << c.name;
        fake.SetScript(type, Script::Default());
    }
}

TEST_F(CommandRequests, TheFirstCommandAfterOpenIsFrame8001)
{
    ASSERT_EQ(device.Fr_Configure_Node(1), 0);
    const auto datagrams = fake.Datagrams();
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_EQ(datagrams[0].bytes, (wire::Bytes{0xAA, 0x80, 0x01, 0x00, 0x01, 0x6B, 0x57, 0x58, 0x01, 0xC0, 0xC1}));
}

TEST(CommandRequestsUnopened, NothingIsHandedOverOnANeverOpenedObject)
{
    OvraCommLib device;
    for (const CommandCase& c : CommandCases())
        EXPECT_EQ(c.call(device), c.unopenedResult) << c.name;
}
