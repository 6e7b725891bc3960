// The mouse on the desktop: the pointer steers the paddle, the left button is
// B and the right one START. Like every key, the mouse reaches the game only
// as presses and releases of the handheld's buttons, so a game played with it
// replays exactly.
#pragma once

#include "desktop/keys.h"
#include "platform/button_queue.h"
#include "play/paddle.h"

#include <cstdint>

// The paddle's motion as the game keeps it, read from the game and worked
// forward here by the game's own rule (paddle_motion_step) to see where a
// drive would end.
PaddleMotion paddle_motion(const GameView &game);

// Where the paddle comes to rest if nothing drives it from now on.
int32_t paddle_rest_x(PaddleMotion paddle);

// The drive for this frame that brings the paddle's left edge to rest at
// target_x, or as near as it can come: -1 left, +1 right, 0 none. The paddle
// is driven only while the drive can still end short of the target or on it,
// so it never passes the pointer and comes back; a paddle already bound past
// it (the pointer moved back) turns once. A target at or beyond an end of the
// field holds the paddle against that end.
int32_t steer_drive(const PaddleMotion &paddle, int32_t target_x);

// What the mouse holds and where it points.
struct MouseSteering {
    bool on = true;        // mouse=0 in the settings turns the mouse off
    bool steering = false; // the pointer has the paddle: moved since a direction key
    int32_t pointer_x = 0; // px on the game's screen
    int32_t held = -1;     // LEFT or RIGHT held for the pointer, or -1
};

// The pointer moved to x on the game's screen: it takes the paddle.
void pointer_moved(MouseSteering &mouse, int32_t x);

// A direction key or stick pressed: the keyboard has the paddle until the
// pointer moves again, and what the mouse held is let go first.
void direction_key_pressed(MouseSteering &mouse, ButtonQueue &queue);

// Once a frame, before the game takes its buttons: the presses and releases
// of LEFT and RIGHT that steer the paddle's centre under the pointer. Under
// the reverse item the pointer steers mirrored, as the keys do. Outside
// running play, and in a frame whose queue holds a START press (the pause
// may come first), whatever the mouse held is let go and nothing is pressed.
void steer_paddle(MouseSteering &mouse, const GameView &game, ButtonQueue &queue);

// The button a mouse button stands for (B for the left, START for the right),
// or -1.
int32_t button_for_mouse_button(uint8_t mouse_button);

// The pointer is hidden over the window while the game is played, and shown
// in the pause and on every other screen.
bool pointer_hidden(const MouseSteering &mouse, const GameView &game);
