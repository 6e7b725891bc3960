// Items, the laser and the warp holes in whole play frames run through the
// game's frame loop, on stages set up directly.
#include "frame_driver.h"
#include "warp_ball.h"

#include "play/items.h"
#include "play/play_controls.h"
#include "play/play_state.h"
#include "shell/buttons.h"
#include "shell/rules.h"
#include "stage/block_field.h"
#include "stage/stage_intro.h"
#include "stage/stage_reset.h"
#include "support/game_fixture.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t LAUNCH_FRAME = 31; // B at the serve prompt

class ItemsInPlay : public GameTest {
  protected:
    // Stage s as its intro leaves it, with every block gone but one in the
    // top-left cell, so that no block is near a hole or an item's column.
    void start_stage(int32_t s) {
        reset_all_game_state();
        loop.stage_index = s - 1;
        load_stage();
        stage_reset();
        for (int32_t i = 0; i < BLOCK_CELLS; ++i)
            cell_block[i] = cell_item[i] = 0;
        cell_block[0] = 3;
        loop.game_state = STATE_PLAY;
        loop.play_phase = PHASE_SERVE;
        loop.state_timer = 0;
        drive_frames(0, LAUNCH_FRAME, [](int32_t f) {
            if (f == LAUNCH_FRAME)
                tap_button(BUTTON_B);
        });
        ASSERT_EQ(loop.play_phase, PHASE_RALLY);
    }

    static void run_frame_at(int32_t f, const std::function<void(int32_t)> &before = {}) {
        drive_frames(f, f, before);
    }
};

int32_t hole_count() {
    int32_t n = 0;
    for (int32_t j = 0; j < WARP_SLOTS; ++j)
        if (warp_hole_x[j] != 0 && warp_hole_y[j] != 0)
            ++n;
    return n;
}

} // namespace

// Every hole of stages 5 to 9 swallows the ball: 8 frames in the hole, 32
// hidden, 19 in the exit hole chosen by the generator seeded with the clock,
// then the release with the rest and its bonus.
TEST_F(ItemsInPlay, WarpCaptureOnStagesFiveToNine) {
    for (int32_t s = 5; s <= 9; ++s) {
        start_stage(s);
        const int32_t n = hole_count();
        ASSERT_EQ(n, s - 4);
        for (int32_t entry = 0; entry < n; ++entry) {
            SCOPED_TRACE("stage " + std::to_string(s) + " hole " + std::to_string(entry));
            start_stage(s);
            const int32_t hx = warp_hole_x[entry], hy = warp_hole_y[entry];
            const int32_t capture = 40 + 3 * entry;
            for (int32_t f = LAUNCH_FRAME + 1; f < capture; ++f)
                run_frame_at(f);
            play.ball_x = hx + 5;
            play.ball_y = hy + 5;
            play.ball_dx = 1;
            play.ball_dy = -1;

            std::srand(26 * (capture + 39)); // the clock in the frame of warp_timer 40
            const int32_t exit = std::rand() % n;
            const int32_t turn = std::rand() % 3;
            const int32_t turned = n % 2 == 1 ? -1 : 1; // the turn is made once per hole

            std::vector<int32_t> dx;
            for (int32_t k = 0; k <= 58; ++k) {
                run_frame_at(capture + k);
                dx.push_back(play.ball_dx);
                const int32_t t = k + 1; // warp_timer during the frame
                SCOPED_TRACE("warp_timer " + std::to_string(t));
                expect_warped_ball(t, hx + 5, hy + 5, exit);
                // While hidden, each frame's wall check finds the ball at x -10
                // and reverses it; the exit choice's turn comes on top.
                if (t >= 10 && t <= 41) {
                    const int32_t choice = t == 40 && turn == 1 ? turned : 1;
                    EXPECT_EQ(dx[k], -dx[k - 1] * choice);
                }
            }
            EXPECT_EQ(play.warp_exit_hole, exit);
            EXPECT_EQ(play.warp_cooldown, 119);
            EXPECT_EQ(play.speed_bonus, 1);
            // 32 reversals at the wall cancel; the turn stands on stages with an
            // odd number of holes.
            EXPECT_EQ(play.ball_dx, turn == 1 ? turned : 1);
            EXPECT_EQ(play.ball_dy, turn == 2 ? -turned : -1);
            // The ball leaves the exit hole one step faster.
            const int32_t from_x = play.ball_x, from_y = play.ball_y;
            run_frame_at(capture + 59);
            EXPECT_EQ(play.ball_x, from_x + 4 * play.ball_dx);
            EXPECT_EQ(play.ball_y, from_y + 4 * play.ball_dy);
            EXPECT_EQ(play.warp_timer, 0);
        }
    }
}

TEST_F(ItemsInPlay, CaptureTurnsTheItemInForceIntoAReset) {
    start_stage(5);
    play.active_item = ITEM_SHRINK;
    play.item_timer = 150;
    play.paddle_width = 15;
    play.speed_bonus = 0;
    cell_item[45] = ITEM_STEER; // falling
    cell_item_y[45] = 120;
    const int32_t capture = 40;
    for (int32_t f = LAUNCH_FRAME + 1; f < capture; ++f)
        run_frame_at(f);
    play.ball_x = 196;
    play.ball_y = 134;
    run_frame_at(capture);
    EXPECT_EQ(play.warp_timer, 2);
    EXPECT_EQ(play.active_item, ITEM_RESET);
    EXPECT_EQ(play.item_timer, 300);
    EXPECT_EQ(cell_item[45], 0);
    run_frame_at(capture + 1);
    EXPECT_EQ(play.paddle_width, 15);
    run_frame_at(capture + 2); // the reset's action
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(play.item_timer, 297);
}

