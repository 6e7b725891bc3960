// The buttons during play: paddle drive, pause, launch, item controls,
// quitting from a frozen screen and the hidden extra-life sequence.
#include "play/play_controls.h"

#include "play/play_state.h"
#include "play/stage_end.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

constexpr int32_t LAUNCH_TIMER = 50;      // the serve launches when it sees 33 or more
constexpr int32_t LAUNCH_REVERSE_X = 116; // a paddle this far left sends the ball leftwards

static bool frozen() {
    return play.play_frozen == 1;
}

// One press of the hidden sequence. A mismatch starts over, and does not
// count as the first entry of a new try.
static void sequence_step(int32_t button) {
    if (button != hidden_sequence[loop.sequence_progress]) {
        loop.sequence_progress = 0;
        return;
    }
    if (loop.sequence_progress < HIDDEN_SEQUENCE_LENGTH - 1) {
        ++loop.sequence_progress;
        return;
    }
    if (loop.lives < MAX_LIVES)
        ++loop.lives;
    loop.sequence_progress = 0;
}

// The pause mutes the game by the volume alone and gives back the saved
// volume on resume, dropping any change made meanwhile.
static void toggle_pause() {
    if (play.play_frozen == 0) {
        play.play_frozen = 1;
        play.saved_volume = volume;
        volume = 0;
        loop.sequence_progress = 0;
    } else if (play.play_frozen == 1) {
        volume = play.saved_volume;
        play.play_frozen = 0;
        loop.sequence_progress = 0;
    }
    apply_volume();
}

// SELECT on a frozen screen: the game ends. play_frozen stays 1.
static void end_game() {
    play.blocks_left = BLOCK_CELLS;
    fade_out_music(100, true);
    volume = play.saved_volume;
    apply_volume();
    loop.game_state = STATE_GAME_END;
    loop.play_phase = PHASE_LOST;
    loop.sequence_progress = 0;
    loop.state_timer = 85;
}

bool controls_reversed() {
    return play.active_item == ITEM_REVERSE && play.item_timer >= 0;
}

static bool steering() {
    return !frozen() && play.active_item == ITEM_STEER && play.item_timer >= 0;
}

// Drives the paddle from rest; a press during a glide restarts the drive.
static void drive(int32_t dir) {
    play.paddle_dir = controls_reversed() ? -dir : dir;
    play.paddle_speed = 0;
}

// B in the serve, once the prompt is up (serve frame 30 on): the launch. Two
// presses in one frame both act.
static void launch() {
    if (loop.state_timer > 29 && loop.play_phase == PHASE_SERVE && !frozen()) {
        if (play.paddle_x <= LAUNCH_REVERSE_X)
            play.ball_dx = -play.ball_dx;
        loop.state_timer = LAUNCH_TIMER;
    }
}

void play_press(int32_t button) {
    switch (button) {
    case BUTTON_UP:
    case BUTTON_DOWN:
    case BUTTON_A:
        if (frozen())
            sequence_step(button);
        break;
    case BUTTON_LEFT:
        drive(-1);
        if (frozen())
            sequence_step(button);
        break;
    case BUTTON_RIGHT:
        drive(+1);
        if (frozen())
            sequence_step(button);
        break;
    case BUTTON_B:
        launch();
        if (frozen())
            sequence_step(button);
        break;
    case BUTTON_START:
        if (play.blocks_left != 0 && play.item_scene == 0)
            toggle_pause();
        break;
    case BUTTON_SELECT:
        if (frozen())
            end_game();
        break;
    case BUTTON_L:
        if (steering())
            play.ball_dx = -play.ball_dx;
        break;
    case BUTTON_R:
        if (steering())
            play.ball_dy = -play.ball_dy;
        break;
    case BUTTON_Y:
        if (play.active_item == ITEM_LASER && !frozen())
            loop.fire_held = 1;
        break;
    default:
        break;
    }
}

void play_release(int32_t button) {
    if (button == BUTTON_LEFT || button == BUTTON_RIGHT) {
        // Any release ends the drive, even with the other direction held.
        play.paddle_glide_dir = play.paddle_dir;
        play.paddle_dir = 0;
    } else if (button == BUTTON_Y && play.active_item == ITEM_LASER) {
        loop.fire_held = 0;
    }
}

bool player_paused() {
    return player_paused(loop.game_state, play.play_frozen, play.item_scene);
}

int32_t player_volume() {
    return player_paused() ? play.saved_volume : volume;
}
