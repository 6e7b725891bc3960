// The frame wait against a fake clock.
#include "platform/frame_wait.h"

#include <gtest/gtest.h>

namespace {
uint32_t fake_now = 0;
uint32_t slept = 0;
uint32_t readings = 0;
uint32_t tick_by_one() {
    ++readings;
    return fake_now++;
}
void fake_sleep(uint32_t ms) {
    slept += ms;
    fake_now += ms;
}
} // namespace

TEST(FrameWait, ReturnsAtTheFirstReadingPastTheWait) {
    for (uint32_t start : {0u, 1000u, 0xfffffff0u}) { // also across the clock's wrap
        fake_now = start;
        wait_past(start, 25, WaitClock{tick_by_one, nullptr, 0, nullptr});
        EXPECT_EQ(fake_now - start, 27u); // the reading at +26 returned, then +1
    }
}

TEST(FrameWait, NegativeReturnsAtOnce) {
    readings = 0;
    wait_past(0, -1, WaitClock{tick_by_one, nullptr, 0, nullptr});
    EXPECT_EQ(readings, 0u);
}

TEST(FrameWait, SleepsMostOfTheWaitAndSpinsTheEnd) {
    fake_now = 100;
    slept = 0;
    readings = 0;
    wait_past(100, 25, WaitClock{tick_by_one, fake_sleep, 2, nullptr});
    EXPECT_GE(fake_now - 100, 27u);
    EXPECT_LE(fake_now - 100, 28u);
    EXPECT_GE(slept, 22u);
    EXPECT_LT(readings, 8u);
}
