// The frame loop: its variables, the state dispatch, start-up and the one
// way out of the program.
#pragma once

#include <cstdint>

enum : int32_t {
    STATE_TITLE = 0,
    STATE_STAGE_INTRO = 2,
    STATE_PLAY = 3,
    STATE_BOOT = 5,
    STATE_GAME_END = 6,
    STATE_HOWTO = 10,
};

constexpr int32_t SHOT_SLOTS = 5;
constexpr int32_t FRAME_MS = 25; // the wait after each frame; a frame lasts 26 ms or more

// Variables the frame loop owns for the whole run. Each state step reads
// state_timer as it stood when the step began and leaves in it the value for
// the next frame.
extern int32_t game_state;
extern int32_t state_timer;
extern int32_t state_var_a, state_var_b, state_var_c; // per-state work values
extern int32_t menu_cursor;
extern int32_t slide_offset; // px, instruction page split or reveal
extern int32_t stage_index;  // 1 to 9 during a game
extern int32_t lives;
extern int32_t play_phase;
extern int32_t sequence_progress;
extern int32_t fire_held, laser_charge, laser_armed;
extern int32_t shot_x[SHOT_SLOTS], shot_range[SHOT_SLOTS], shot_dist[SHOT_SLOTS];
extern uint32_t frame_start_tick; // ms, clock reading at the start of the frame's drawing

// Puts every frame loop variable back to its start-up value.
void reset_frame_loop_vars();

// Start-up: libraries, screen, mixer, the first pictures and sounds. Returns
// only when everything the first frame needs is there.
void startup();

// One pass of the frame loop without the wait: events, clock, clear, step,
// present.
void run_frame();

// Releases every media object and hands over to the menu program.
[[noreturn]] void exit_to_menu();
