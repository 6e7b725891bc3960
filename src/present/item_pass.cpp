// The item pass: released items fall in their column and the paddle catches
// them.
#include "present/item_pass.h"

#include "play/items.h"
#include "play/play_state.h"
#include "present/sheet_rects.h"
#include "stage/block_field.h"

namespace {

constexpr ItemKind ITEM_KINDS[] = {
    {ITEM_RESET, ITEM_SPRITE_RESET},           {ITEM_SHRINK, ITEM_SPRITE_SHRINK},
    {ITEM_SPEED_UP, ITEM_SPRITE_SPEED_UP},     {ITEM_REVERSE, ITEM_SPRITE_REVERSE},
    {ITEM_STEER, ITEM_SPRITE_STEER},           {ITEM_BARRIER, ITEM_SPRITE_BARRIER},
    {ITEM_EXTRA_LIFE, ITEM_SPRITE_EXTRA_LIFE}, {ITEM_LASER, ITEM_SPRITE_LASER},
};

constexpr int32_t CATCH_TOP = 224;    // px: highest item top the paddle catches
constexpr int32_t CATCH_BOTTOM = 233; // px: lowest item top the paddle catches
constexpr int32_t BARRIER_LINE = 175; // px: the barrier takes items whose top reaches it
constexpr int32_t ITEM_GONE_Y = 200;  // px: where a removed item's y is parked

// Is the item with its left edge at x and top at y over the paddle? An item
// whose column ends exactly where the paddle begins still counts, and so does
// one that begins exactly where the paddle ends.
bool paddle_catches(int32_t x, int32_t y) {
    return play.paddle_x <= x + CELL_WIDTH && x <= play.paddle_x + play.paddle_width &&
           CATCH_TOP <= y && y <= CATCH_BOTTOM;
}

void remove_item(int32_t i) {
    cell_item[i] = 0;
    cell_item_y[i] = ITEM_GONE_Y;
}

} // namespace

const ItemKind *released_item_kind(int32_t code) {
    for (const ItemKind &kind : ITEM_KINDS)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

void update_items() {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const ItemKind *kind = released_item_kind(cell_item[i]);
        if (!kind)
            continue;
        const int32_t x = FIELD_LEFT + CELL_WIDTH * (i % BLOCK_COLUMNS);
        const int32_t y = cell_item_y[i];
        draw_sprite(kind->sprite, x, y);
        if (paddle_catches(x, y)) {
            catch_item(kind->code);
            cell_item[i] = 0;
        }
        if (play.active_item == ITEM_BARRIER && y >= BARRIER_LINE) {
            remove_item(i);
        } else if (y >= SCREEN_HEIGHT) {
            remove_item(i);
            continue;
        }
        // Items hang still while play is frozen and once the field is clear.
        if (play.play_frozen == 0 && play.blocks_left != 0)
            cell_item_y[i] = y + item_fall_speed;
    }
}

void remove_falling_items() {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        if (cell_item_y[i] != cell_row_y(i / BLOCK_COLUMNS))
            remove_item(i);
}
