// The best-scores screen: each finished game's rank, the player's name, the
// score as the panel showed it, the stage reached, the date, and Watch for
// each game whose recording is kept.
#pragma once

#include "desktop/screen_draw.h"

#include <string>

// Draws the screen into the overlay, which then covers its box.
void draw_best_scores(Overlay &overlay, Choices &choices);

// A choice taken: a game's Watch, or Back.
void best_scores_choose(int32_t choice);

// The lines the screen shows, top to bottom.
std::string best_scores_screen_text();
