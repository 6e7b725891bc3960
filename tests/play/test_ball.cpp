// The ball against walls, blocks and paddle, its move and the idle rule.
#include "play/ball.h"

#include "play/play_state.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"

#include <vector>

using Ball = GameTest;

// Puts the ball at x, y flying dx, dy at speed 3.
static void aim(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    // Sets position and direction only. The speed of 3 comes from the reset state, so a test that
    // needs another one sets play.ball_speed itself.
    play.ball_x = x;
    play.ball_y = y;
    play.ball_dx = dx;
    play.ball_dy = dy;
}

// The ball is put back inside when it reaches a limit: x at 0 or less becomes 1, x at 230 or more
// becomes 229, and y at 10 or less becomes 11, however far it overshot. It is lost from y 233 on,
// but a side wall met in the same check comes first, so x 0, y 240 only bounces.
TEST_F(Ball, WallCheck) {
    struct Case {
        int32_t x, y, dx, dy;
        int32_t want_x, want_y, want_dx, want_dy;
        bool lost;
    };
    const std::vector<Case> cases = {
        {0, 100, -1, 1, 1, 100, 1, 1, false},     {-4, 100, -2, -1, 1, 100, 2, -1, false},
        {0, 240, -1, 1, 1, 240, 1, 1, false}, // the loss waits for the next check
        {230, 100, 1, 1, 229, 100, -1, 1, false}, {235, 5, 2, -1, 229, 5, -2, -1, false},
        {229, 100, 1, 1, 229, 100, 1, 1, false},  {1, 100, -1, 1, 1, 100, -1, 1, false},
        {100, 10, 1, -1, 100, 11, 1, 1, false},   {100, 4, 1, -2, 100, 11, 1, 2, false},
        {100, 11, 1, -1, 100, 11, 1, -1, false},  {100, 232, 1, 1, 100, 232, 1, 1, false},
        {100, 233, 1, 1, 100, 233, 1, 1, true},   {229, 240, 1, 1, 229, 240, 1, 1, true},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        // Start from the rally, so that a change to PHASE_LOST can only come from the check.
        loop.play_phase = PHASE_RALLY;
        aim(c.x, c.y, c.dx, c.dy);
        wall_check();
        EXPECT_EQ(play.ball_x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(play.ball_y, c.want_y) << c.x << "," << c.y;
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.x << "," << c.y;
        EXPECT_EQ(play.ball_dy, c.want_dy) << c.x << "," << c.y;
        EXPECT_EQ(loop.play_phase == PHASE_LOST, c.lost) << c.x << "," << c.y;
    }
}

// The side bounce depends on whether the step crosses the block's edge. From x 17 the ball's left
// edge goes to 20, the block's first column, and dx turns; from x 14 it gets only to 17, so the
// overlap turns dy instead. Coming from the right, a start at x 39 or beyond turns dx.
TEST_F(Ball, BlockBounceDirection) {
    // Cell 0 spans x 20 to 39 and y 28 to 34.
    struct Case {
        const char *what;
        int32_t x, y, dx, dy;
        int32_t want_dx, want_dy;
    };
    const std::vector<Case> cases = {
        {"left edge crossed", 18, 36, 1, -1, -1, -1},
        {"left edge just reached", 17, 36, 1, -1, -1, -1},
        {"box overlaps, left edge not crossed", 14, 36, 1, -1, 1, 1},
        {"starts at the right edge", 39, 36, -1, -1, 1, -1},
        {"starts beyond the right edge", 41, 36, -2, -1, 2, -1},
        {"from below", 25, 37, 1, -1, 1, 1},
        {"from above", 25, 20, -1, 1, -1, -1},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        // A block of 2 is left at 1 by exactly one hit, so a second hit in the same pass would
        // show.
        cell_block[0] = 2;
        aim(c.x, c.y, c.dx, c.dy);
        block_pass();
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.what;
        EXPECT_EQ(play.ball_dy, c.want_dy) << c.what;
        EXPECT_EQ(cell_block[0], 1) << c.what;
        // The ball turns but does not move here.
        EXPECT_EQ(play.ball_x, c.x) << c.what;
        // The predicted place keeps the direction from before the bounce: from x 18 with dx 1 it
        // is 21, although dx is now -1.
        EXPECT_EQ(play.next_ball_x, c.x + 3 * c.dx) << c.what;
    }
}

// The predicted box falls on cell 0, which is empty; the only block stands five columns to the
// right. Neither direction, block nor score may change.
TEST_F(Ball, MissesAnEmptyCellAndAFarBlock) {
    cell_block[5] = 3;
    aim(25, 37, 1, -1);
    block_pass();
    EXPECT_EQ(play.ball_dy, -1);
    EXPECT_EQ(cell_block[5], 3);
    EXPECT_EQ(score, 0);
}

// The ball goes from 36, 37 to 39, 34 and touches three blocks at once, but the pass stops at the
// lowest cell number.
TEST_F(Ball, OnlyTheFirstCellInOrderIsHit) {
    cell_block[0] = 1;
    cell_block[1] = 1;
    cell_block[10] = 1;
    aim(36, 37, 1, -1); // the predicted box meets cells 0, 1 and 10
    block_pass();
    EXPECT_EQ(cell_block[0], 0);
    EXPECT_EQ(cell_block[1], 1);
    EXPECT_EQ(cell_block[10], 1);
    // The points for one block, not for three.
    EXPECT_EQ(score, 30);
}

// A hit takes one off blocks 3, 2 and 1 and scores 30. The item stays as it was until the block is
// gone, when 5 becomes 10; an empty item stays 0. Steel, block 4, turns the ball but gives no
// points and leaves the idle count running.
TEST_F(Ball, DamageScoreAndItemRelease) {
    struct Case {
        int32_t block, item;
        int32_t want_block, want_item, want_score, want_idle;
    };
    const std::vector<Case> cases = {
        {3, 5, 2, 5, 30, 0}, {2, 5, 1, 5, 30, 0}, {1, 5, 0, 10, 30, 0},
        {1, 0, 0, 0, 30, 0}, {4, 5, 4, 5, 0, 77}, // steel: bounce only
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        cell_block[0] = c.block;
        cell_item[0] = c.item;
        // A value other than 0, so that a count set back by the hit differs from one left alone.
        play.idle_frames = 77;
        aim(25, 37, 1, -1);
        block_pass();
        EXPECT_EQ(play.ball_dy, 1);
        EXPECT_EQ(cell_block[0], c.want_block) << c.block;
        EXPECT_EQ(cell_item[0], c.want_item) << c.block;
        EXPECT_EQ(score, c.want_score) << c.block;
        EXPECT_EQ(play.idle_frames, c.want_idle) << c.block;
    }
}

// The ball bounces in every case; the timer decides only whether the block suffers. At 10 it is
// still shielded, at 9 it breaks.
TEST_F(Ball, BarrierShieldsTheBlocksUntilItsLastFrames) {
    for (int32_t timer : {298, 10, 9, 0}) {
        reset_all_game_state();
        play.active_item = ITEM_BARRIER;
        play.item_timer = timer;
        cell_block[0] = 1;
        aim(25, 37, 1, -1);
        block_pass();
        EXPECT_EQ(play.ball_dy, 1);
        EXPECT_EQ(cell_block[0], timer > 9 ? 1 : 0) << timer;
    }
}

// The score stops at 999999 instead of passing it: 999980 + 30 would be 1000010. From 999960 the
// full 30 still fits.
TEST_F(Ball, ScoreCap) {
    struct Case {
        int32_t before, after;
    };
    for (const Case c :
         std::vector<Case>{{0, 30}, {999960, 999990}, {999980, 999999}, {999999, 999999}}) {
        reset_all_game_state();
        score = c.before;
        cell_block[0] = 2;
        aim(25, 37, 1, -1);
        block_pass();
        EXPECT_EQ(score, c.after) << c.before;
    }
}

// Distances 192 to 198 put the shot's top at y 34 to 28, inside the cell; 191 gives 35 and misses.
// Across, x 12 hits and 11 does not, so a shot reaches 8 pixels to the right of its x. A hit
// scores 12, less than the ball's 30, and steel uses the shot up without scoring.
TEST_F(Ball, LaserShots) {
    struct Case {
        int32_t block, item, x, dist;
        int32_t want_block, want_score;
        bool spent;
    };
    // Cell 0 spans x 20 to 39 and y 28 to 34; a shot's top is 226 - dist.
    const std::vector<Case> cases = {
        {2, 0, 30, 195, 1, 12, true}, {1, 5, 30, 192, 0, 12, true}, {4, 0, 30, 195, 4, 0, true},
        {2, 0, 12, 195, 1, 12, true}, {2, 0, 11, 195, 2, 0, false}, {2, 0, 39, 198, 1, 12, true},
        {2, 0, 40, 195, 2, 0, false}, {2, 0, 30, 191, 2, 0, false}, {0, 0, 30, 195, 0, 0, false},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        cell_block[0] = c.block;
        cell_item[0] = c.item;
        // Slot 3 is used with the slots before it left as reset, so the pass has to look beyond
        // the first one.
        loop.shot_x[3] = c.x;
        loop.shot_range[3] = 234;
        loop.shot_dist[3] = c.dist;
        block_pass();
        EXPECT_EQ(cell_block[0], c.want_block) << c.x << "," << c.dist;
        EXPECT_EQ(cell_item[0], c.item) << "a shot never releases an item";
        EXPECT_EQ(score, c.want_score) << c.x << "," << c.dist;
        // A spent shot has both its range and its distance set to 400; one that met nothing keeps
        // the values it came with.
        EXPECT_EQ(loop.shot_range[3], c.spent ? 400 : 234) << c.x << "," << c.dist;
        EXPECT_EQ(loop.shot_dist[3], c.spent ? 400 : c.dist) << c.x << "," << c.dist;
    }
}

// Ball and shot would each hit a block in this pass. The ball's hit ends it, so the shot keeps its
// distance of 190 and cell 15 stays whole.
TEST_F(Ball, BallHitEndsThePassBeforeLaterShots) {
    cell_block[0] = 2;
    cell_block[15] = 2;
    aim(25, 37, 1, -1);
    loop.shot_x[0] = 120;
    loop.shot_range[0] = 234;
    loop.shot_dist[0] = 190; // its top at y 36 is in cell 15's row
    block_pass();
    EXPECT_EQ(cell_block[0], 1);
    EXPECT_EQ(cell_block[15], 2);
    EXPECT_EQ(loop.shot_dist[0], 190);
}

// The count goes up by one a frame, and on reaching 1000 it returns to 0 and clears the steel.
// Frozen play and the barrier hold the count at 999, but the limit is tested all the same: a count
// already at 1000 clears the steel even while frozen. The laser item does not hold it.
TEST_F(Ball, IdleRule) {
    struct Case {
        int32_t frozen, item, idle;
        int32_t want_idle;
        bool steel_gone;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 1, false},
        {0, 0, 998, 999, false},
        {0, 0, 999, 0, true},
        {1, 0, 999, 999, false},
        {0, ITEM_BARRIER, 999, 999, false},
        {1, 0, 1000, 0, true},
        {0, ITEM_LASER, 999, 0, true},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        // Steel next to an ordinary block: only the steel may go.
        cell_block[3] = 4;
        cell_block[4] = 2;
        play.play_frozen = c.frozen;
        play.active_item = c.item;
        play.idle_frames = c.idle;
        idle_rule();
        EXPECT_EQ(play.idle_frames, c.want_idle) << c.idle;
        EXPECT_EQ(cell_block[3], c.steel_gone ? 0 : 4) << c.idle;
        EXPECT_EQ(cell_block[4], 2);
    }
}

