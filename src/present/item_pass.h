// Released items: drawn, caught by the paddle, moved.
#pragma once

#include "present/sprites.h"

#include <cstdint>

// What a released item looks like.
struct ItemKind {
    int32_t code;      // released item code, ITEM_*
    SpriteRect sprite; // the falling capsule, 20 x 7
};

// The kind of a released code, or null when the code is not one of the eight.
const ItemKind *released_item_kind(int32_t code);

// The item pass: every released item is drawn, tested against the paddle's
// catch window, removed by the barrier or the bottom edge, and moved down.
void update_items();

// Takes away every released item that has left its cell's row (a warp
// capture, and the serve after a lost ball); items still resting at their
// row stay.
void remove_falling_items();
