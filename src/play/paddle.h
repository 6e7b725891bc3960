// The paddle: its drive, glide and limits, and its picture.
#pragma once

#include <cstdint>

constexpr int32_t PADDLE_TOP = 230;   // px, top of the paddle picture
constexpr int32_t PADDLE_WIDE = 40;   // px, the normal paddle
constexpr int32_t PADDLE_NARROW = 15; // px, the paddle under the shrink item
constexpr int32_t PADDLE_RIGHT = 239; // px, the right end of the paddle never passes this
constexpr int32_t PADDLE_FAST = 7;    // a paddle_speed above this is fast for the ball
// px, how far the narrow paddle's left edge stands right of the wide one's
// around the same centre
constexpr int32_t SHRINK_SHIFT = 12;

// The paddle's motion: where it stands, how wide it is, its speed (-1 at
// rest), the direction driving it and the one it glides in once let go.
struct PaddleMotion {
    int32_t x = 0, width = PADDLE_WIDE, speed = -1, dir = 0, glide_dir = 0;
};

// One frame of the paddle's motion: the drive's 2, 4, 8, 11 pixels, the glide
// of 2 less each frame with its one pixel back, the field's ends. The game's
// paddle moves by it, and the desktop's mouse looks ahead with it.
void paddle_motion_step(PaddleMotion &paddle);

// One frame of paddle motion: accelerate while driven, glide after a release,
// then stop at the field's ends.
void paddle_move();

// Draws the paddle as it stands: the laser paddle, the shrink scene, or the
// wide or narrow paddle.
void paddle_draw();
