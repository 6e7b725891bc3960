// The title screen and its menu. (Drawn and driven in a later change; for now it only waits.)
#include "shell/frame_loop.h"
#include "shell/states.h"

void title_step() {}

void title_press(int32_t) {}
