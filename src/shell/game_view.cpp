// The copy of the game the programs read.
#include "shell/game_view.h"

#include "play/items.h"
#include "play/play_controls.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

#include <algorithm>

// Gathers values from loop, play, and the sound and item code into plain structs, so each call
// gives a snapshot that later frames do not update. game_view and play_view hand values out;
// set_volume is the one function here that stores a value into the game.
static_assert(FIELD_CELLS == BLOCK_CELLS, "the view copies the whole field");

GameView game_view() {
    GameView view;
    view.game_state = loop.game_state;
    view.state_timer = loop.state_timer;
    // state_var_a changes meaning with the state; on the title it stays 0 until START or B
    // confirms an entry.
    view.title_choice_confirmed = loop.game_state == STATE_TITLE && loop.state_var_a != 0;
    view.play_frozen = play.play_frozen;
    view.item_scene = play.item_scene;
    view.blocks_left = play.blocks_left;
    view.paddle_x = play.paddle_x;
    view.paddle_width = play.paddle_width;
    view.paddle_speed = play.paddle_speed;
    view.paddle_dir = play.paddle_dir;
    view.paddle_glide_dir = play.paddle_glide_dir;
    view.reversed = controls_reversed();
    view.stage_index = loop.stage_index;
    view.score = score;
    // Reads -2 after VOL- is pressed at 0.
    view.volume = volume;
    view.player_volume = player_volume();
    view.frame_start_tick = loop.frame_start_tick;
    view.clock_draws = warp_clock_draws();
    // state_var_c is +1 or -1 while a page changes, so 0 means state_var_a is a settled page.
    if (loop.game_state == STATE_HOWTO && loop.state_var_c == 0)
        view.howto_page = loop.state_var_a;
    // The serve holds its timer at 31 while the prompt shows.
    view.launch_prompt = loop.game_state == STATE_PLAY && loop.play_phase == PHASE_SERVE &&
                         loop.state_timer == 31 && play.blocks_left != 0;
    return view;
}

void set_volume(int32_t level) {
    // Stored unclamped: the caller keeps the range.
    volume = level;
    apply_volume();
}

PlayView play_view() {
    PlayView view;
    view.game_state = loop.game_state;
    // The static_assert above keeps this copy from overrunning view.blocks.
    std::copy(cell_block, cell_block + BLOCK_CELLS, view.blocks);
    view.ball_x = play.ball_x;
    view.ball_y = play.ball_y;
    view.ball_dx = play.ball_dx;
    view.ball_dy = play.ball_dy;
    view.ball_step = play.ball_speed + play.speed_bonus;
    view.ball_size = play.ball_size;
    view.idle_frames = play.idle_frames;
    view.frozen = play.play_frozen != 0;
    view.rally = loop.play_phase == PHASE_RALLY;
    view.serving = loop.play_phase == PHASE_SERVE;
    // A timer at 0 still counts as running; below 0, active_item no longer matters.
    const bool item_on = play.item_timer >= 0;
    view.laser = play.active_item == ITEM_LASER && item_on;
    view.steering = play.active_item == ITEM_STEER && item_on;
    return view;
}
