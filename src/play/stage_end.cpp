// The end of a ball and of a stage: the lost ball and its count, the stage
// clear with its banner and bonus, lives and the score cap.
#include "play/stage_end.h"

#include "play/paddle.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "present/drop_in.h"
#include "present/item_pass.h"
#include "present/sheet_rects.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "stage/stage_reset.h"

constexpr int32_t LOST_BLINK_FRAMES = 100; // the lost ball's bar blinks until this count
constexpr int32_t LOST_SERVE_AT = 130;     // count at which the next serve is prepared
constexpr int32_t CLEAR_LAST_FRAME = 150;  // count of the stage clear's last frame

// The stage-clear banner drops in from frame 19 and rests until frame 136;
// the bonus comes with its last bounce.
constexpr int32_t CLEAR_BANNER_FALL = 19;
constexpr int32_t CLEAR_BANNER_LAST = 136;
constexpr int32_t CLEAR_BANNER_X = 48;
constexpr int32_t CLEAR_BONUS_AT = CLEAR_BANNER_FALL + DROP_IN_REST - 1;

void draw_life_bar(int32_t slot) {
    draw_sprite(LIFE_BAR, 232 - 5 * slot, 13);
}

void add_score(int32_t points) {
    if (score <= SCORE_MAX) {
        score += points;
        if (score > SCORE_MAX)
            score = SCORE_MAX;
    }
}

// A paddle reaching past x 229 is put back whole at x 195, wide.
static void pull_paddle_in() {
    if (play.paddle_x + play.paddle_width > 229) {
        play.paddle_width = PADDLE_WIDE;
        play.paddle_x = 195;
    }
}

void ball_lost() {
    // With blocks_left not 0 the paddle, the falling items and the pause keep
    // working during the count.
    play.blocks_left = BLOCK_CELLS;
    play.item_scene = 0;
    play.active_item = 0;
    play_sound("Quorvex/Se_Ou.ogg", CHANNEL_EFFECTS);
    --loop.lives;
    if (loop.lives == 0) {
        pull_paddle_in();
        loop.game_state = STATE_GAME_END;
    }
    loop.state_timer = 0;
    loop.play_phase = PHASE_LOST;
    loop.laser_armed = 0;
}

void lost_step() {
    int32_t t = loop.state_timer;
    // An item caught during the count restarts it.
    if (play.active_item != 0)
        t = 1;
    if (t == 1) {
        play.active_item = 0;
        play.item_timer = 0;
        pull_paddle_in();
        fade_out_music(100, false);
    }
    if (warp_holes_on == 1)
        draw_warp_closing(t);
    // The emptied slot blinks: 5 frames shown, 5 not.
    if (t % 10 <= 4 && t <= LOST_BLINK_FRAMES)
        draw_life_bar(loop.lives);
    if (t >= LOST_SERVE_AT) {
        remove_falling_items(); // the items that have left their cells
        // START pressed in this very frame paused and muted the game; the
        // reset would drop the pause but keep the sound off. The new serve
        // starts paused instead, so the next START gives the sound back.
        const bool paused = player_paused();
        const int32_t saved_volume = play.saved_volume;
        stage_reset();
        if (paused) {
            play.play_frozen = 1;
            play.saved_volume = saved_volume;
        }
        play_music(); // the stage music again from its beginning
        t = -1;
        loop.play_phase = PHASE_SERVE;
    }
    if (play.play_frozen == 0)
        ++t;
    loop.state_timer = t;
}

// Stage 9 cleared: the game is won. No banner and no bonus.
static void last_stage_cleared() {
    fade_out_music(100, true);
    loop.game_state = STATE_GAME_END;
    loop.state_timer = 75;
}

void clear_step() {
    if (loop.stage_index == STAGE_COUNT) {
        last_stage_cleared();
        return;
    }
    int32_t t = loop.state_timer;
    int32_t &banner_y = loop.state_var_c; // the banner's y while it falls, kept from frame to frame
    if (warp_holes_on == 1)
        draw_warp_closing(t);
    if (t <= 1) {
        banner_y = DROP_IN_START_Y;
        play.active_item = 0;
        play.item_timer = 0;
    } else if (t == 2) {
        fade_out_music(100, true);
        play_sound("Quorvex/Bgm_c.ogg", CHANNEL_JINGLES);
        banner_y = DROP_IN_START_Y;
    } else if (t <= 17) {
        banner_y = DROP_IN_START_Y;
    } else if (t >= CLEAR_BANNER_FALL && t <= CLEAR_BANNER_LAST) {
        draw_sprite(CLEAR_BANNER, CLEAR_BANNER_X, drop_in_y(t - CLEAR_BANNER_FALL, banner_y));
        if (t == CLEAR_BONUS_AT)
            add_score(STAGE_BONUS);
        if (t == 131)
            play_sound("Quorvex/Se_Cl.ogg", CHANNEL_EFFECTS);
    }
    ++t;
    if (t <= CLEAR_LAST_FRAME) {
        loop.state_timer = t;
    } else {
        loop.game_state = STATE_STAGE_INTRO;
        loop.play_phase = PHASE_SERVE;
        loop.state_timer = 0;
    }
}
