// The play controls. (Not yet built.)
#include "shell/frame_loop.h"
#include "shell/states.h"

void play_press(int32_t) {}

void play_release(int32_t) {}
