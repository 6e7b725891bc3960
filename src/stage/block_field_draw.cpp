// Drawing the blocks of the block field.
#include "stage/block_field_draw.h"

#include "present/sprites.h"
#include "stage/block_field.h"

// Block pictures by cell_block value 1 to 4: one, two and three hits left,
// and the indestructible block. Each fills its cell exactly.
static constexpr SpriteRect BLOCK_PICTURES[4] = {
    {8, 0, 20, 7},
    {29, 0, 20, 7},
    {50, 0, 20, 7},
    {71, 0, 20, 7},
};

void draw_block_field() {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t v = cell_block[i];
        if (v < 1 || v > 4)
            continue;
        const int32_t column = i % BLOCK_COLUMNS;
        const int32_t row = i / BLOCK_COLUMNS;
        draw_sprite(BLOCK_PICTURES[v - 1], FIELD_LEFT + CELL_WIDTH * column, cell_row_y(row));
    }
}
