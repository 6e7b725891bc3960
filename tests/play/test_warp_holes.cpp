// Warp holes: capture, the hold, the exit choice, the rest and its speed.
#include "support/game_fixture.h"
#include "support/probe_pictures.h"
#include "warp_ball.h"

#include "play/items.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

#include <cstdlib>
#include <tuple>

namespace {

// Drives the warp one frame at a time through warp_step and warp_rest and checks the shared play,
// loop and cell-item state after each call. A ball over an open hole is captured, warp_timer then
// counts the hold up to 59, and the release sets warp_cooldown, which warp_rest counts down until
// the holes can capture again. Most tests skip the lead-up by setting the timer or cooldown to the
// frame they need. The picture tests at the end build on the same fixture and read the drawn holes
// back from the screen.
class WarpHoles : public GameTest {
  protected:
    // The single hole of stage 5, at 191, 129.
    void SetUp() override {
        GameTest::SetUp();
        set_holes({{191, 129}});
    }

    void set_holes(const std::vector<std::pair<int32_t, int32_t>> &holes) {
        // All slots are rewritten, with 0, 0 marking an empty one. A position left over from an
        // earlier set would count as one more hole and change both the capture and the exit draw.
        // Pairs beyond WARP_SLOTS are dropped.
        for (int32_t j = 0; j < WARP_SLOTS; ++j) {
            const bool here = j < static_cast<int32_t>(holes.size());
            warp_hole_x[j] = here ? holes[j].first : 0;
            warp_hole_y[j] = here ? holes[j].second : 0;
        }
        warp_holes_on = 1;
    }
};

// The exit glibc's generator picks for a seed, and its turn (0 none, 1 dx,
// 2 dy).
std::pair<int32_t, int32_t> expected_exit(uint32_t seed, int32_t holes) {
    std::srand(seed);
    // The order of the two draws matters: the exit comes first and the turn second, from a single
    // seeding. Swapping them, or drawing once more in between, would predict other values than the
    // warp gets.
    const int32_t exit = std::rand() % holes;
    return {exit, std::rand() % 3};
}

} // namespace

TEST_F(WarpHoles, CaptureNeedsTheBallOverTheHoleAndTheHolesReady) {
    struct Case {
        int32_t ball_x, ball_y, cooldown, warp_timer, item;
        bool captured;
    };
    // Rows come in pairs on either side of one limit, and the limits themselves still capture. The
    // ball counts as 7 pixels across and the hole as its pixels 2 to 13, so from the left 186 + 7
    // = 193 touches 191 + 2, while 185 + 7 = 192 does not.
    const Case cases[] = {
        {204, 140, 0, 0, 0, true},             // right edge: 191 + 13
        {205, 140, 0, 0, 0, false},            //
        {186, 140, 0, 0, 0, true},             // left edge: 186 + 7 reaches 191 + 2
        {185, 140, 0, 0, 0, false},            //
        {195, 142, 0, 0, 0, true},             // bottom edge: 129 + 13
        {195, 143, 0, 0, 0, false},            //
        {195, 124, 0, 0, 0, true},             // top edge: 124 + 7 reaches 129 + 2
        {195, 123, 0, 0, 0, false},            //
        {195, 135, 16, 0, 0, true},            // the rest is nearly over
        {195, 135, 17, 0, 0, false},           //
        {195, 135, 0, 0, ITEM_BARRIER, false}, // the barrier keeps the holes shut
        {195, 135, 0, 0, ITEM_SHRINK, true},   //
    };
    for (const Case &c : cases) {
        // Each row needs a fresh state: a captured row leaves warp_timer running, and the next row
        // would go on with that hold instead of testing a capture.
        SetUp();
        play.ball_x = c.ball_x;
        play.ball_y = c.ball_y;
        play.warp_cooldown = c.cooldown;
        play.active_item = c.item;
        play.item_timer = 150;
        warp_step();
        // A capture reads 2, not 1, because the capturing call also runs the first frame of the
        // hold.
        EXPECT_EQ(play.warp_timer, c.captured ? 2 : 0) << c.ball_x << " " << c.ball_y;
        if (c.captured) {
            EXPECT_EQ(play.ball_x, 196);
            EXPECT_EQ(play.ball_y, 134);
            EXPECT_EQ(play.warp_cooldown, 0);
        }
    }
}

