// Where the warp holds the ball in each frame of its 59-frame hold.
#pragma once

#include "play/play_state.h"

#include <gtest/gtest.h>

// Checks the ball and the warp timer after the warp frame that saw warp_timer
// t (1 to 59): up to 8 the ball stays where it fell in, at in_x, in_y; up to
// 40 it waits off the field at -10, -10; then it sits in the exit hole.
inline void expect_warped_ball(int32_t t, int32_t in_x, int32_t in_y, int32_t exit) {
    if (t <= 8) {
        EXPECT_EQ(play.ball_x, in_x);
        EXPECT_EQ(play.ball_y, in_y);
    } else if (t <= 40) {
        EXPECT_EQ(play.ball_x, -10);
        EXPECT_EQ(play.ball_y, -10);
    } else {
        EXPECT_EQ(play.ball_x, warp_hole_x[exit] + 5);
        EXPECT_EQ(play.ball_y, warp_hole_y[exit] + 5);
    }
    EXPECT_EQ(play.warp_timer, t < 59 ? t + 1 : 0);
}
