// The shutter of slats that closes over the screen before a stage and at the
// end of a game, with the emblem on it and narrow edges down its sides.
#pragma once

#include "present/sprites.h"

#include <cstdint>

constexpr int32_t SHUTTER_FULL_HEIGHT = 10; // rows of a closed slat

// Closing at half rate: the slat height grows by one row every second frame
// (pace counts 1, 2), up to a closed slat. The caller keeps both from frame to
// frame.
void grow_shutter(int32_t &slat_height, int32_t &pace);

// One column of shutter pieces down the whole screen, at x 60 * column. Each
// piece shows only its lowest h rows (0 to 10), at the top of its row.
void draw_shutter_column(const SpriteRect &piece, int32_t column, int32_t h);

// The shutter with every slat h rows high: a left piece, then middle pieces
// up to `columns` columns, the last one a right piece when right_end. Then
// the emblem over it at x emblem_x, its strips h rows high as well.
void draw_shutter(int32_t h, int32_t columns, bool right_end, int32_t emblem_x);

// The two narrow edges down the screen: the left one at x 0, the right one
// at right_x.
void draw_shutter_edges(int32_t right_x);
