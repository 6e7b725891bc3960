// The end of every game, won, lost or quit.
#pragma once

// One frame of the end of the game; brings back the title at its end.
void game_end_step();

// Title sheet, title backdrop and title music back, and a new game's lives:
// the last step of the end of a game, and the way a game is left at once.
void return_to_title();
