// One frame of play, in its fixed order: the stage picture and side panel,
// walls and blocks, items, paddle, ball, the phase of play, lives and pause.
#include "play/play_frame.h"

#include "play/ball.h"
#include "play/items.h"
#include "play/laser.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "play/stage_end.h"
#include "play/warp_holes.h"
#include "present/item_pass.h"
#include "present/sheet_rects.h"
#include "present/side_panel.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "stage/block_field_draw.h"

constexpr int32_t SERVE_TURN = 29;   // serve frame that turns the ball upwards
constexpr int32_t SERVE_PROMPT = 31; // the serve waits here for B
constexpr int32_t SERVE_LAUNCH = 33; // B sets 50; from 33 on the ball leaves

// The breakable blocks still standing, each counted once, in box 2, in the
// score digits.
static void draw_blocks_counter() {
    int32_t n = 0;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        if (cell_block[i] != BLOCK_EMPTY && cell_block[i] != BLOCK_INDESTRUCTIBLE)
            ++n;
    if (n > 99)
        draw_panel_digit(1, 287, 85);
    if (n >= 10)
        draw_panel_digit((n / 10) % 10, 297, 85);
    draw_panel_digit(n % 10, 307, 85);
}

// A diamond of four buttons, the right-hand one blinking: 26 frames plain at
// first, then 25 lit and 25 plain in turn.
static void draw_launch_prompt() {
    draw_sprite(LAUNCH_CAPTION, 249, 105);
    draw_sprite(LAUNCH_BUTTON, 271, 117);
    draw_sprite(LAUNCH_BUTTON, 271, 141);
    draw_sprite(LAUNCH_BUTTON, 257, 129);
    // Kept from frame to frame: plain up to 25, lit from 26 to 50.
    int32_t &blink = loop.state_var_c;
    if (blink <= 25) {
        draw_sprite(LAUNCH_BUTTON, 285, 129);
        ++blink;
    } else {
        draw_sprite(LAUNCH_BUTTON_LIT, 285, 129);
        blink = blink == 50 ? 1 : blink + 1;
    }
}

// The ball rests on the paddle until B launches it. t is state_timer as the
// frame began; the choice made here overrides one an item scene made earlier
// in the frame. But while an item scene runs (or ends) in the serve, the
// scene has the counter: the serve holds the ball and starts counting again
// after it, else a scene could never reach its end and play stayed frozen.
static void serve_step(int32_t t, bool scene_has_timer) {
    if (warp_holes_on == 1)
        draw_warp_opening(t);
    int32_t next = t;
    if (scene_has_timer) {
        next = loop.state_timer;
    } else if (t < SERVE_TURN) {
        next = t + 1;
    } else if (t == SERVE_TURN) {
        // Undone by the next frame's paddle bounce, so the ball leaves upwards.
        play.ball_dy = -play.ball_dy;
        loop.state_var_c = 0; // the launch prompt's blink starts plain
        next = 30;
    } else if (t < SERVE_LAUNCH) {
        draw_launch_prompt();
        next = SERVE_PROMPT;
    } else {
        clear_laser_shots();
        loop.laser_armed = 0;
        loop.laser_charge = 0;
        loop.play_phase = PHASE_RALLY;
        next = 0;
    }
    play.ball_x = play.paddle_x + 15;
    play.ball_y = BALL_ON_PADDLE_Y;
    draw_sprite(BALL, play.ball_x, BALL_ON_PADDLE_Y);
    loop.state_timer = next;
}

// The ball in play; once the last breakable block is gone, the stage clear.
static void rally_step() {
    if (warp_holes_on == 1) {
        warp_step();
        if (play.play_frozen == 0)
            warp_rest();
    }
    blit_sprite(sprite_sheet, screen, BALL.x, BALL.y, play.ball_x, play.ball_y, play.ball_size,
                play.ball_size);
    play.blocks_left = 0;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        if (cell_block[i] != BLOCK_INDESTRUCTIBLE)
            play.blocks_left += cell_block[i];
    if (play.blocks_left == 0)
        clear_step();
}

// One bar per life.
static void draw_lives() {
    for (int32_t i = 0; i < MAX_LIVES; ++i)
        if (loop.lives > i)
            draw_life_bar(i);
}

void play_step() {
    const int32_t t = loop.state_timer;
    const bool scene_at_start = play.item_scene != 0;
    draw_stage_with_side_panel();
    if (loop.play_phase == PHASE_RALLY)
        wall_check();
    block_pass();
    draw_blocks_counter();
    if (loop.play_phase == PHASE_RALLY)
        idle_rule();
    draw_block_field();
    update_items();
    item_step();
    if (play.play_frozen == 0 && play.blocks_left != 0) {
        item_clock();
        paddle_move();
    }
    paddle_draw(); // a scene ending here unfreezes play for the ball's move
    if (play.play_frozen == 0 && play.blocks_left != 0)
        ball_move();
    paddle_bounce();
    switch (loop.play_phase) {
    case PHASE_SERVE:
        serve_step(t, scene_at_start || play.item_scene != 0);
        break;
    case PHASE_LOST:
        lost_step();
        break;
    case PHASE_RALLY:
        rally_step();
        break;
    default:
        break;
    }
    draw_lives();
    // The player's pause only; an item scene freezes play without it.
    if (player_paused())
        draw_sprite(PAUSE_PICTURE, 76, 66);
}

bool play_is_frozen() {
    return play.play_frozen != 0;
}
