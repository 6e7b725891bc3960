// Drawing the blocks of the block field.
#pragma once

// Draws every standing block of cell_block from sprite_sheet onto the screen,
// each in its own 20 x 7 cell.
void draw_block_field();
