// Start values of everything the game keeps between frames.
#include "support/game_fixture.h"

#include "play/play_state.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "shell/rules.h"
#include "stage/block_field.h"
#include "stage/stage_layouts.h"

// Puts the globals shared by the play, shell and stage code back to known values, built-in stage
// layouts and newest rules included, so that a test need not depend on what ran before it.
void reset_all_game_state() {
    loop = GameState{};
    play = PlayState{};
    score = 0;
    for (int32_t i = 0; i < WARP_SLOTS; ++i)
        warp_hole_x[i] = warp_hole_y[i] = 0;
    warp_holes_on = 0;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        cell_block[i] = cell_item[i] = cell_item_y[i] = 0;
    volume = START_VOLUME;
    put_stage_layouts_in_place(); // as start-up does
    rules_version = RULES_NEWEST;
}
