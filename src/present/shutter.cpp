// The shutter's closing pace.
#include "present/shutter.h"

#include "shell/frame_loop.h"

void grow_shutter() {
    if (state_var_b == 2) {
        if (state_var_a < SHUTTER_FULL_HEIGHT)
            state_var_a += 1;
        state_var_b = 1;
    } else {
        state_var_b += 1;
    }
}