// The laser's mounting scene and the extra-life scene run only while their
// own item is in force; a capture would turn it into the reset and leave
// play frozen for good. So the holes wait until those scenes are over.
TEST_F(WarpHoles, NoCaptureDuringTheScenesOfTheItemInForce) {
    struct Case {
        int32_t item, scene;
        bool captured;
    };
    const Case cases[] = {
        {ITEM_LASER, ITEM_SCENE_LASER_MOUNT, false},
        {ITEM_EXTRA_LIFE, ITEM_SCENE_EXTRA_LIFE, false},
        {ITEM_SHRINK, ITEM_SCENE_SHRINK, true}, // its scene goes on after the capture
        {ITEM_LASER, ITEM_SCENE_NONE, true},
    };
    for (const Case &c : cases) {
        SetUp();
        play.ball_x = 195;
        play.ball_y = 135;
        play.active_item = c.item;
        play.item_scene = c.scene;
        play.play_frozen = c.scene != ITEM_SCENE_NONE;
        warp_step();
        // The timer is only compared with 0 because some rows are frozen, and a frozen hold does
        // not count on. The shrink row shows that the freeze alone does not prevent a capture.
        EXPECT_EQ(play.warp_timer != 0, c.captured) << c.item;
        EXPECT_EQ(play.active_item, c.captured ? ITEM_RESET : c.item) << c.item;
    }
}

TEST_F(WarpHoles, FirstHoleInSlotOrderCaptures) {
    // The ball at 106, 106 lies over both holes, whose reach is 102 to 113 and 106 to 117, so only
    // the slot order decides.
    set_holes({{100, 100}, {104, 104}, {0, 0}});
    play.ball_x = 106;
    play.ball_y = 106;
    warp_step();
    EXPECT_EQ(play.warp_entry_hole, 0);
    set_holes({{60, 60}, {104, 104}});
    // The first capture started a hold and moved the ball into the hole, so the timer and the
    // position must both be put back before a second capture can happen.
    play.warp_timer = 0;
    play.ball_x = 106;
    play.ball_y = 106;
    warp_step();
    EXPECT_EQ(play.warp_entry_hole, 1);
}

TEST_F(WarpHoles, CaptureTurnsTheItemIntoAResetAndTakesFallingItems) {
    play.ball_x = 195;
    play.ball_y = 135;
    play.active_item = ITEM_SPEED_UP;
    play.item_timer = 40;
    // An item counts as falling when its y differs from that of its cell's row. Cell 13 sits
    // exactly at its row and survives; cell 27 has left its row and is taken.
    cell_item[13] = ITEM_LASER; // resting at its row
    cell_item_y[13] = cell_row_y(1);
    cell_item[27] = ITEM_STEER; // falling
    cell_item_y[27] = 120;
    warp_step();
    EXPECT_EQ(play.active_item, ITEM_RESET);
    EXPECT_EQ(play.item_timer, 300);
    EXPECT_EQ(cell_item[13], ITEM_LASER);
    EXPECT_EQ(cell_item[27], 0);
    EXPECT_EQ(cell_item_y[27], 200);

    // With no item in force the capture has nothing to turn into a reset, so item and timer both
    // stay 0.
    SetUp();
    play.ball_x = 195;
    play.ball_y = 135;
    warp_step();
    EXPECT_EQ(play.active_item, 0);
    EXPECT_EQ(play.item_timer, 0);
}

TEST_F(WarpHoles, HoldTimelineAndRelease) {
    set_holes({{30, 149}, {84, 157}, {106, 97}, {209, 153}});
    loop.frame_start_tick = 26 * 1234;
    play.ball_x = 90;
    play.ball_y = 160;
    play.ball_dx = 1;
    play.ball_dy = -1;
    // Worked out before the loop, which is sound because the tick stays the same through the whole
    // hold and the warp seeds from it again.
    const int32_t exit = expected_exit(loop.frame_start_tick, 4).first;
    for (int32_t t = 1; t <= 59; ++t) {
        SCOPED_TRACE("warp_timer " + std::to_string(t));
        // The first pass is the capture itself, by the hole at 84, 157, which puts the ball at 84
        // + 5, 157 + 5. The last pass, at 59, is the release.
        warp_step();
        expect_warped_ball(t, 89, 162, exit);
    }
    EXPECT_EQ(play.warp_exit_hole, exit);
    EXPECT_EQ(play.warp_cooldown, 120);
    EXPECT_EQ(play.speed_bonus, 1);
    // Four holes: the turn was made four times and cancelled out.
    EXPECT_EQ(play.ball_dx, 1);
    EXPECT_EQ(play.ball_dy, -1);
}

