// The frame wait against a fake clock.
#include "platform/frame_wait.h"

#include <gtest/gtest.h>

namespace {
uint32_t fake_now = 0;
uint32_t readings = 0;
uint32_t tick_by_one() {
    ++readings;
    return fake_now++;
}

constexpr int64_t MS = 1000000; // ns
int64_t clock_ns = 0;
int32_t sleeps = 0;
int64_t clock_now() {
    return clock_ns;
}
void clock_sleep_until(int64_t deadline) {
    ++sleeps;
    clock_ns = deadline + 70000; // every wake-up a little late
}
} // namespace

TEST(FrameWait, ReturnsAtTheFirstReadingPastTheWait) {
    for (uint32_t start : {0u, 1000u, 0xfffffff0u}) { // also across the clock's wrap
        fake_now = start;
        wait_past(start, 25, tick_by_one);
        EXPECT_EQ(fake_now - start, 27u); // the reading at +26 returned, then +1
    }
}

TEST(FrameWait, NegativeReturnsAtOnce) {
    readings = 0;
    wait_past(0, -1, tick_by_one);
    EXPECT_EQ(readings, 0u);
}

// The sleeping wait ends at the very start of the tick 26 ms after the
// frame's start tick, whatever part of a tick has gone by, also across the
// 32-bit wrap of the tick count.
TEST(FrameWait, SleepsOnceToTheStartOfTheTickPastTheWait) {
    const int64_t wrap = int64_t{1} << 32; // ms
    struct Case {
        int64_t origin_ns;
        uint32_t start;
        int64_t now_ns;      // since origin
        int64_t deadline_ns; // since origin
    } cases[] = {
        {0, 100, 100 * MS + 300000, 126 * MS},           // at once after the start tick
        {5 * MS + 17, 100, 112 * MS + 999999, 126 * MS}, // halfway, at a tick's end
        {0, 100, 125 * MS, 126 * MS},                    // the last tick of the wait
        {-3 * MS, 0xfffffff0u, (wrap - 16) * MS + 5, (wrap + 10) * MS},
    };
    for (const Case &c : cases) {
        clock_ns = c.origin_ns + c.now_ns;
        sleeps = 0;
        sleep_past(c.start, 25, DeadlineClock{c.origin_ns, clock_now, clock_sleep_until});
        EXPECT_EQ(sleeps, 1) << c.now_ns;
        EXPECT_EQ(clock_ns - c.origin_ns, c.deadline_ns + 70000) << c.now_ns;
        EXPECT_EQ(ticks_at(clock_ns, c.origin_ns) - c.start, 26u) << c.now_ns;
    }
}

TEST(FrameWait, SleepsNotWhenTheWaitIsOverOrNegative) {
    const struct {
        int32_t ms;
        int64_t now_ns;
    } cases[] = {{25, 126 * MS}, {25, 140 * MS + 5}, {-1, 100 * MS}};
    for (const auto &c : cases) {
        clock_ns = c.now_ns;
        sleeps = 0;
        sleep_past(100, c.ms, DeadlineClock{0, clock_now, clock_sleep_until});
        EXPECT_EQ(sleeps, 0) << c.now_ns;
        EXPECT_EQ(clock_ns, c.now_ns);
    }
}
