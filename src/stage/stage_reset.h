// Starting values of a ball's life.
#pragma once

// Puts ball, paddle, item in force, pause and warp capture back to their start
// values and every item of the field back to its row. Score, lives, blocks,
// hidden items and warp hole positions stay.
void stage_reset();
