// The shutter's closing pace and its pictures.
#include "present/shutter.h"

#include "present/sheet_rects.h"
#include "shell/loop_state.h"

constexpr int32_t SLAT_PITCH = 10;      // px from one row of pieces to the next
constexpr int32_t PIECE_PITCH = 60;     // px from one column to the next
constexpr int32_t EMBLEM_SCREEN_Y = 60; // px, the first strip's top; the strips touch

void grow_shutter() {
    if (loop.state_var_b == 2) {
        if (loop.state_var_a < SHUTTER_FULL_HEIGHT)
            loop.state_var_a += 1;
        loop.state_var_b = 1;
    } else {
        loop.state_var_b += 1;
    }
}

// The lowest h rows of a sheet rectangle: the shutter grows from the top of
// each row downwards by showing more and more of each piece's bottom.
static SpriteRect bottom_rows(const SpriteRect &r, int32_t h) {
    return {r.x, r.y + r.h - h, r.w, h};
}

void draw_shutter_column(const SpriteRect &piece, int32_t column, int32_t h) {
    for (int32_t y = 0; y < SCREEN_HEIGHT; y += SLAT_PITCH)
        draw_sprite(bottom_rows(piece, h), PIECE_PITCH * column, y);
}

void draw_shutter(int32_t h, int32_t columns, bool right_end, int32_t emblem_x) {
    for (int32_t column = 0; column < columns; ++column) {
        const bool last = column == columns - 1;
        const SpriteRect &piece = column == 0         ? SHUTTER_LEFT
                                  : last && right_end ? SHUTTER_RIGHT
                                                      : SHUTTER_MIDDLE;
        draw_shutter_column(piece, column, h);
    }
    for (int32_t k = 0; k < EMBLEM_STRIPS; ++k)
        draw_sprite(bottom_rows(EMBLEM_STRIP[k], h), emblem_x, EMBLEM_SCREEN_Y + SLAT_PITCH * k);
}

void draw_shutter_edges(int32_t right_x) {
    for (int32_t y = 0; y < SCREEN_HEIGHT; y += SLAT_PITCH) {
        draw_sprite(SHUTTER_EDGE_LEFT, 0, y);
        draw_sprite(SHUTTER_EDGE_RIGHT, right_x, y);
    }
}
