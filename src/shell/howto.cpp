// The instruction pages. (Not yet built; the state only waits.)
#include "shell/frame_loop.h"
#include "shell/states.h"

void howto_step() {}

void howto_press(int32_t) {}
