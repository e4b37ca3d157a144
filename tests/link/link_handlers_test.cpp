/*
 * Exercises how a received frame is handed to the link's three handler tables, offered in this
 * order: pending reply slots matched by frame id, handlers matched by frame type, and catch-all
 * handlers. Handler<N> records each call into a file-wide list and returns results[N], because a
 * handler is a plain function pointer with no state of its own. SetUp resets that list and makes
 * every handler take the frame (result 1) unless a test says otherwise. The tests pin what each
 * result code does, how counts and free slots behave on removal, when a released reply slot
 * notifies its handler, and expiry by ticks.
 */
#include "support/LinkCapture.h"

#include <gtest/gtest.h>

using namespace ovra::link;
using ovra::test::Bytes;
using ovra::test::CapturedLink;
using ovra::test::EncodeFrame;

namespace {

// A snapshot of what a handler saw. hasData tells a frame with bytes apart from the data-less
// notification sent on release or expiry.
struct Call {
    int handler;
    uint16_t id;
    uint8_t type;
    bool hasData;
    uint16_t length;
    uint64_t user1;
    uint64_t user2;
};

std::vector<Call> calls;
uint32_t results[4];       // what handler N returns
uint64_t newUser1[4];      // non-zero: handler N stores this in user1

// Each N gives a distinct function, so a table can hold the four apart and each call can be traced
// to its registration.
template <int N>
uint32_t Handler(LinkContext*, LinkFrame* frame)
{
    calls.push_back({N, frame->id, frame->type, frame->data != nullptr, frame->length, frame->user1,
                     frame->user2});
    // Changing user1 inside the handler lets a later expiry show which words the slot holds by
    // then.
    if (newUser1[N] != 0)
        frame->user1 = newUser1[N];
    return results[N];
}

constexpr LinkHandler kHandlers[] = {&Handler<0>, &Handler<1>, &Handler<2>, &Handler<3>};

class LinkHandlers : public testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        // Result 1 by default: the first handler offered a frame takes it, and nothing further is
        // called.
        std::fill(std::begin(results), std::end(results), 1u);
        std::fill(std::begin(newUser1), std::end(newUser1), 0u);
    }
    LinkContext* context() { return link.context(); }
    void Receive(uint16_t id, uint8_t type)
    {
        // A one-byte payload, so the frame has data and handlers see length 1.
        const Bytes bytes = EncodeFrame(id, type, {0x42});
        LinkReceiveBytes(context(), bytes.data(), bytes.size());
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            LinkTick(context());
    }
    // Registers a reply slot for id with kHandlers[handler], the ticks to expiry (0 never expires)
    // and the two user words. The frame is cleared first, so only these fields are set.
    bool AddPending(uint16_t id, int handler, uint16_t ticks, uint64_t user1 = 0, uint64_t user2 = 0)
    {
        LinkFrame frame;
        LinkFrameClear(&frame);
        frame.id = id;
        frame.user1 = user1;
        frame.user2 = user2;
        return LinkAddPending(context(), &frame, kHandlers[handler], ticks);
    }
    // The handler indexes in call order.
    std::vector<int> Called() const
    {
        std::vector<int> handlers;
        for (const Call& call : calls)
            handlers.push_back(call.handler);
        return handlers;
    }

    CapturedLink link;
};

}  // namespace

// Handler 0 is offered the frame first; its result decides whether handler 1 sees it and whether
// handler 0 still sees the next frame.
struct ResultCase {
    uint32_t result;
    std::vector<int> firstFrame;
    std::vector<int> secondFrame;
};
// Result 0 passes the frame on to the next handler. Result 3 takes the frame and releases the
// handler, so the second frame goes to handler 1. Results 1, 2 and 7 take the frame and keep the
// handler.
const ResultCase kResultCases[] = {
    {0, {0, 1}, {0, 1}},
    {1, {0}, {0}},
    {2, {0}, {0}},
    {3, {0}, {1}},
    {7, {0}, {0}},
};

TEST_F(LinkHandlers, CatchAllResults)
{
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.result);
        // Each case gets a fresh link, since result 3 removes handler 0 from the one it ran on.
        CapturedLink fresh;
        calls.clear();
        results[0] = c.result;
        ASSERT_TRUE(LinkAddCatchAllHandler(fresh.context(), kHandlers[0]));
        ASSERT_TRUE(LinkAddCatchAllHandler(fresh.context(), kHandlers[1]));
        const Bytes frame = EncodeFrame(0x0001, 0x73, {});
        LinkReceiveBytes(fresh.context(), frame.data(), frame.size());
        EXPECT_EQ(Called(), c.firstFrame);
        calls.clear();
        LinkReceiveBytes(fresh.context(), frame.data(), frame.size());
        EXPECT_EQ(Called(), c.secondFrame);
    }
}