TEST_F(ItemsInPlay, BarrierKeepsTheHolesShut) {
    start_stage(6);
    play.active_item = ITEM_BARRIER;
    play.item_timer = 150;
    for (int32_t f = LAUNCH_FRAME + 1; f < 40; ++f)
        run_frame_at(f);
    for (int32_t f = 40; f < 45; ++f) {
        run_frame_at(f, [](int32_t) {
            play.ball_x = 44 + 5;
            play.ball_y = 125 + 5;
        });
        EXPECT_EQ(play.warp_timer, 0);
    }
}

// A laser falls onto the paddle while Y is already held: the gun mounts in
// a 31-frame frozen scene, but charging waits for a fresh press of Y; a full
// charge then breaks a block without setting its item free.
TEST_F(ItemsInPlay, LaserCaughtWithYHeldThenChargedFiredAndHitting) {
    start_stage(1);
    cell_item[4] = ITEM_LASER; // column x 100, over the paddle
    cell_item_y[4] = 214;
    cell_block[104] = 1; // row 10, y 98 to 104, above the gun
    cell_item[104] = ITEM_SHRINK / 2;
    // The ball is held out of the way, so only the item and the laser act.
    const auto hold_ball = [](int32_t) {
        play.ball_x = 160;
        play.ball_y = 150;
    };
    int32_t f = LAUNCH_FRAME + 1;
    for (; f < 42; ++f)
        run_frame_at(f, [&](int32_t g) {
            hold_ball(g);
            if (g == 38)
                replay_queue_button(BUTTON_Y, true);
        });
    EXPECT_EQ(loop.fire_held, 0);
    run_frame_at(f++, hold_ball); // the catch
    EXPECT_EQ(play.active_item, ITEM_LASER);
    EXPECT_EQ(score, 120);
    int32_t frozen = 0;
    for (; f < 80; ++f) {
        run_frame_at(f, hold_ball);
        frozen += play.play_frozen;
        EXPECT_EQ(loop.laser_charge, 0);
    }
    EXPECT_EQ(frozen, 30); // the scene's last frame unfreezes play
    EXPECT_EQ(loop.laser_armed, 1);
    run_frame_at(f++, [&](int32_t g) {
        hold_ball(g);
        replay_queue_button(BUTTON_Y, false);
        replay_queue_button(BUTTON_Y, true);
    });
    EXPECT_EQ(loop.laser_charge, 1);
    for (; f < 110; ++f)
        run_frame_at(f, hold_ball);
    EXPECT_EQ(loop.laser_charge, 26);
    run_frame_at(f++, [&](int32_t g) {
        hold_ball(g);
        replay_queue_button(BUTTON_Y, false);
    });
    EXPECT_EQ(loop.shot_x[0], 116);
    EXPECT_EQ(loop.shot_range[0], 234);
    while (cell_block[104] != 0 && f < 200)
        run_frame_at(f++, hold_ball);
    EXPECT_EQ(f, 152); // 123 px of flight at 3 px a frame
    EXPECT_EQ(score, 132);
    EXPECT_EQ(cell_item[104], ITEM_SHRINK / 2);
    EXPECT_EQ(loop.shot_range[0], 400);
}

// With four lives an extra life is caught, and during its scene the hidden
// sequence gives the fifth. By the first rules play freezes for good: every
// frame the same, the ball still; since the second the scene plays to its
// end, no sixth life, and the ball moves on.
TEST_F(ItemsInPlay, FifthLifeFromTheSequenceDuringTheExtraLifeScene) {
    for (const int32_t rules : {RULES_FIRST, RULES_EXTRA_LIFE_SCENE_ENDS}) {
        start_stage(1);
        rules_version = rules;
        loop.lives = 4;
        play.active_item = ITEM_EXTRA_LIFE; // as a catch leaves it
        play.item_timer = ITEM_TIMER_CAUGHT;
        int32_t f = LAUNCH_FRAME + 1;
        for (int32_t i = 0; i < 3; ++i)
            run_frame_at(f++);
        ASSERT_EQ(play.item_scene, ITEM_SCENE_EXTRA_LIFE);
        for (int32_t button : hidden_sequence)
            run_frame_at(f++, [&](int32_t) { tap_button(button); });
        ASSERT_EQ(loop.lives, 5) << rules;
        const int32_t ball_x = play.ball_x, ball_y = play.ball_y;
        for (int32_t i = 0; i < 300; ++i)
            run_frame_at(f++);
        EXPECT_EQ(loop.lives, 5) << rules;
        if (rules == RULES_FIRST) {
            EXPECT_EQ(play.play_frozen, 1);
            EXPECT_EQ(play.item_scene, ITEM_SCENE_EXTRA_LIFE);
            EXPECT_EQ(play.active_item, ITEM_RESET);
            EXPECT_EQ(std::make_pair(play.ball_x, play.ball_y), std::make_pair(ball_x, ball_y));
        } else {
            EXPECT_EQ(play.play_frozen, 0);
            EXPECT_EQ(play.item_scene, 0);
            EXPECT_EQ(play.active_item, 0);
            EXPECT_NE(std::make_pair(play.ball_x, play.ball_y), std::make_pair(ball_x, ball_y));
        }
    }
}
