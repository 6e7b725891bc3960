// Released items: the catch window, points, the barrier and the bottom edge.
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include "play/play_state.h"
#include "present/item_pass.h"
#include "stage/block_field.h"

#include <tuple>

namespace {

// The cell of column c (item x 20 + 20 c) in row 0.
int32_t column_cell(int32_t c) {
    // Cells are numbered ten to a row, 10 * row + column, so in row 0 the cell is the column
    // itself.
    return c;
}

// Puts a falling item straight into the cell arrays at any height, with no block hit first. The
// full item code marks it as released; half the code is an item still in its block.
void release(int32_t cell, int32_t code, int32_t y) {
    cell_item[cell] = code;
    cell_item_y[cell] = y;
}

} // namespace

using ItemPass = GameTest;

TEST_F(ItemPass, CatchWindowOverAPaddleAt100) {
    struct Case {
        int32_t column; // item x is 20 + 20 column
        int32_t y;
        bool caught;
    };
    // The first four cases step y in column 4 and find the window 224 to 233; the others step the
    // column at y 228 and find 3 to 6, so x 80 to 140. Column 3 covers x 80 to 99 and is caught
    // although it ends just short of 100.
    const Case cases[] = {
        {4, 223, false}, {4, 224, true}, {4, 233, true}, {4, 234, false},
        {2, 228, false}, {3, 228, true}, {6, 228, true}, {7, 228, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " y " + std::to_string(c.y));
        reset_all_game_state();
        const int32_t cell = column_cell(c.column);
        release(cell, ITEM_STEER, c.y);
        update_items();
        if (c.caught) {
            EXPECT_EQ(cell_item[cell], 0);
            EXPECT_EQ(score, 150);
            EXPECT_EQ(play.active_item, ITEM_STEER);
            EXPECT_EQ(play.item_timer, 300);
        } else {
            EXPECT_EQ(cell_item[cell], ITEM_STEER);
            // A missed item has still fallen by one in the same call: y 223 becomes 224, where the
            // next call would catch it.
            EXPECT_EQ(cell_item_y[cell], c.y + 1);
            EXPECT_EQ(score, 0);
            EXPECT_EQ(play.active_item, 0);
        }
    }
}

TEST_F(ItemPass, EachItemScoresItsPoints) {
    const std::pair<int32_t, int32_t> points[] = {
        {ITEM_RESET, 80},  {ITEM_SHRINK, 260},  {ITEM_SPEED_UP, 220},   {ITEM_REVERSE, 300},
        {ITEM_STEER, 150}, {ITEM_BARRIER, 450}, {ITEM_EXTRA_LIFE, 100}, {ITEM_LASER, 120},
    };
    for (const auto &p : points) {
        reset_all_game_state();
        // Starting from 1000 shows that the points are added to the score, not written over it.
        score = 1000;
        release(column_cell(5), p.first, 230);
        update_items();
        EXPECT_EQ(score, 1000 + p.second) << p.first;
        EXPECT_EQ(play.active_item, p.first);
    }
}

TEST_F(ItemPass, ScoreStopsAt999999) {
    // The barrier is worth 450, so 999549 lands exactly on 999999, while 999550 would reach
    // 1000000 and is held.
    const std::pair<int32_t, int32_t> cases[] = {
        {999000, 999450}, {999549, 999999}, {999550, 999999}, {999999, 999999}};
    for (const auto &c : cases) {
        reset_all_game_state();
        score = c.first;
        release(column_cell(5), ITEM_BARRIER, 230);
        update_items();
        EXPECT_EQ(score, c.second) << c.first;
    }
}

TEST_F(ItemPass, LostBallOrItemSceneScoresButPutsNothingInForce) {
    struct Case {
        int32_t ball_y, item_scene;
        bool takes_effect;
    };
    // The ball counts as lost from y 233. The scene cases keep it at 150, so that the scene alone
    // decides.
    const Case cases[] = {{232, 0, true}, {233, 0, false}, {150, 1, false}, {150, 6, false}};
    for (const Case &c : cases) {
        reset_all_game_state();
        play.ball_y = c.ball_y;
        play.item_scene = c.item_scene;
        play.active_item = ITEM_SHRINK;
        play.item_timer = 120;
        release(column_cell(5), ITEM_LASER, 230);
        update_items();
        EXPECT_EQ(play.active_item, c.takes_effect ? ITEM_LASER : ITEM_SHRINK) << c.ball_y;
        // The timer goes from 120 to 300 even when the old item stays in force.
        EXPECT_EQ(play.item_timer, 300);
        EXPECT_EQ(score, 120);
        EXPECT_EQ(cell_item[column_cell(5)], 0);
    }
}