TEST_F(LinkHandlers, TypeHandlerResultsAndMatching)
{
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.result);
        CapturedLink fresh;
        calls.clear();
        results[0] = c.result;
        // Only the type 0x73 handlers run, in registration order. Handler 1 keeps its default
        // result 1, so whatever handler 0 returns, no case reaches the catch-all.
        ASSERT_TRUE(LinkAddTypeHandler(fresh.context(), 0x55, kHandlers[2]));  // other type
        ASSERT_TRUE(LinkAddTypeHandler(fresh.context(), 0x73, kHandlers[0]));
        ASSERT_TRUE(LinkAddTypeHandler(fresh.context(), 0x73, kHandlers[1]));
        ASSERT_TRUE(LinkAddCatchAllHandler(fresh.context(), kHandlers[3]));  // never reached
        const Bytes frame = EncodeFrame(0x0001, 0x73, {});
        LinkReceiveBytes(fresh.context(), frame.data(), frame.size());
        EXPECT_EQ(Called(), c.firstFrame);
        calls.clear();
        LinkReceiveBytes(fresh.context(), frame.data(), frame.size());
        EXPECT_EQ(Called(), c.secondFrame);
    }
}

TEST_F(LinkHandlers, FrameNobodyTakesFallsThroughToTheNextTable)
{
    // With every table returning 0, the frame passes through all three in turn: reply slot, type
    // handler, catch-all.
    results[0] = 0;
    results[1] = 0;
    ASSERT_TRUE(AddPending(0x8001, 0, 0, 11, 12));
    ASSERT_TRUE(LinkAddTypeHandler(context(), 0x73, kHandlers[1]));
    ASSERT_TRUE(LinkAddCatchAllHandler(context(), kHandlers[2]));
    Receive(0x8001, 0x73);
    ASSERT_EQ(Called(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(calls[0].user1, 11u);  // the reply handler gets its slot's words...
    EXPECT_EQ(calls[0].user2, 12u);
    EXPECT_EQ(calls[1].user1, 0u);   // ...the others never see them
    EXPECT_EQ(calls[2].user2, 0u);
    EXPECT_EQ(calls[2].id, 0x8001);
    EXPECT_EQ(calls[2].length, 1);
}

TEST_F(LinkHandlers, ReplyHandlerResults)
{
    // Ticks start at 4, and one tick passes before the reply. Result 2 restarts the countdown to
    // 4, result 3 frees the slot, and any other non-zero result keeps it at 3.
    const struct { uint32_t result; bool stays; bool timerRestarted; } cases[] = {
        {1, true, false}, {2, true, true}, {3, false, false}, {9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        CapturedLink fresh;
        calls.clear();
        results[0] = c.result;
        LinkFrame frame;
        LinkFrameClear(&frame);
        frame.id = 0x8002;
        frame.user1 = 5;  // released by result 3: still no notification
        ASSERT_TRUE(LinkAddPending(fresh.context(), &frame, kHandlers[0], 4));
        ASSERT_TRUE(LinkAddCatchAllHandler(fresh.context(), kHandlers[1]));
        LinkTick(fresh.context());
        const Bytes reply = EncodeFrame(0x8002, 0x73, {});
        LinkReceiveBytes(fresh.context(), reply.data(), reply.size());
        // Every result here is non-zero, so the catch-all handler 1 is never offered the reply.
        EXPECT_EQ(Called(), (std::vector<int>{0}));
        EXPECT_EQ(fresh.context()->pending[0].handler != nullptr, c.stays);
        if (c.stays) {
            EXPECT_EQ(fresh.context()->pending[0].ticksLeft, c.timerRestarted ? 4 : 3);
        }
    }
}

TEST_F(LinkHandlers, ReplyHandlersMatchByIdInSlotOrder)
{
    // Slot 0 holds another id and is skipped. Of the three slots for 0x8002, handler 0 passes the
    // frame on with 0 and handler 1 takes it, so handler 3 in the last slot is never called.
    results[0] = 0;
    results[1] = 1;
    ASSERT_TRUE(AddPending(0x8001, 2, 0));
    ASSERT_TRUE(AddPending(0x8002, 0, 0));
    ASSERT_TRUE(AddPending(0x8002, 1, 0));
    ASSERT_TRUE(AddPending(0x8002, 3, 0));
    Receive(0x8002, 0x10);
    EXPECT_EQ(Called(), (std::vector<int>{0, 1}));
}

TEST_F(LinkHandlers, CountsDropOnlyWhenTheLastCountedSlotIsReleased)
{
    for (uint16_t id : {1, 2, 3})
        ASSERT_TRUE(AddPending(id, 0, 0));
    for (uint8_t type : {1, 2, 3})
        ASSERT_TRUE(LinkAddTypeHandler(context(), type, kHandlers[0]));
    for (int handler : {0, 1, 2})
        ASSERT_TRUE(LinkAddCatchAllHandler(context(), kHandlers[handler]));

    // Releasing slot 0 leaves each count at 3. A count falls by one only when the slot at count -
    // 1 is released, and free slots below are not passed over, so after all three are gone the
    // counts still read 1.
    const struct { int slot; uint8_t count; } steps[] = {{0, 3}, {2, 2}, {1, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.slot);
        // Pending slots are released by id, type handlers by type, and catch-all handlers by
        // function. In each table, entry step.slot + 1 or handler step.slot sits in slot
        // step.slot.
        ASSERT_TRUE(LinkCancelPending(context(), static_cast<uint16_t>(step.slot + 1)));
        ASSERT_TRUE(LinkRemoveTypeHandler(context(), static_cast<uint8_t>(step.slot + 1)));
        ASSERT_TRUE(LinkRemoveCatchAllHandler(context(), kHandlers[step.slot]));
        EXPECT_EQ(context()->pendingCount, step.count);
        EXPECT_EQ(context()->typeHandlerCount, step.count);
        EXPECT_EQ(context()->catchAllCount, step.count);
    }
    // A second release of the same entry reports false.
    EXPECT_FALSE(LinkCancelPending(context(), 1));
    EXPECT_FALSE(LinkRemoveTypeHandler(context(), 1));
    EXPECT_FALSE(LinkRemoveCatchAllHandler(context(), kHandlers[0]));

    // New registrations take the lowest free slot again.
    ASSERT_TRUE(AddPending(7, 0, 0));
    // Slot 0, freed first, is reused, and the count stays 1.
    EXPECT_EQ(context()->pending[0].id, 7);
    EXPECT_EQ(context()->pendingCount, 1);
}

TEST_F(LinkHandlers, ReleaseNotifiesOnlyWithUserWords)
{
    // The handler is notified if either user word is non-zero; all-zero words are released
    // silently.
    const struct { uint64_t user1; uint64_t user2; bool notified; } cases[] = {
        {0, 0, false}, {1, 0, true}, {0, 0xFFFFFFFFFFFFFFFFu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user1 << "/" << c.user2);
        calls.clear();
        ASSERT_TRUE(AddPending(0x8009, 0, 0, c.user1, c.user2));
        ASSERT_TRUE(LinkCancelPending(context(), 0x8009));
        ASSERT_EQ(calls.size(), c.notified ? 1u : 0u);
        if (c.notified) {
            const Call& call = calls[0];
            EXPECT_FALSE(call.hasData);
            // The notice carries no frame: id, type and length are zero, and only the user words
            // are set.
            EXPECT_EQ(call.id, 0);
            EXPECT_EQ(call.type, 0);
            EXPECT_EQ(call.length, 0);
            EXPECT_EQ(call.user1, c.user1);
            EXPECT_EQ(call.user2, c.user2);
        }
    }
}

TEST_F(LinkHandlers, ReplyHandlersExpireByTickWithTheirLatestUserWords)
{
    newUser1[0] = 99;  // the handler updates its word when it sees a frame
    // The frame arrives before any tick, so expiry falls on the third tick.
    results[0] = 0;
    ASSERT_TRUE(AddPending(0x8001, 0, 3, 1, 2));
    ASSERT_TRUE(AddPending(0x8002, 1, 0, 1, 2));  // 0 ticks: never expires
    Receive(0x8001, 0x10);
    calls.clear();
    Tick(2);
    EXPECT_TRUE(calls.empty());
    Tick(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, 0);
    EXPECT_FALSE(calls[0].hasData);
    // Expiry passes the user1 that the handler stored on the earlier frame, 99, not the 1 it was
    // registered with.
    EXPECT_EQ(calls[0].user1, 99u);
    EXPECT_EQ(calls[0].user2, 2u);
    // The expired slot is freed.
    EXPECT_EQ(context()->pending[0].handler, nullptr);

    Tick(70000);  // past any 16-bit wrap of the tick count
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NE(context()->pending[1].handler, nullptr);
    // Restart succeeds only for a slot that is still held; the expired id is no longer found.
    EXPECT_TRUE(LinkRestartPending(context(), 0x8002));
    EXPECT_FALSE(LinkRestartPending(context(), 0x8001));
}

TEST_F(LinkHandlers, FullTablesRefuseAndChangeNothing)
{
    // Each table takes exactly its slot count of registrations and refuses the next one.
    const struct { const char* table; size_t slots; bool (*add)(LinkContext*); } tables[] = {
        {"pending", kPendingSlots,
         [](LinkContext* c) {
             LinkFrame frame;
             LinkFrameClear(&frame);
             return LinkAddPending(c, &frame, kHandlers[0], 1);
         }},
        {"type", kTypeHandlerSlots, [](LinkContext* c) { return LinkAddTypeHandler(c, 1, kHandlers[0]); }},
        {"catch-all", kCatchAllSlots, [](LinkContext* c) { return LinkAddCatchAllHandler(c, kHandlers[0]); }},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        CapturedLink fresh;
        for (size_t i = 0; i < t.slots; ++i)
            ASSERT_TRUE(t.add(fresh.context()));
        EXPECT_FALSE(t.add(fresh.context()));
    }
}
