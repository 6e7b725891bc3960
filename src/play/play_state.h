// The play state: ball, paddle, the item in force, warp capture, score.
#pragma once

#include "shell/loop_state.h"

#include <cstdint>

enum : int32_t {
    PHASE_SERVE = 0,
    PHASE_LOST = 1,
    PHASE_RALLY = 2,
};

constexpr int32_t WARP_SLOTS = 5;

// The play state's variables, everything a single ball's life starts from:
// the ball, the paddle, the item in force and its scenes, warp capture.
// stage_reset puts these back by assigning a fresh PlayState, so the start
// values live here.
struct PlayState {
    int32_t ball_x = 116; // px, top-left
    int32_t ball_y = 150;
    int32_t ball_dx = 1; // direction multipliers: -2, -1, 1 or 2
    int32_t ball_dy = 1;
    int32_t ball_speed = 3; // px per move, with speed_bonus added
    int32_t ball_size = 7;  // px, edge of the square ball
    int32_t speed_bonus = 0;
    int32_t next_ball_x = 0; // px, where this frame's move would take the ball
    int32_t next_ball_y = 0;
    int32_t paddle_x = 100;    // px, left edge; the top is at y 230
    int32_t paddle_width = 40; // px
    int32_t paddle_speed = 1;
    int32_t paddle_dir = 0;
    int32_t paddle_glide_dir = 0;
    int32_t blocks_left = 170; // hits left in the field; play counts the real number
    int32_t idle_frames = 0;   // frames since the ball last damaged a block
    int32_t active_item = 0;
    int32_t item_timer = 0;
    int32_t item_scene = 0;
    int32_t play_frozen = 0;
    int32_t saved_volume = 0;
    int32_t warp_timer = 0;
    int32_t warp_cooldown = 0;
    int32_t warp_entry_hole = 0;
    int32_t warp_exit_hole = 0;
};

extern PlayState play;

// What a ball's life does not reset.
extern int32_t score;
extern int32_t warp_hole_x[WARP_SLOTS], warp_hole_y[WARP_SLOTS]; // px; 0 means no hole
extern int32_t warp_holes_on;
constexpr int32_t item_fall_speed = 1; // px per frame

// The player's own pause (shell/game_view.h), over the game as it stands.
bool player_paused();

// The volume the player set: while the pause mutes the game, the one it will
// give back.
int32_t player_volume();