TEST_F(WarpHoles, ExitAndTurnFollowTheClockSeededGenerator) {
    const std::vector<std::pair<int32_t, int32_t>> stage_holes[] = {
        {{191, 129}},
        {{44, 125}, {186, 150}},
        {{30, 151}, {122, 160}, {212, 15}},
        {{30, 149}, {84, 157}, {106, 97}, {209, 153}},
        {{23, 159}, {67, 141}, {120, 125}, {153, 156}, {200, 167}},
    };
    for (const auto &holes : stage_holes) {
        const int32_t n = static_cast<int32_t>(holes.size());
        for (uint32_t tick = 0; tick < 26 * 40; tick += 26) {
            SetUp();
            set_holes(holes);
            loop.frame_start_tick = tick;
            // The exit and the turn are drawn in the frame that sees 40, so one call is enough.
            // The ball shows up in the exit hole a frame later.
            play.warp_timer = 40;
            play.ball_dx = 2;
            play.ball_dy = -1;
            warp_step();
            const auto [exit, turn] = expected_exit(tick, n);
            EXPECT_EQ(play.warp_exit_hole, exit);
            // The turn is made once per hole: it stands only for an odd count.
            const bool turned = n % 2 == 1;
            // With three holes and turn 1, dx goes 2, -2, 2, -2 and ends reversed; with two it
            // goes 2, -2, 2 and ends as it began. Turn 0 leaves both directions alone for any
            // number of holes.
            EXPECT_EQ(play.ball_dx, turn == 1 && turned ? -2 : 2) << n << " " << tick;
            EXPECT_EQ(play.ball_dy, turn == 2 && turned ? 1 : -1) << n << " " << tick;
        }
    }
}

TEST_F(WarpHoles, HoldStandsStillWhilePlayIsFrozen) {
    play.warp_timer = 20;
    play.play_frozen = 1;
    warp_step();
    EXPECT_EQ(play.warp_timer, 20);
    // The ball is still placed off the field while frozen; only the count stops.
    EXPECT_EQ(play.ball_x, -10);
}

TEST_F(WarpHoles, SpeedUpKeepsItsBonusThroughTheRelease) {
    play.warp_timer = 59;
    play.active_item = ITEM_SPEED_UP;
    // A release without this item sets the bonus to 1, so 3 shows that it was left alone.
    play.speed_bonus = 3;
    warp_step();
    EXPECT_EQ(play.warp_timer, 0);
    EXPECT_EQ(play.speed_bonus, 3);
}

TEST_F(WarpHoles, RestCountsDownThenTheBonusGoes) {
    struct Case {
        int32_t cooldown, item, bonus, cooldown_after, bonus_after;
    };
    // The bonus outlives the countdown by one call: going from 1 to 0 keeps it, and the next call,
    // which finds 0, clears it. Only the speed-up item holds on to it then.
    const Case cases[] = {
        {120, 0, 1, 119, 1},        {1, 0, 1, 0, 1}, {0, 0, 1, 0, 0}, {0, ITEM_SPEED_UP, 2, 0, 2},
        {0, ITEM_REVERSE, 2, 0, 0},
    };
    for (const Case &c : cases) {
        play.warp_cooldown = c.cooldown;
        play.active_item = c.item;
        play.speed_bonus = c.bonus;
        warp_rest();
        EXPECT_EQ(play.warp_cooldown, c.cooldown_after);
        EXPECT_EQ(play.speed_bonus, c.bonus_after);
    }
}

