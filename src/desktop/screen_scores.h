// The best-scores screen: each finished game's rank, score as the panel
// showed it, stage, date and whether its recording is kept.
#pragma once

#include "desktop/screen_draw.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

// Draws the screen into the overlay, which then covers its box.
void draw_best_scores(Overlay &overlay);

// A key (or, with SDLK_UNKNOWN, a pad button) pressed on the screen, the
// button the player's keys make of it (-1 for none): false when it closes
// the screen.
bool best_scores_take(SDLKey key, int32_t button);

// The lines the screen shows, top to bottom.
std::string best_scores_screen_text();
