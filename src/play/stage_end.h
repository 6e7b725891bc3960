// The end of a ball and of a stage: the lost ball, the stage clear, lives and
// score.
#pragma once

#include <cstdint>

constexpr int32_t MAX_LIVES = 5;
constexpr int32_t STAGE_BONUS = 25000;

// Draws the bar of life slot 0 to 4, right to left from x 232.
void draw_life_bar(int32_t slot);

// Adds points to the score while it is below the cap, cutting the sum at the
// cap.
void add_score(int32_t points);

// The ball has dropped out: costs a life and starts the lost-ball count, or
// ends the game with the last life.
void ball_lost();

// One frame of the lost-ball count: the blinking bar, then a fresh serve.
void lost_step();

// One frame of the stage clear: banner, jingle, bonus, then the next intro;
// after the last stage, the end of the game.
void clear_step();
