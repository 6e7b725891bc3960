// The desktop's own screens, drawn over the window after the game's frame has
// been presented, in the game's pixel font at the window's scale: nothing of
// them reaches the game's screen or its buttons, so the game, its harness log
// and every recording stay exactly what they are. The game runs on under a
// screen (on the title or in the player's pause), given no button.
//
// F1 opens them on the title and in the player's pause (both say so in a
// corner of the window); Escape or B closes each. Each screen lives in a file
// of its own (screen_*.cpp) and is reached from here by its name in Screen.
#pragma once

#include "desktop/keys.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

enum class Screen {
    NONE,
    BEST_SCORES,
    OPTIONS,
    STAGE_SETS,
};

// Where the best scores and the recordings they name are kept ("" for none).
void screens_know_files(const std::string &scores_path, const std::string &recordings_folder);
const std::string &screens_scores_path();
const std::string &screens_recordings_folder();

// Whether a screen is open, and which.
bool screen_open();
Screen open_screen();

// Opens a screen (NONE closes the one open).
void show_screen(Screen screen);

// Said by a screen whose picture has changed, so that it is drawn again.
void screen_redraw();

// A key's press taken by the screens: F1 opening one, or any key but the
// volume's while one is open (Escape or B closing it). False for a key the
// game may have.
bool screens_take_key(SDLKey key, const GameView &game);

// A gamepad button's press while a screen is open (B closes it); false when
// none is open.
bool screens_take_pad_button(int32_t button);

// A mouse button pressed at x, y of the game's screen while a screen is open.
void screens_take_click(int32_t x, int32_t y, int32_t mouse_button);

// The corner's hint ("" when none shows), as the game stands now.
std::string screens_hint(const GameView &game);

// Whether what the screens draw would change at the next present, asked
// before a frame that left the game's screen as it was is sent nowhere.
bool screens_will_change(const GameView &game);

// Before a frame is presented: true when what the screens draw has changed
// since the frame before, so that the whole window is drawn again under it.
bool screens_changed(const GameView &game);

// After the frame is in the window (scale and where the picture lies): draws
// what the screens show and adds its rectangle to the count bands the window
// sends; returns the new count, at most max_bands.
int32_t screens_over_window(SDL_Surface *window, int32_t scale, int32_t left, int32_t top,
                            SDL_Rect *bands, int32_t count, int32_t max_bands);
