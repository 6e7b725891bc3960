// What the desktop's own files ask of each other: the window
// (desktop_window.cpp), the events and keys (desktop_events.cpp), and the
// clock with recording and playback (desktop_clock.cpp).
#pragma once

#include "platform/button_queue.h"

#include <cstdint>

// The window: F11 or Alt+Enter, the player resizing it, and its contents lost.
void desktop_toggle_fullscreen();
void desktop_window_resized(int32_t w, int32_t h);
void desktop_window_exposed();

// The buttons waiting for the game, in the order they came.
ButtonQueue &desktop_buttons();

// Whether a recording is shown rather than the player's buttons taken.
bool desktop_playing();

// A button the game has taken, for the recording if one is made.
void desktop_record_button(int32_t button, bool pressed);
