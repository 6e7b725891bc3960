// The nine stage layouts and the copy of a stage into the block field.
#include "stage/block_field.h"
#include "stage/stage_layouts.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts over one stage's layouts.
struct StageCounts {
    int32_t breakable;      // cells holding 1 to 3
    int32_t hits;           // sum of those values
    int32_t indestructible; // cells holding 4
    int32_t hidden_items;   // cells with an item
    // These are counted in hidden_items too, so the difference of the two is what a stage can
    // release.
    int32_t items_unfreed;  // items in cells without a breakable block
};

StageCounts count_stage(const StageLayout &layout) {
    StageCounts c{};
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t block = layout.block_layout[i];
        // The value of a breakable block is the number of hits it takes, so 0 (empty) and 4
        // (indestructible) must stay out of the sum.
        const bool breakable = block >= 1 && block <= 3;
        if (breakable) {
            ++c.breakable;
            c.hits += block;
        }
        if (block == BLOCK_INDESTRUCTIBLE)
            ++c.indestructible;
        if (layout.item_layout[i] != 0) {
            ++c.hidden_items;
            // This takes in items over empty cells as well as those in indestructible blocks.
            // Stage 5 hides 51 items and 18 of them are unfreed, which leaves 33 to win.
            if (!breakable)
                ++c.items_unfreed;
        }
    }
    return c;
}

class StageLayouts : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        put_stage_layouts_in_place();
    }
};

} // namespace

TEST_F(StageLayouts, CountsOfEveryStage) {
    // Each row follows the field order of StageCounts. Stage 4 has 170 breakable cells, the whole
    // field, and needs 322 hits to clear.
    const StageCounts expected[STAGE_COUNT] = {
        {136, 136, 0, 22, 0},  {146, 206, 0, 36, 6},  {136, 266, 0, 37, 7},
        {170, 322, 0, 47, 0},  {96, 184, 14, 51, 18}, {152, 270, 0, 41, 2},
        {137, 266, 7, 53, 10}, {146, 324, 0, 48, 5},  {120, 220, 0, 34, 7},
    };
    for (int32_t s = 1; s <= STAGE_COUNT; ++s) {
        const StageCounts c = count_stage(stage_layouts[s - 1]);
        const StageCounts &e = expected[s - 1];
        SCOPED_TRACE("stage " + std::to_string(s));
        EXPECT_EQ(c.breakable, e.breakable);
        EXPECT_EQ(c.hits, e.hits);
        EXPECT_EQ(c.indestructible, e.indestructible);
        EXPECT_EQ(c.hidden_items, e.hidden_items);
        EXPECT_EQ(c.items_unfreed, e.items_unfreed);
    }
}

// Spot checks catch what the totals can't: two cells swapped within a stage leave every count the
// same.
TEST_F(StageLayouts, CellsAsTheGridsPlaceThem) {
    struct Cell {
        int32_t stage, row, column, block, item;
    };
    // Items are written as half their ITEM_ code because the layouts hold the hidden form; the
    // full code stands for a released item.
    const Cell cells[] = {
        {1, 0, 0, 0, 0},
        {1, 2, 2, 1, ITEM_STEER / 2},
        {1, 16, 5, 1, ITEM_LASER / 2},
        {2, 0, 2, 0, ITEM_LASER / 2}, // a laser over an empty cell, never set free
        {2, 6, 3, 1, ITEM_BARRIER / 2},
        {2, 10, 0, 2, ITEM_SPEED_UP / 2},
        {4, 7, 9, 2, ITEM_SPEED_UP / 2},
        {5, 1, 6, BLOCK_INDESTRUCTIBLE, ITEM_EXTRA_LIFE / 2},
        {5, 16, 1, BLOCK_INDESTRUCTIBLE, ITEM_EXTRA_LIFE / 2},
        {6, 3, 2, 1, ITEM_REVERSE / 2},
        {7, 15, 2, BLOCK_INDESTRUCTIBLE, ITEM_EXTRA_LIFE / 2},
        {7, 16, 9, 3, 0},
        {8, 3, 2, 1, 0},
        {9, 14, 6, 0, ITEM_LASER / 2},
        {9, 16, 9, 0, 0},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " row " + std::to_string(c.row) +
                     " column " + std::to_string(c.column));
        const StageLayout &layout = stage_layouts[c.stage - 1];
        // Row and column become one index, ten cells to a row: row 15, column 2 is cell 152.
        EXPECT_EQ(layout.block_layout[10 * c.row + c.column], c.block);
        EXPECT_EQ(layout.item_layout[10 * c.row + c.column], c.item);
    }
}

// Eight filled columns of 17 rows give the 136 blocks, one hit each, that the count test expects
// for stage 1.
TEST_F(StageLayouts, StageOneLeavesTheOuterColumnsEmpty) {
    copy_stage_to_field(1);
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t column = i % 10;
        EXPECT_EQ(cell_block[i], column == 0 || column == 9 ? 0 : 1) << "cell " << i;
    }
}

TEST_F(StageLayouts, CopyOverwritesEveryBlockAndItemButNoItemY) {
    // The fill differs from what a layout holds, so a cell the copy skipped would show. Stage 9
    // ends in an empty cell without an item, so zeros have to be written as well.
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        cell_block[i] = 3;
        cell_item[i] = ITEM_LASER;
        cell_item_y[i] = 200;
    }
    copy_stage_to_field(9);
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        EXPECT_EQ(cell_block[i], stage_layouts[8].block_layout[i]);
        EXPECT_EQ(cell_item[i], stage_layouts[8].item_layout[i]);
        // The copy leaves the item heights alone; stage_reset is what puts them back to their
        // rows.
        EXPECT_EQ(cell_item_y[i], 200);
    }
}
