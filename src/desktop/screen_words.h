// The player's own words over the game's pictures: where a picture names the
// handheld's buttons (the pause, the launch prompt, the instruction pages'
// footers and their list of keys), the window shows the player's keys over
// it in the same lettering, while that picture is shown; and a short volume
// readout wherever VOL+ or VOL- is pressed. Drawn over the window after the
// game's frame is hashed, like the desktop's screens.
#pragma once

#include "desktop/screen_draw.h"
#include "shell/game_view.h"

#include <cstdint>
#include <string>

// The readout shows for this long after the last press of VOL+ or VOL-.
constexpr uint32_t VOLUME_READOUT_MS = 1000;

// VOL+ or VOL- pressed at the game's tick (held: every frame it is held).
void volume_readout_pressed(uint32_t tick);

// What the words and the readout show as the game stands, a line each, top
// to bottom ("" when nothing), then a sum of the faces they are carried on:
// it changes whenever their picture does. Only the readout shows over an
// open screen.
std::string words_shown(const GameView &game, bool screen_open);

// Draws them into the overlay (over the game's screen, whose faces they
// carry over the words they hide), adding to what it covers.
void draw_words(Overlay &overlay, const GameView &game, bool screen_open);
