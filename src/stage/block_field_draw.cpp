// Drawing the blocks of the block field.
#include "stage/block_field_draw.h"

#include "present/sheet_rects.h"
#include "stage/block_field.h"

// Each index gives back its cell, 57 being column 7, row 5 at 160, 63; the 1 to 4 test keeps v - 1
// within 0 to 3.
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
