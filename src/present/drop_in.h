// A picture that drops in from above the screen, bounces and settles: the
// stage caption before play, the stage-clear banner and the end panel after a
// game move alike.
#pragma once

#include <cstdint>

constexpr int32_t DROP_IN_START_Y = -32;    // px; only the picture's lower rows show at first
constexpr int32_t DROP_IN_FALL_FRAMES = 19; // 6 px per frame
constexpr int32_t DROP_IN_BOUNCE_FRAMES = 9;
constexpr int32_t DROP_IN_REST =
    DROP_IN_FALL_FRAMES + DROP_IN_BOUNCE_FRAMES; // from here on it rests

// The stage intro and the end of the game start the fall at this frame of
// their own timelines.
constexpr int32_t DROP_IN_FALL = 118;

// The picture's y in frame k of the drop (0 is the first frame of the fall).
// While it falls its y is fall_y, which the caller keeps from frame to frame
// and sets to DROP_IN_START_Y before the fall begins; each call of the fall
// returns it and moves it on by one step.
int32_t drop_in_y(int32_t k, int32_t &fall_y);
