// The reset before every serve from scratch.
#include "stage/stage_reset.h"

#include "play/play_state.h"
#include "stage/block_field.h"

void stage_reset() {
    play = PlayState{};
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        cell_item_y[i] = cell_row_y(i / BLOCK_COLUMNS);
        // Reset, shrink, speed-up and reverse items that were set free but
        // have not fallen yet are taken away; the other four stay to fall.
        const int32_t code = cell_item[i];
        if (code == ITEM_RESET || code == ITEM_SHRINK || code == ITEM_SPEED_UP ||
            code == ITEM_REVERSE)
            cell_item[i] = 0;
    }
}
