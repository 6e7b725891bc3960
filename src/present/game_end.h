// The end of every game, won, lost or quit.
#pragma once

// One frame of the end of the game; brings back the title at its end.
void game_end_step();
