// Loading a stage and the intro sequence before it.
#pragma once

#include <cstdint>

constexpr int32_t STAGE_INTRO_FRAMES = 287; // frames, t 0 to 286

// Advances stage_index, copies its layouts into the block field, sets the
// stage's warp holes, and zeroes the score when stage 1 begins.
void load_stage();

// One frame of the intro before a stage; hands over to play at its end.
void stage_intro_step();
