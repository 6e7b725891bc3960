// The kept games: the recordings folder as a list, newest first, each run
// with its date, length and best score; Watch, Delete (asked first) and Keep
// (a run kept past the rotation of old recordings).
#pragma once

#include "desktop/screen_draw.h"

#include <string>

void kept_games_opened();
void draw_kept_games(Overlay &overlay, Choices &choices);
void kept_games_choose(int32_t choice);
bool kept_games_take(const ScreenPress &press);

// The lines the screen shows, top to bottom.
std::string kept_games_screen_text();
