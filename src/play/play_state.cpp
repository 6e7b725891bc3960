// The play state variables.
#include "play/play_state.h"

PlayState play;
int32_t score = 0;
int32_t warp_hole_x[WARP_SLOTS] = {}, warp_hole_y[WARP_SLOTS] = {};
int32_t warp_holes_on = 0;
