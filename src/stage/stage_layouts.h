// The nine stages' block and item layouts.
#pragma once

#include "shell/game_view.h"
#include "stage/block_field.h"

struct StageLayout {
    int32_t block_layout[BLOCK_CELLS]; // 0 to 4 per cell
    int32_t item_layout[BLOCK_CELLS];  // 0 or a hidden item code per cell
};

// Index 0 is stage 1.
extern StageLayout stage_layouts[STAGE_COUNT];

// Copies the constant layouts into stage_layouts; the first thing start-up does.
void put_stage_layouts_in_place();

// Copies stage s (1 to 9) into cell_block and cell_item.
void copy_stage_to_field(int32_t s);
