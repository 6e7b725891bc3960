// The copy of the game the programs read.
#include "shell/game_view.h"

#include "play/play_controls.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "present/sound.h"
#include "shell/loop_state.h"

GameView game_view() {
    GameView view;
    view.game_state = loop.game_state;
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
    view.volume = volume;
    view.player_volume = player_volume();
    view.frame_start_tick = loop.frame_start_tick;
    view.clock_draws = warp_clock_draws();
    return view;
}

void set_volume(int32_t level) {
    volume = level;
    apply_volume();
}
