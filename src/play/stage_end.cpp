// The end of a ball and of a stage: the lost ball and its count, the stage
// clear with its banner and bonus, lives and the score cap.
#include "play/stage_end.h"

#include "play/paddle.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "present/item_pass.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"
#include "stage/block_field.h"
#include "stage/stage_reset.h"

static constexpr SpriteRect LIFE_BAR = {258, 14, 3, 10};
static constexpr SpriteRect CLEAR_BANNER = {0, 238, 142, 46};

constexpr int32_t LOST_BLINK_FRAMES = 100; // the lost ball's bar blinks until this count
constexpr int32_t LOST_SERVE_AT = 130;     // count at which the next serve is prepared
constexpr int32_t CLEAR_LAST_FRAME = 150;  // count of the stage clear's last frame

// Where the stage-clear banner stands in frames 38 to 46: it overshoots, then
// settles.
static constexpr int32_t CLEAR_BANNER_BOUNCE[] = {78, 80, 79, 73, 67, 63, 61, 64, 66};
constexpr int32_t CLEAR_BANNER_REST_Y = 64;
constexpr int32_t CLEAR_BANNER_X = 48;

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
    --lives;
    if (lives == 0) {
        pull_paddle_in();
        game_state = STATE_GAME_END;
    }
    state_timer = 0;
    play_phase = PHASE_LOST;
    laser_armed = 0;
}

void lost_step() {
    int32_t t = state_timer;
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
        draw_sprite(LIFE_BAR, 232 - 5 * lives, 13);
    if (t >= LOST_SERVE_AT) {
        remove_falling_items(); // the items that have left their cells
        // START pressed in this very frame paused and muted the game; the
        // reset would drop the pause but keep the sound off. The new serve
        // starts paused instead, so the next START gives the sound back.
        const bool paused = play.play_frozen == 1 && play.item_scene == 0;
        const int32_t saved_volume = play.saved_volume;
        stage_reset();
        if (paused) {
            play.play_frozen = 1;
            play.saved_volume = saved_volume;
        }
        play_music(); // the stage music again from its beginning
        t = -1;
        play_phase = PHASE_SERVE;
    }
    if (play.play_frozen == 0)
        ++t;
    state_timer = t;
}

// Stage 9 cleared: the game is won. No banner and no bonus.
static void last_stage_cleared() {
    fade_out_music(100, true);
    game_state = STATE_GAME_END;
    state_timer = 75;
}

static void draw_clear_banner(int32_t y) {
    draw_sprite(CLEAR_BANNER, CLEAR_BANNER_X, y);
}

void clear_step() {
    if (stage_index == LAST_STAGE) {
        last_stage_cleared();
        return;
    }
    int32_t t = state_timer;
    if (warp_holes_on == 1)
        draw_warp_closing(t);
    if (t <= 1) {
        state_var_c = -32;
        play.active_item = 0;
        play.item_timer = 0;
    } else if (t == 2) {
        fade_out_music(100, true);
        play_sound("Quorvex/Bgm_c.ogg", CHANNEL_JINGLES);
        state_var_c = -32;
    } else if (t <= 17) {
        state_var_c = -32;
    } else if (t >= 19 && t <= 37) {
        // The banner slides down from y -32 to 76.
        draw_clear_banner(state_var_c);
        state_var_c += 6;
    } else if (t >= 38 && t <= 46) {
        draw_clear_banner(CLEAR_BANNER_BOUNCE[t - 38]);
        if (t == 46)
            add_score(STAGE_BONUS);
    } else if (t >= 47 && t <= 136) {
        draw_clear_banner(CLEAR_BANNER_REST_Y);
        if (t == 131)
            play_sound("Quorvex/Se_Cl.ogg", CHANNEL_EFFECTS);
    }
    ++t;
    if (t <= CLEAR_LAST_FRAME) {
        state_timer = t;
    } else {
        game_state = STATE_STAGE_INTRO;
        play_phase = PHASE_SERVE;
        state_timer = 0;
    }
}
