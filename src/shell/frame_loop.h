// The frame loop: the state dispatch, start-up and the one way out of the
// program. Its variables are in shell/loop_state.h.
#pragma once

#include "shell/loop_state.h"

// Start-up: libraries, screen, mixer, the first pictures and sounds. Returns
// only when everything the first frame needs is there.
void startup();

// One pass of the frame loop without the wait: events, clock, clear, step,
// present.
void run_frame();

// Releases every media object and hands over to the menu program.
[[noreturn]] void exit_to_menu();
