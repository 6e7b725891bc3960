// Drawing the blocks of the block field.
#include "stage/block_field.h"
#include "stage/block_field_draw.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <gtest/gtest.h>

namespace {

using BlockFieldDraw = WithProbePictures<GameTest>;

} // namespace

// A step of 3 is finer than the 20 x 7 cell, so no whole block picture could fall between the
// sampled points.
TEST_F(BlockFieldDraw, EmptyFieldDrawsNothing) {
    draw_block_field();
    for (int32_t y = 0; y < 240; y += 3)
        for (int32_t x = 0; x < 320; x += 3)
            ASSERT_EQ(probe_at(x, y), NOTHING) << x << "," << y;
}

TEST_F(BlockFieldDraw, EachValueItsPictureInItsCell) {
    struct Case {
        int32_t cell, value;
        ProbePoint top_left; // sheet pixel at the cell's top-left corner
    };
    // Values 1 to 4 take pictures 21 sheet pixels apart, from x 8 to x 71; 0, 5, 8 and -1 must
    // leave their cells black.
    const Case cases[] = {
        {0, 1, sheet_at(8, 0)},    {13, 2, sheet_at(29, 0)}, {95, 3, sheet_at(50, 0)},
        {169, 4, sheet_at(71, 0)}, {120, 0, NOTHING},        {121, 5, NOTHING},
        {122, -1, NOTHING},        {123, 8, NOTHING},
    };
    for (const Case &c : cases)
        cell_block[c.cell] = c.value;
    draw_block_field();
    for (const Case &c : cases) {
        // Cells run row by row, ten to a row: cell 95 is row 9, column 5, so its corner is at 120,
        // 91.
        const int32_t x = 20 + 20 * (c.cell % 10), y = 28 + 7 * (c.cell / 10);
        EXPECT_EQ(probe_at(x, y), c.top_left) << "cell " << c.cell;
        if (c.top_left != NOTHING) {
            // The picture fills the cell to its bottom-right pixel, no further.
            EXPECT_EQ(probe_at(x + 19, y + 6), sheet_at(c.top_left.x + 19, 6));
            // This pixel belongs to the diagonal neighbour, so the cases must leave that cell at
            // 0; for cell 169 it lies outside the field.
            EXPECT_EQ(probe_at(x + 20, y + 7), NOTHING);
        }
    }
}

TEST_F(BlockFieldDraw, FullFieldFillsItsRectangleExactly) {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        cell_block[i] = 1;
    draw_block_field();
    EXPECT_EQ(probe_at(20, 28), sheet_at(8, 0));
    EXPECT_EQ(probe_at(200, 140), sheet_at(8, 0)); // the last cell
    EXPECT_EQ(probe_at(219, 146), sheet_at(27, 6));
    EXPECT_EQ(probe_at(19, 28), NOTHING);
    EXPECT_EQ(probe_at(220, 28), NOTHING);
    EXPECT_EQ(probe_at(20, 27), NOTHING);
    EXPECT_EQ(probe_at(20, 147), NOTHING);
}

TEST_F(BlockFieldDraw, AHitChangesThePictureAndABrokenBlockGoes) {
    cell_block[42] = 3;
    draw_block_field();
    EXPECT_EQ(probe_at(60, 56), sheet_at(50, 0));
    cell_block[42] = 2;
    draw_block_field();
    EXPECT_EQ(probe_at(60, 56), sheet_at(29, 0));
    // An empty cell paints nothing, so without this clearing the picture from the draw before
    // would still be on the screen.
    SDL_FillRect(screen, nullptr, 0);
    cell_block[42] = 0;
    draw_block_field();
    EXPECT_EQ(probe_at(60, 56), NOTHING);
}
