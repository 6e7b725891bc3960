// The shutter's closing pace.
#include "present/shutter.h"

#include <gtest/gtest.h>

#include <algorithm>

// The slat grows a row every second frame and stops once it is closed,
// however long the closing is asked to go on.
TEST(Shutter, GrowsARowEverySecondFrameUpToAClosedSlat) {
    int32_t height = 0, pace = 1;
    for (int32_t frame = 0; frame < 2 * SHUTTER_FULL_HEIGHT + 6; ++frame) {
        grow_shutter(height, pace);
        EXPECT_EQ(height, std::min((frame + 1) / 2, SHUTTER_FULL_HEIGHT)) << "frame " << frame;
    }
}
