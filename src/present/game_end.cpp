// The end-of-game sequence. (Not yet built; the state only waits.)
#include "shell/frame_loop.h"
#include "shell/states.h"

void game_end_step() {}
