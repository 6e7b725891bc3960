// Warp holes: capture, hold and throw out the ball.
#pragma once

#include <cstdint>

// Every rally frame while the holes are on, before the ball is drawn.
void warp_step();
// The speed-bonus rule, right after warp_step while play is not frozen.
void warp_rest();
// The holes opening during the serve (t: the serve's state_timer).
void draw_warp_opening(int32_t t);
// The holes closing after a lost ball or a cleared stage (t: that sequence's
// state_timer).
void draw_warp_closing(int32_t t);

// How many times the holes have drawn from the frame's clock (the exit
// choice) since start-up: a recording keeps the clock of the frames where
// this moves, and of no other.
int32_t warp_clock_draws();
