// The paddle: its drive, glide and limits, and its picture.
#pragma once

#include <cstdint>

constexpr int32_t PADDLE_TOP = 230;   // px, top of the paddle picture
constexpr int32_t PADDLE_WIDE = 40;   // px, the normal paddle
constexpr int32_t PADDLE_NARROW = 15; // px, the paddle under the shrink item
constexpr int32_t PADDLE_RIGHT = 239; // px, the right end of the paddle never passes this
constexpr int32_t PADDLE_FAST = 7;    // a paddle_speed above this is fast for the ball

// One frame of paddle motion: accelerate while driven, glide after a release,
// then stop at the field's ends.
void paddle_move();

// Draws the paddle as it stands: the laser paddle, the shrink scene, or the
// wide or narrow paddle.
void paddle_draw();
