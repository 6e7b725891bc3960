// The picture behind a stage's playing field.
#pragma once

#include <cstdint>

// Draws stage s's picture (1 to 9) over the playing field: a 242 x 240 piece
// of the backdrop in use, one of the three its group's backdrop file stacks
// 241 px apart. A stage outside 1 to 9 has no picture.
void draw_stage_picture(int32_t s);