TEST_F(WarpHoles, EmittedBallPassesTheExitWhileTheHolesRest) {
    play.warp_timer = 59;
    warp_step();
    int32_t rest_frames = 0;
    // Back over the fixture's hole, so that nothing but the cooldown keeps the ball from being
    // captured again. The limit of 200 ends the loop if no capture comes.
    play.ball_x = 195;
    play.ball_y = 135;
    while (play.warp_timer == 0 && rest_frames < 200) {
        // The rest runs before the step, so the step sees the lowered cooldown. After 104 passes
        // it is 120 - 104 = 16, the highest value that allows a capture.
        warp_rest();
        warp_step();
        ++rest_frames;
    }
    // 120 at the release, 119 after the release frame's rest, down to 16.
    EXPECT_EQ(rest_frames, 104);
}

namespace {

// The holes' pictures, read off a screen drawn from a probe sheet.
class WarpPictures : public WithProbePictures<WarpHoles> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        // Two holes replace the single one, so that shown can check that they are drawn alike.
        set_holes({{44, 125}, {186, 150}});
    }

    // The picture both holes show, by its sheet corner; -1, -1 for none.
    static std::pair<int32_t, int32_t> shown() {
        // The first hole is read at its top left corner and the second 16 pixels further in both
        // directions. The match with the sheet at the same offset proves the same picture and its
        // placing at both holes.
        const ProbePoint a = probe_at(44, 125), b = probe_at(186 + 16, 150 + 16);
        if (a.kind == ProbePoint::NONE)
            return {-1, -1};
        EXPECT_EQ(b, sheet_at(a.x + 16, a.y + 16));
        return {a.x, a.y};
    }
};

} // namespace

TEST_F(WarpPictures, OpeningAtTheServe) {
    const std::tuple<int32_t, int32_t, int32_t> frames[] = {
        {0, -1, -1},   {10, -1, -1},  {11, 259, 94}, {13, 259, 94}, {14, 277, 94}, {17, 295, 94},
        {20, 313, 94}, {22, 313, 94}, {23, 313, 76}, {29, 313, 76}, {30, 259, 76}, {200, 259, 76},
    };
    for (const auto &[t, sx, sy] : frames) {
        // Wiped for each row, since a picture left from the row before would be read as this
        // frame's.
        SDL_FillRect(screen, nullptr, 0);
        draw_warp_opening(t);
        EXPECT_EQ(shown(), std::make_pair(sx, sy)) << "t " << t;
    }
}

TEST_F(WarpPictures, ClosingAfterALostBallOrAClearedStage) {
    // The opening's pictures in reverse, three frames each from 21 to 35, with the holes gone from
    // 36 on.
    const std::tuple<int32_t, int32_t, int32_t> frames[] = {
        {0, 259, 76},  {20, 259, 76}, {21, 313, 76}, {24, 313, 94}, {27, 295, 94},
        {30, 277, 94}, {33, 259, 94}, {35, 259, 94}, {36, -1, -1},  {130, -1, -1},
    };
    for (const auto &[t, sx, sy] : frames) {
        SDL_FillRect(screen, nullptr, 0);
        draw_warp_closing(t);
        EXPECT_EQ(shown(), std::make_pair(sx, sy)) << "t " << t;
    }
}

TEST_F(WarpPictures, HolesSwallowHoldAndRest) {
    const std::tuple<int32_t, int32_t, int32_t, int32_t> frames[] = {
        // warp_timer, warp_cooldown, picture
        {0, 0, 259, 76},  {0, 19, 259, 76}, {0, 20, 313, 76}, {0, 120, 313, 76}, {1, 0, 259, 76},
        {4, 0, 259, 76},  {5, 0, 277, 76},  {8, 0, 277, 76},  {9, 0, 295, 76},   {12, 0, 295, 76},
        {13, 0, 313, 76}, {40, 0, 313, 76}, {41, 0, 259, 76}, {59, 0, 259, 76},
    };
    for (const auto &[timer, cooldown, sx, sy] : frames) {
        SDL_FillRect(screen, nullptr, 0);
        play.warp_timer = timer;
        play.warp_cooldown = cooldown;
        // Far from both holes, so the rows with timer 0 cannot start a capture and change the
        // picture.
        play.ball_x = play.ball_y = 0;
        // Frozen, so that the hold does not advance past the timer value the row asks for.
        play.play_frozen = 1;
        warp_step();
        EXPECT_EQ(shown(), std::make_pair(sx, sy)) << timer << " " << cooldown;
    }
}
