// The reset before every serve from scratch.
#include "play/play_state.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "stage/stage_reset.h"
#include "support/game_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

using StageReset = GameTest;

// Sets the game's globals to values away from their start, calls stage_reset() and checks what it
// puts back and what it leaves alone. The play state returns to that of a fresh PlayState, the
// cells get their items' row heights back and lose certain item codes, while score, lives, stage,
// blocks and warp holes stay. The last test resets twice to show that a second call changes
// nothing more.
TEST_F(StageReset, PlayStateBackToItsStart) {
    play.ball_x = 3;
    play.ball_dy = -2;
    play.speed_bonus = 3;
    play.paddle_x = 7;
    play.paddle_width = 15;
    play.active_item = ITEM_SHRINK;
    play.item_scene = 1;
    play.play_frozen = 1;
    play.saved_volume = 40;
    play.warp_timer = 9;
    play.blocks_left = 12;
    stage_reset();
    // Comparing all the bytes also covers fields not set above. The numbers after it pin what a
    // fresh PlayState holds, which the comparison alone would let change.
    const PlayState fresh{};
    EXPECT_EQ(std::memcmp(&play, &fresh, sizeof play), 0);
    EXPECT_EQ(play.ball_x, 116);
    EXPECT_EQ(play.ball_y, 150);
    EXPECT_EQ(play.paddle_x, 100);
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(play.blocks_left, 170);
    EXPECT_EQ(play.saved_volume, 0);
}

TEST_F(StageReset, LeavesScoreLivesStageBlocksAndWarpHoles) {
    // None of the numbers set here is zero, so a reset that cleared one of them would show.
    score = 1234;
    loop.lives = 4;
    loop.stage_index = 6;
    loop.play_phase = PHASE_RALLY;
    warp_holes_on = 1;
    warp_hole_x[1] = 186;
    warp_hole_y[1] = 150;
    loop.shot_dist[2] = 30;
    cell_block[17] = 3;
    stage_reset();
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(loop.lives, 4);
    EXPECT_EQ(loop.stage_index, 6);
    EXPECT_EQ(loop.play_phase, PHASE_RALLY);
    EXPECT_EQ(warp_holes_on, 1);
    EXPECT_EQ(warp_hole_x[1], 186);
    EXPECT_EQ(warp_hole_y[1], 150);
    EXPECT_EQ(loop.shot_dist[2], 30);
    EXPECT_EQ(cell_block[17], 3);
}

TEST_F(StageReset, ItemsBackToTheirRowsAndFourReleasedKindsTakenAway) {
    struct Case {
        int32_t code, kept;
    };
    const Case cases[] = {
        {0, 0},
        {ITEM_RESET, 0},
        {ITEM_SHRINK, 0},
        {ITEM_SPEED_UP, 0},
        {ITEM_REVERSE, 0},
        {ITEM_STEER, ITEM_STEER},
        {ITEM_BARRIER, ITEM_BARRIER},
        {ITEM_EXTRA_LIFE, ITEM_EXTRA_LIFE},
        {ITEM_LASER, ITEM_LASER},
        {ITEM_RESET / 2, ITEM_RESET / 2}, // hidden codes all stay
        {ITEM_SHRINK / 2, ITEM_SHRINK / 2},
        {ITEM_REVERSE / 2, ITEM_REVERSE / 2},
        {ITEM_LASER / 2, ITEM_LASER / 2},
    };
    // Each case in its own cell, one row apart, with a y the item pass could
    // have left: at its row, fallen further, or removed (200).
    const int32_t ys[] = {0, 200, 63, 150};
    for (int32_t k = 0; k < 13; ++k) {
        // Case k sits in row k + 2, column k % 10: k = 12 gives 10 * 14 + 2 = cell 142.
        const int32_t i = 10 * (k + 2) + k % 10;
        cell_item[i] = cases[k].code;
        cell_item_y[i] = k < 4 ? ys[k] : cell_row_y(k + 2);
    }
    stage_reset();
    for (int32_t k = 0; k < 13; ++k) {
        const int32_t i = 10 * (k + 2) + k % 10;
        EXPECT_EQ(cell_item[i], cases[k].kept) << "code " << cases[k].code;
    }
    // Covers the cells no case touched as well. The height is written out here, so row 16 must
    // give 28 + 7 * 16 = 140.
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        EXPECT_EQ(cell_item_y[i], 28 + 7 * (i / 10)) << "cell " << i;
}

TEST_F(StageReset, TwiceIsOnce) {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        // 7 and 40 share no factor, so the codes run through all of 0 to 39.
        cell_item[i] = (i * 7) % 40;
        cell_item_y[i] = 200 - i;
    }
    play.paddle_width = 15;
    stage_reset();
    int32_t items[BLOCK_CELLS], ys[BLOCK_CELLS];
    std::memcpy(items, cell_item, sizeof items);
    std::memcpy(ys, cell_item_y, sizeof ys);
    const PlayState once = play;
    stage_reset();
    EXPECT_EQ(std::memcmp(items, cell_item, sizeof items), 0);
    EXPECT_EQ(std::memcmp(ys, cell_item_y, sizeof ys), 0);
    EXPECT_EQ(std::memcmp(&once, &play, sizeof play), 0);
}
