/*
 * Checks the queue that hands out replies on later ticks, one at a time and oldest first. Tests
 * push a handler, a reply and a context, then call deliver with increasing times. The handlers
 * record each call in the namespace variables seen and clock_ms, which SetUp resets. A delivery
 * needs more than 1000 ms since the last check, which on 20 ms ticks means 1020.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ReplyQueue.h"

namespace {

struct Seen {
    std::uintptr_t context;
    int32_t length;
    int32_t at_ms;
};

std::vector<Seen> seen;
int32_t clock_ms = 0;
// Must be set before remember_and_queue_again runs, since that handler receives no queue of its
// own.
ReplyQueue* requeue_into = nullptr;

int remember(const char* reply, int32_t length, std::uintptr_t context)
{
    EXPECT_EQ(static_cast<int32_t>(std::strlen(reply)), length);
    seen.push_back({context, length, clock_ms});
    return 0;
}

int remember_and_queue_again(const char* reply, int32_t length, std::uintptr_t context)
{
    remember(reply, length, context);
    // Pushes while deliver is still running, so the queue must accept changes from inside a
    // handler. Adding 100 to the context tells the second reply from the first.
    requeue_into->push({remember, "again", context + 100});
    return 0;
}

class ReplyQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen.clear();
        clock_ms = 0;
    }

    // Application ticks from the current time until `end_ms`.
    void tick_until(int32_t end_ms)
    {
        // The end time is excluded, and the clock keeps its value, so a second call continues
        // where the first stopped.
        for (; clock_ms < end_ms; clock_ms += 20) {
            queue.deliver(clock_ms);
        }
    }

    ReplyQueue queue;
};

}  // namespace

TEST_F(ReplyQueueTest, TenRepliesOnePer1020MsOldestFirst)
{
    for (std::uintptr_t i = 0; i < 10; ++i) {
        queue.push({remember, "reply", i});
    }
    // The tenth reply is due at 10200, well inside this span.
    tick_until(12000);
    ASSERT_EQ(seen.size(), 10u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].context, i);
        EXPECT_EQ(seen[i].at_ms, 1020 * static_cast<int32_t>(i + 1));
        EXPECT_EQ(seen[i].length, 5);
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(ReplyQueueTest, CheckTimeIsRenewedOnAnEmptyQueue)
{
    tick_until(1040);  // the check at 1020 found nothing
    // An empty check also restarts the waiting time. The late reply therefore waits until 2040 and
    // does not go out on the next tick.
    EXPECT_EQ(queue.check_time_ms(), 1020);
    queue.push({remember, "late", 1});
    tick_until(2100);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].at_ms, 2040);
}

TEST_F(ReplyQueueTest, HandlerMayQueueWithoutBeingCalledAgainAtOnce)
{
    requeue_into = &queue;
    queue.push({remember_and_queue_again, "first", 1});
    // The last tick here is 1020, which calls the first handler. The reply it queued must still be
    // waiting afterwards.
    tick_until(1040);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(queue.size(), 1u);
    tick_until(2100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].context, 101u);
}

TEST_F(ReplyQueueTest, CounterWrapStillDelivers)
{
    const int32_t near_end = 2147483647 - 100;
    queue.push({remember, "x", 1});
    EXPECT_TRUE(queue.deliver(near_end));
    // The sum is formed in unsigned arithmetic, where wrapping is defined; adding to the signed
    // value would overflow. 2147483547 plus 1000 becomes -2147482749, yet the elapsed time must
    // still count as 1000.
    queue.push({remember, "y", 2});
    // 1000 ms later the signed counter has wrapped to the most negative values.
    const int32_t wrapped_1000_later = static_cast<int32_t>(static_cast<uint32_t>(near_end) + 1000u);
    const int32_t wrapped_1001_later = static_cast<int32_t>(static_cast<uint32_t>(near_end) + 1001u);
    EXPECT_FALSE(queue.deliver(wrapped_1000_later));
    EXPECT_TRUE(queue.deliver(wrapped_1001_later));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ReplyQueueTest, ApplicationQueueIsFedByQueueReply)
{
    // This queue is shared by the whole program, so it is emptied before and after to keep other
    // tests' replies apart.
    pending_replies().clear();
    queue_reply(remember, "global", 5);
    EXPECT_TRUE(seen.empty());
    deliver_pending_reply(1000);
    EXPECT_TRUE(seen.empty());  // exactly 1000 ms is not yet more than 1000
    deliver_pending_reply(1001);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].context, 5u);
    pending_replies().clear();
}
