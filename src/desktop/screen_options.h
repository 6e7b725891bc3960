// The options screen: the volume, fullscreen, the window's scale, the mouse,
// the games kept, the assists, and a key for each of the handheld's buttons,
// set by pressing it. Each change is put in force at once and kept in the
// settings file. Up and Down choose, Left and Right change, Enter or A
// selects, Escape or B goes back; a click selects a row or changes a value.
// With one-button play the scan steps the settings' rows (the keys are set
// with keys) and Back; the one button on a row with - and + scans those two,
// and takes one to step the value by one; on any other row it changes it.
// No button is left without a key: closing is refused while one has none.
#pragma once

#include "desktop/assists.h"
#include "desktop/screen_draw.h"
#include "desktop/settings.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

// What the desktop gives the screen: the settings in force, and where the
// player's choices go (put in force and kept; the reply is what went wrong
// keeping them, or ""), and what was wrong with the settings file at start.
struct OptionsDesktop {
    Settings (*settings_now)() = nullptr;
    std::string (*put_settings)(const Settings &wanted, const Assists &assists) = nullptr;
    std::string start_problem;
};
void options_know_desktop(const OptionsDesktop &desktop);

// The settings in force (the defaults before the desktop is known).
Settings options_settings_now();

// The screen opened afresh: the first row chosen, no key awaited.
void options_opened();

// Draws the screen into the overlay, which then covers its box; with
// one-button play its choices go to the screens' scan.
void draw_options(Overlay &overlay, Choices &choices);

// A choice of the scan taken: a row's - or +, or the row.
void options_choose(int32_t choice);

// A key (or, with SDLK_UNKNOWN, a pad button) pressed on the screen, the
// button the player's keys make of it (-1 for none): false when it closes
// the screen.
bool options_take(SDLKey key, int32_t button);

// A mouse button pressed at x, y of the game's screen: false when it closes
// the screen (a click outside its box, or the right button).
bool options_take_click(int32_t x, int32_t y, uint8_t mouse_button);

// A pad button pressed, by SDL's number: true when the screen awaited a key
// or pad button, and the pad button is chosen.
bool options_take_pad_button(uint8_t pad_button);

// Whether the screen waits for a key to choose: every key is then its own,
// the volume's too.
bool options_want_every_key();

// The lines the screen shows, top to bottom, the row chosen marked "> ".
std::string options_screen_text();