TEST_F(ItemPass, CaughtBarrierTakesLaterItemsAtOnceAndEarlierOnesNextFrame) {
    const int32_t before = 10 * 3 + 1; // visited before the barrier item
    const int32_t barrier = 10 * 4 + 5;
    // Once the barrier is in force, an item at y 175 is taken at once and one at 174 must fall
    // once more. Column 1 is x 40, outside the paddle's reach, so these catches are the barrier's
    // doing.
    const int32_t after_low = 10 * 5 + 1;
    const int32_t after_high = 10 * 6 + 1;
    release(before, ITEM_LASER, 180);
    release(barrier, ITEM_BARRIER, 228);
    release(after_low, ITEM_STEER, 175);
    release(after_high, ITEM_REVERSE, 174);
    update_items();
    // The steer item taken later in the same pass does not replace the barrier.
    EXPECT_EQ(play.active_item, ITEM_BARRIER);
    EXPECT_EQ(cell_item[barrier], 0);
    EXPECT_EQ(cell_item[before], ITEM_LASER);
    EXPECT_EQ(cell_item_y[before], 181);
    EXPECT_EQ(cell_item[after_low], 0);
    EXPECT_EQ(cell_item[after_high], ITEM_REVERSE);
    EXPECT_EQ(cell_item_y[after_high], 175);
    // The barrier is now in force from the first cell on, and the two items left stand at 181 and
    // 175, both low enough.
    update_items();
    EXPECT_EQ(cell_item[before], 0);
    EXPECT_EQ(cell_item[after_high], 0);
}

TEST_F(ItemPass, ItemsLeaveAtTheBottom) {
    release(column_cell(0), ITEM_STEER, 239);
    release(column_cell(9), ITEM_STEER, 240);
    update_items();
    EXPECT_EQ(cell_item[column_cell(0)], ITEM_STEER);
    EXPECT_EQ(cell_item_y[column_cell(0)], 240);
    EXPECT_EQ(cell_item[column_cell(9)], 0);
    EXPECT_EQ(cell_item_y[column_cell(9)], 200);
}

TEST_F(ItemPass, ItemsHangWhileFrozenOrClearedAndHiddenItemsStay) {
    struct Case {
        int32_t frozen, blocks_left, moves;
    };
    for (const Case &c : {Case{0, 170, 1}, Case{1, 170, 0}, Case{0, 0, 0}}) {
        reset_all_game_state();
        play.play_frozen = c.frozen;
        play.blocks_left = c.blocks_left;
        release(column_cell(1), ITEM_EXTRA_LIFE, 100);
        // Column 4 at y 228 lies inside the catch window, so a released item here would be caught
        // in the first case.
        release(column_cell(4), ITEM_EXTRA_LIFE / 2, 228); // still hidden in its block
        update_items();
        EXPECT_EQ(cell_item_y[column_cell(1)], 100 + c.moves);
        EXPECT_EQ(cell_item[column_cell(4)], ITEM_EXTRA_LIFE / 2);
        EXPECT_EQ(cell_item_y[column_cell(4)], 228);
    }
}

TEST_F(ItemPass, RemovingFallingItemsKeepsThoseAtTheirRow) {
    const int32_t resting = 10 * 2 + 3, falling = 10 * 2 + 4;
    release(resting, ITEM_LASER, cell_row_y(2));
    release(falling, ITEM_LASER, cell_row_y(2) + 1);
    remove_falling_items();
    EXPECT_EQ(cell_item[resting], ITEM_LASER);
    EXPECT_EQ(cell_item_y[resting], cell_row_y(2));
    EXPECT_EQ(cell_item[falling], 0);
    // A removed item's y is set to 200, as when it leaves at the bottom.
    EXPECT_EQ(cell_item_y[falling], 200);
}

namespace {

using ItemPassPictures = WithProbePictures<ItemPass>;

} // namespace

TEST_F(ItemPassPictures, EachItemFallsInItsColumnWithItsSprite) {
    const std::tuple<int32_t, int32_t, int32_t> sprites[] = {
        {ITEM_RESET, 258, 0},      {ITEM_SHRINK, 278, 0}, {ITEM_SPEED_UP, 298, 0},
        {ITEM_REVERSE, 318, 0},    {ITEM_STEER, 258, 7},  {ITEM_BARRIER, 278, 7},
        {ITEM_EXTRA_LIFE, 298, 7}, {ITEM_LASER, 318, 7},
    };
    // Earlier items stay in play as the loop goes on. Steps of 11 give each a column of its own,
    // and the last starts at y 137, far above the catch window.
    int32_t cell = 0;
    for (const auto &[code, sx, sy] : sprites) {
        SDL_FillRect(screen, nullptr, 0);
        release(cell, code, 60 + cell);
        update_items();
        const int32_t x = 20 + 20 * (cell % 10);
        // The item is drawn before it moves: at 60 + cell, though its y is 61 + cell after the
        // call.
        EXPECT_EQ(probe_at(x, 60 + cell), sheet_at(sx, sy)) << code;
        EXPECT_EQ(probe_at(x + 19, 66 + cell), sheet_at(sx + 19, sy + 6)) << code;
        EXPECT_EQ(cell_item_y[cell], 61 + cell);
        cell += 11;
    }
}

TEST_F(ItemPassPictures, FrozenItemsAreStillDrawn) {
    play.play_frozen = 1;
    release(column_cell(2), ITEM_LASER, 100);
    update_items();
    EXPECT_EQ(probe_at(60, 100), sheet_at(318, 7));
}
