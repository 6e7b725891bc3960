// The name asked after a game that entered the best scores: typed with the
// keys, or picked letter by letter with the pointer, the pad or the one
// button; the last name given is offered again.
#pragma once

#include "desktop/scores.h"
#include "desktop/screen_draw.h"

#include <string>

// Opens the screen for a game just kept in the table at scores_path.
void ask_name(const std::string &scores_path, const ScoreEntry &game);

void draw_name_entry(Overlay &overlay, Choices &choices);
void name_entry_choose(int32_t choice);
bool name_entry_take(const ScreenPress &press);

// The name as it stands.
const std::string &name_entered();
