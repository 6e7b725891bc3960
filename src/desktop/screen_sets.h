// The set-choosing screen: the game's own stages, the sets that come with
// the game and the player's own, each with its name, its author and a small
// picture of its first stage; the set chosen is played from the next game.
#pragma once

#include "desktop/screen_draw.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

// The sets are read again each time the screen opens.
void stage_sets_opened();

// Draws the screen into the overlay, which then covers its box; with
// one-button play the sets and Back are the choices the screens' scan steps.
void draw_stage_sets(Overlay &overlay, Choices &choices);

// A choice of the scan taken: a set, played from the next game, or Back.
void stage_sets_choose(int32_t choice);

// A key (or, with SDLK_UNKNOWN, a pad button) pressed on the screen, the
// button the player's keys make of it (-1 for none): up and down move through
// the sets, START or A plays the set (from the next game) and closes the
// screen, B or SELECT closes it. False when it closes the screen.
bool stage_sets_take(SDLKey key, int32_t button);

// A mouse button at x, y of the game's screen: the wheel moves through the
// sets, the left button picks a set and plays the one picked, the right
// button closes the screen. False when it closes the screen.
bool stage_sets_click(int32_t x, int32_t y, int32_t mouse_button);

// The lines the screen shows, top to bottom: each set's name, author and
// state, the chosen one marked.
std::string stage_sets_screen_text();

// Once a frame on the title: a set refused at the start opens the screen,
// which says why.
void stage_sets_frame(const GameView &game);
