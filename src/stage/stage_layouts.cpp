// The nine stages' layouts. (The grids are still to be written in; until then
// every stage is empty.)
#include "stage/stage_layouts.h"

StageLayout stage_layouts[STAGE_COUNT];

void put_stage_layouts_in_place() {}

void copy_stage_to_field(int32_t s) {
    const StageLayout &layout = stage_layouts[s - 1];
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        cell_block[i] = layout.block_layout[i];
        cell_item[i] = layout.item_layout[i];
    }
}
