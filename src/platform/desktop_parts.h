// What the desktop's own files ask of each other: the window
// (desktop_window.cpp), the events and keys (desktop_events.cpp), and the
// clock with recording and playback (desktop_clock.cpp).
#pragma once

#include "platform/button_queue.h"
#include "platform/desktop_settings.h"

#include <cstdint>

// The window: F11 or Alt+Enter, the player resizing it, and its contents lost.
void desktop_toggle_fullscreen();
void desktop_window_resized(int32_t w, int32_t h);
void desktop_window_exposed();
void desktop_window_focus_lost();

// The game screen's column under a column of the window (outside the picture
// it lies below 0 or at 320 and beyond).
int32_t desktop_screen_x(int32_t window_x);

// The player's keys and mouse as the settings choose them; once SDL's video
// is up, which knows the keys' names. A problem is reported here, once.
void desktop_start_controls(const Settings &settings);

// Once a frame before the game takes its buttons: the events so far, and the
// mouse's steering.
void desktop_steer();

// The buttons waiting for the game, in the order they came.
ButtonQueue &desktop_buttons();

// Whether a recording is shown rather than the player's buttons taken.
bool desktop_playing();

// A button the game has taken, for the recording if one is made.
void desktop_record_button(int32_t button, bool pressed);
