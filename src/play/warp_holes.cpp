// Warp holes. (Not yet built.)
#include "play/warp_holes.h"

void warp_step() {}

void warp_rest() {}

void draw_warp_opening(int32_t) {}

void draw_warp_closing(int32_t) {}
