// A picture that drops in from above the screen, bounces and settles: the
// stage caption before play and the end panel after a game move alike, from
// the same frames of their own timelines.
#pragma once

#include <cstdint>

constexpr int32_t DROP_IN_START_Y = -32; // px; only the picture's lower rows show at first
constexpr int32_t DROP_IN_FALL = 118;    // first frame of the fall, 6 px per frame
constexpr int32_t DROP_IN_BOUNCE = 137;  // to 145
constexpr int32_t DROP_IN_REST = 146;    // from here on it rests

// The picture's y at frame t (DROP_IN_FALL or later). While it falls its y
// is state_var_c, which must hold DROP_IN_START_Y when the fall begins and
// moves on by one step per call.
int32_t drop_in_y(int32_t t);
