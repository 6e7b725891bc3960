// A game begun at any stage of the stages in place, as the title begins one
// at stage 1: for trying a stage out (the stage editor's test play).
#pragma once

#include <cstdint>

// Begins a game at stage (1 to 9): a new game's lives and score, the play
// pictures, and the stage intro of that stage from its first frame. From any
// state; the music stops until the stage's own starts.
void start_game_at_stage(int32_t stage);

// Leaves the game, wherever it is, for the title at once (without the end
// of the game's sequence), silent.
void leave_game_for_title();
