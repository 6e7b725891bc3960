// The side panel beside the playing field: boxes, labels, divider, band,
// decoration, the score and the stage number.
#pragma once

#include <cstdint>
#include <string>

// Draws the whole panel in its fixed order, the score included. The top band
// and logo, and the stage number in box 3, only when asked for.
void draw_side_panel(bool with_top_band, bool with_stage_number);

// Draws the stage's picture (loop.stage_index) with the whole panel beside it,
// band and stage number included, as every frame of play and of the game's
// end begins.
void draw_stage_with_side_panel();

// Draws one 8 x 10 score digit (0 to 9) with its top-left corner at x, y; the
// blocks counter in box 2 uses the same digits.
void draw_panel_digit(int32_t digit, int32_t x, int32_t y);

// The seven digits the panel shows for a score: ten times the score, and
// 9999999 for the capped 999999 ("0042300" for 4230). Whatever shows a score
// to the player shows it so.
std::string panel_score_text(int32_t score);

// Draws the score's seven digits (panel_score_text) into box 1.
void draw_score();

// Draws the top band across the screen and the top logo over it.
void draw_top_band();