// In a rally each axis moves by its direction times speed plus bonus: 2 + 3 with directions -1, -2
// takes 100, 100 to 95, 90. During the serve only y moves, and a lost ball stays where it is.
TEST_F(Ball, MoveByPhase) {
    struct Case {
        int32_t phase, speed, bonus, dx, dy;
        int32_t want_x, want_y;
    };
    const std::vector<Case> cases = {
        {PHASE_RALLY, 3, 0, 1, -1, 103, 97}, {PHASE_RALLY, 2, 0, 2, 1, 104, 102},
        {PHASE_RALLY, 2, 3, -1, -2, 95, 90}, {PHASE_SERVE, 3, 0, -1, 1, 100, 103},
        {PHASE_LOST, 3, 0, 1, 1, 100, 100},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        loop.play_phase = c.phase;
        play.ball_speed = c.speed;
        play.speed_bonus = c.bonus;
        aim(100, 100, c.dx, c.dy);
        ball_move();
        EXPECT_EQ(play.ball_x, c.want_x) << c.phase;
        EXPECT_EQ(play.ball_y, c.want_y) << c.phase;
    }
}

// A fast paddle changes the angle as well as turning the ball. Driven the ball's own way, a
// diagonal 1, 1 flattens to 2, -1; driven against it, it steepens to 1, -2, both at speed 2. A
// steep ball takes the paddle's direction, and a flat one driven against becomes diagonal, both at
// speed 3.
TEST_F(Ball, FastPaddleTable) {
    struct Case {
        int32_t paddle_dir, dx, dy;
        int32_t want_dx, want_dy, want_speed; // want_dy after the bounce
    };
    const std::vector<Case> cases = {
        {+1, 1, 1, 2, -1, 2},
        {+1, 1, 2, 1, -1, 3},
        {+1, -1, 1, -1, -2, 2},
        {+1, -1, 2, 1, -1, 3},
        {+1, -2, 1, -1, -1, 3},
        {-1, 1, 1, 1, -2, 2},
        {-1, 1, 2, -1, -1, 3},
        {-1, -1, 1, -2, -1, 2},
        {-1, -1, 2, -1, -1, 3},
        {-1, 2, 1, 1, -1, 3},
        // Unchanged: not driven, a flat ball driven its own way, a rising ball.
        {0, 1, 1, 1, -1, 7},
        {0, -2, 1, -2, -1, 7},
        {+1, 2, 1, 2, -1, 7},
        {-1, -2, 1, -2, -1, 7},
        {+1, 1, -1, 1, 1, 7},
        {-1, -1, -2, -1, 2, 7},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.paddle_x = 100;
        play.paddle_speed = 11;
        play.paddle_dir = c.paddle_dir;
        play.ball_speed = 7; // a marker: the table never leaves 7
        aim(110, 226, c.dx, c.dy);
        paddle_bounce();
        // The ball is lifted from 226 to the paddle's line at 224, in the unchanged cases too.
        EXPECT_EQ(play.ball_y, 224);
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.paddle_dir << " " << c.dx << " " << c.dy;
        EXPECT_EQ(play.ball_dy, c.want_dy) << c.paddle_dir << " " << c.dx << " " << c.dy;
        EXPECT_EQ(play.ball_speed, c.want_speed) << c.paddle_dir << " " << c.dx << " " << c.dy;
    }
}

