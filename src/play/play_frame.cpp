// One frame of play. (Not yet built; the state only waits.)
#include "shell/frame_loop.h"
#include "shell/states.h"

#include "play/play_state.h"

void play_step() {}

bool play_is_frozen() {
    return play.play_frozen != 0;
}
