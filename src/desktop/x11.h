// What the desktop's window asks of the X window manager beyond SDL 1.2: the
// icon docks and task bars show, and where the window stands on the screen.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>
#include <vector>

// Sets the window's _NET_WM_ICON from these pictures, the sizes a dock picks
// from. Does nothing away from X.
void set_window_icons(const std::vector<SDL_Surface *> &icons);

// The top-left corner of the window's frame (the window manager's border
// and title included) on the screen; false when it cannot be known.
bool window_frame_position(int32_t *x, int32_t *y);

// Moves the window's frame back to a corner found by window_frame_position.
void move_window_frame(int32_t x, int32_t y);

// When the display goes away (the X server ends, or the window is destroyed
// from outside), Xlib would end the program there and then: instead the
// player is told, keep runs (the recording finished, the settings kept) and
// the program leaves with status 1.
void leave_when_display_lost(int (*keep)());

// Minimises the window, as a fullscreen game does when another window takes
// the keyboard.
void minimise_window();