// Up to paddle speed 7, a driven paddle only reverses dy. The same diagonal ball would leave a
// paddle of speed 11 with dx 2 and speed 2; here dx stays 1 and the speed stays at the reset value
// of 3.
TEST_F(Ball, SlowPaddleOnlyTurnsTheBall) {
    for (int32_t speed : {-1, 0, 2, 4, 7}) {
        reset_all_game_state();
        play.paddle_speed = speed;
        play.paddle_dir = 1;
        aim(110, 225, 1, 1);
        paddle_bounce();
        EXPECT_EQ(play.ball_dx, 1);
        EXPECT_EQ(play.ball_dy, -1);
        EXPECT_EQ(play.ball_speed, 3);
    }
}

// Both ends of the span count: a paddle 40 wide at x 100 takes ball x from 100 to 140, and one 15
// wide up to 115. The ball must have come down to y 224; from there on any depth bounces, and even
// y 300 is brought back to 224.
TEST_F(Ball, PaddleSpan) {
    struct Case {
        int32_t width, x, y;
        bool bounces;
    };
    // The paddle is at x 100.
    const std::vector<Case> cases = {
        {40, 99, 230, false},  {40, 100, 230, true}, {40, 140, 230, true},
        {40, 141, 230, false}, {15, 115, 226, true}, {15, 116, 226, false},
        {40, 120, 223, false}, {40, 120, 224, true}, {40, 120, 300, true}, // no lower limit
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.paddle_width = c.width;
        aim(c.x, c.y, 1, 1);
        paddle_bounce();
        EXPECT_EQ(play.ball_dy, c.bounces ? -1 : 1) << c.x << "," << c.y;
        EXPECT_EQ(play.ball_y, c.bounces ? 224 : c.y) << c.x << "," << c.y;
    }
}
