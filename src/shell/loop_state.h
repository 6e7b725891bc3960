// The game's state as the frame loop keeps it for the whole run: data only,
// for the many files that read or set it. The states it dispatches on are in
// shell/game_view.h.
#pragma once

#include "shell/game_view.h"

#include <cstdint>

constexpr int32_t SHOT_SLOTS = 5;

// The state the game is in and what a game carries from stage to stage: the
// state's timer and work values, the title's cursor, the stage, the lives,
// the laser's charge and its shots, the frame's clock reading. Start-up puts
// the start-up values in place by assigning a fresh GameState. Each state
// step reads state_timer as it stood when the step began and leaves in it
// the value for the next frame.
struct GameState {
    int32_t game_state = STATE_BOOT;
    int32_t state_timer = 0;
    int32_t state_var_a = 0, state_var_b = 0, state_var_c = 0; // per-state work values
    int32_t menu_cursor = 0;
    int32_t slide_offset = 0; // px, instruction page split or reveal
    int32_t stage_index = 0;  // 1 to 9 during a game
    int32_t lives = 2;
    int32_t play_phase = 0;
    int32_t sequence_progress = 0;
    int32_t fire_held = 0, laser_charge = 0, laser_armed = 0;
    int32_t shot_x[SHOT_SLOTS] = {}, shot_range[SHOT_SLOTS] = {}, shot_dist[SHOT_SLOTS] = {};
    uint32_t frame_start_tick = 0; // ms, clock reading at the start of the frame's drawing
};

extern GameState loop;
