// The intro before every stage. (Not yet built; the state only waits.)
#include "shell/frame_loop.h"
#include "shell/states.h"

void stage_intro_step() {}
