// The block field: 10 columns by 17 rows of cells, each with a block, an item
// (hidden or released) and the y of that item.
#pragma once

#include <cstdint>

constexpr int32_t BLOCK_COLUMNS = 10;
constexpr int32_t BLOCK_ROWS = 17;
constexpr int32_t BLOCK_CELLS = 170;
constexpr int32_t CELL_WIDTH = 20;
constexpr int32_t CELL_HEIGHT = 7;
constexpr int32_t FIELD_LEFT = 20;
constexpr int32_t FIELD_TOP = 28;

enum : int32_t {
    BLOCK_EMPTY = 0,
    BLOCK_INDESTRUCTIBLE = 4,
};

// Item codes of items set free; a layout holds each as half its code.
enum : int32_t {
    ITEM_RESET = 2,
    ITEM_SHRINK = 6,
    ITEM_SPEED_UP = 10,
    ITEM_REVERSE = 14,
    ITEM_STEER = 22,
    ITEM_BARRIER = 26,
    ITEM_EXTRA_LIFE = 34,
    ITEM_LASER = 38,
};

extern int32_t cell_block[BLOCK_CELLS];  // 0 empty, 1 to 3 hits left, 4 indestructible
extern int32_t cell_item[BLOCK_CELLS];   // 0, a hidden code or a released code
extern int32_t cell_item_y[BLOCK_CELLS]; // px, top of the cell's released item

// Top y of a row of cells.
constexpr int32_t cell_row_y(int32_t row) {
    return FIELD_TOP + CELL_HEIGHT * row;
}
