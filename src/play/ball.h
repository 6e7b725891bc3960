// The ball: walls, blocks, the idle rule, its move and the paddle bounce.
#pragma once

#include <cstdint>

constexpr int32_t BALL_LEFT_WALL = 1;     // px, ball_x after a bounce off the left wall
constexpr int32_t BALL_RIGHT_WALL = 229;  // px, ball_x after a bounce off the right wall
constexpr int32_t BALL_CEILING = 11;      // px, ball_y after a bounce off the top
constexpr int32_t BALL_LOST_Y = 233;      // px, a ball whose top reaches this is lost
constexpr int32_t BALL_ON_PADDLE_Y = 224; // px, ball_y while it rests on the paddle
constexpr int32_t IDLE_LIMIT = 1000;      // frames without damage before steel blocks vanish

constexpr int32_t BALL_HIT_POINTS = 30;
constexpr int32_t SHOT_HIT_POINTS = 12;

// One test against the walls, on where the last move left the ball. A ball
// that has dropped to the bottom is lost here.
void wall_check();

// The laser shots and the ball against the blocks: the first block met, in
// cell order, turns the ball and takes a hit.
void block_pass();

// Counts frames without a damaging hit; after IDLE_LIMIT the steel blocks go.
void idle_rule();

// Moves the ball one step: both ways in the rally, only up or down in the
// serve, not at all while it is lost.
void ball_move();

// Turns a ball that meets the paddle, with the fast-paddle angle changes.
void paddle_bounce();
