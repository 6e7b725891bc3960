// The shutter of slats that closes over the screen before a stage and at the
// end of a game.
#pragma once

#include <cstdint>

constexpr int32_t SHUTTER_FULL_HEIGHT = 10; // rows of a closed slat

// Closing at half rate: the slat height in state_var_a grows by one row
// every second frame (state_var_b counts 1, 2), up to a closed slat.
void grow_shutter();
