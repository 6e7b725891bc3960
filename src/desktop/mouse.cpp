// The mouse's steering of the paddle, and its buttons.
#include "desktop/mouse.h"

#include "play/paddle.h"
#include "shell/buttons.h"

#include <cstdlib>

namespace {

// The longest drive looked at: 24 frames cross the field.
constexpr int32_t LONGEST_DRIVE = 24;

void let_go(MouseSteering &mouse, ButtonQueue &queue) {
    if (mouse.held < 0)
        return;
    queue_button(queue, mouse.held, false);
    mouse.held = -1;
}

// Where the paddle rests after being driven in dir for frames more frames,
// then let go. A drive in the direction it already has goes on; any other
// starts from the press, as the game does.
int32_t rest_after_drive(PaddleMotion paddle, int32_t dir, int32_t frames) {
    if (paddle.dir != dir) {
        paddle.dir = dir;
        paddle.speed = 0;
    }
    for (int32_t f = 0; f < frames; ++f)
        paddle_motion_step(paddle);
    return paddle_rest_x(paddle);
}

// A START waiting in the queue may pause play before the steering's press
// is taken, which would then count towards the pause's hidden sequence.
bool start_waiting(const ButtonQueue &queue) {
    for (const ButtonEvent &event : queue)
        if (event.button == BUTTON_START && event.pressed)
            return true;
    return false;
}

} // namespace

PaddleMotion paddle_motion(const GameView &game) {
    return PaddleMotion{game.paddle_x, game.paddle_width, game.paddle_speed, game.paddle_dir,
                        game.paddle_glide_dir};
}

int32_t paddle_rest_x(PaddleMotion p) {
    if (p.dir != 0) { // let go now
        p.glide_dir = p.dir;
        p.dir = 0;
    }
    // A glide lasts at most six frames; the bound only guards the loop.
    for (int32_t f = 0; f < 16 && p.speed >= 0; ++f)
        paddle_motion_step(p);
    return p.x;
}

int32_t steer_drive(const PaddleMotion &paddle, int32_t target_x) {
    const int32_t right_end = PADDLE_RIGHT - paddle.width;
    if (target_x <= 0)
        return -1;
    if (target_x >= right_end)
        return +1;
    const int32_t rest = paddle_rest_x(paddle);
    if (rest == target_x)
        return 0;
    const int32_t dir = target_x > rest ? 1 : -1;
    const int32_t miss = std::abs(target_x - rest);
    // A longer drive always ends farther on, so the first that passes the
    // target ends the search.
    for (int32_t frames = 1; frames <= LONGEST_DRIVE; ++frames) {
        const int32_t short_by = (target_x - rest_after_drive(paddle, dir, frames)) * dir;
        if (short_by < 0)
            break;
        if (short_by < miss)
            return dir;
    }
    return 0;
}

void pointer_moved(MouseSteering &mouse, int32_t x) {
    mouse.pointer_x = x;
    mouse.steering = mouse.on;
}

void direction_key_pressed(MouseSteering &mouse, ButtonQueue &queue) {
    mouse.steering = false;
    let_go(mouse, queue);
}

void steer_paddle(MouseSteering &mouse, const GameView &game, ButtonQueue &queue) {
    const bool play_moves = game.game_state == STATE_PLAY && game.play_frozen == 0 &&
                            game.blocks_left != 0 && !start_waiting(queue);
    if (!mouse.on || !mouse.steering || !play_moves) {
        let_go(mouse, queue);
        return;
    }
    int32_t target_x = mouse.pointer_x - game.paddle_width / 2;
    if (game.reversed)
        target_x = PADDLE_RIGHT - game.paddle_width - target_x;
    const int32_t dir = steer_drive(paddle_motion(game), target_x);
    if (dir == 0) {
        let_go(mouse, queue);
        return;
    }
    const int32_t button = (dir > 0) != game.reversed ? BUTTON_RIGHT : BUTTON_LEFT;
    if (mouse.held == button && game.paddle_dir == dir)
        return; // the drive goes on
    let_go(mouse, queue);
    queue_button(queue, button, true);
    mouse.held = button;
}

int32_t button_for_mouse_button(uint8_t mouse_button) {
    if (mouse_button == SDL_BUTTON_LEFT)
        return BUTTON_B;
    if (mouse_button == SDL_BUTTON_RIGHT)
        return BUTTON_START;
    return -1;
}

bool pointer_hidden(const MouseSteering &mouse, const GameView &game) {
    return mouse.on && game.game_state == STATE_PLAY && !player_paused(game);
}
