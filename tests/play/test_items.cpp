// The item in force: clock, actions, effects and the item scenes.
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include "play/items.h"
#include "play/play_state.h"
#include "shell/loop_state.h"
#include "shell/rules.h"
#include "stage/block_field.h"

#include <tuple>

using Items = GameTest;

namespace {

// A frame of running play as far as items go: the step, then the clock
// while play is not frozen.
void item_frame() {
    // The step sees the timer before the clock lowers it. In the catch frame it sees 300, and in
    // the next frame it sees 299, the value at which an item's action runs.
    item_step();
    // The flag is read after the step, because the step itself can start or end a scene. A scene
    // begun in this frame stops the clock at once, and a scene's last frame already lets it run
    // again.
    if (play.play_frozen == 0)
        item_clock();
}

// Runs item frames until the item in force is over, 400 at most; returns
// how many ran.
int32_t frames_until_the_item_ends() {
    // The cap is above the 300 frames an item can last here, so an item that never ends fails the
    // caller's count instead of hanging the test.
    int32_t frames = 0;
    while (play.active_item != 0 && frames < 400) {
        item_frame();
        ++frames;
    }
    return frames;
}

// A slot passes only with all three fields at zero, so a shot whose range is cleared but whose
// position or distance is left behind still counts as not clear.
bool shots_clear() {
    for (int32_t j = 0; j < SHOT_SLOTS; ++j)
        if (loop.shot_x[j] != 0 || loop.shot_range[j] != 0 || loop.shot_dist[j] != 0)
            return false;
    return true;
}

} // namespace

TEST_F(Items, ClockRunsOnlyWithAnItemAndGivesUpBelowMinus40) {
    struct Case {
        int32_t item, timer, item_after, timer_after;
    };
    // The clock counts on below zero. From -40 it still steps to -41, and the call that finds -41
    // drops the item and leaves the timer as it is. With no item, the timer is not touched at all.
    const Case cases[] = {
        {0, 300, 0, 300},
        {ITEM_SHRINK, 300, ITEM_SHRINK, 299},
        {ITEM_SHRINK, -40, ITEM_SHRINK, -41},
        {ITEM_SHRINK, -41, 0, -41},
    };
    for (const Case &c : cases) {
        play.active_item = c.item;
        play.item_timer = c.timer;
        item_clock();
        EXPECT_EQ(play.active_item, c.item_after);
        EXPECT_EQ(play.item_timer, c.timer_after);
    }
}

// Every item's action in the frame after its catch, from the same state: a
// fast ball, a laser with a shot in flight and a charge, and an item scene
// counter left at 7. The ball sits low, so a barrier scene starts building
// at once.
TEST_F(Items, ActionOfEachItem) {
    // Shrinking keeps the paddle centred: 100 + (40 - 15) / 2 gives 112 in whole numbers. A timer
    // of 298 means the action took one off itself, while 299 leaves that to the clock. The state
    // timer stays at 7 where nothing restarts it. Barrier and extra life show 1, since their
    // scene's first frame runs in the same step, while the shrink scene is still at 0.
    struct Case {
        int32_t item;
        int32_t paddle_x, paddle_width, speed_bonus;
        bool shots_cleared;
        int32_t laser_charge, laser_armed, item_timer, item_scene, play_frozen, state_timer;
    };
    const Case cases[] = {
        {ITEM_RESET, 100, 40, 0, true, 0, 0, 298, 0, 0, 0},
        {ITEM_SHRINK, 112, 15, 0, true, 0, 0, 298, 1, 1, 0},
        {ITEM_SPEED_UP, 100, 40, 3, true, 0, 0, 299, 0, 0, 7},
        {ITEM_REVERSE, 100, 40, 0, true, 0, 0, 299, 0, 0, 7},
        {ITEM_STEER, 100, 40, 0, true, 0, 0, 299, 0, 0, 7},
        {ITEM_BARRIER, 100, 40, 0, true, 0, 0, 298, 2, 1, 1},
        {ITEM_EXTRA_LIFE, 100, 40, 0, true, 0, 0, 298, 6, 1, 1},
        // The gun is still mounted: no second mounting scene.
        {ITEM_LASER, 100, 40, 0, false, 5, 1, 298, 0, 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        // Each row needs a full reset, because the previous item may have left a narrow paddle, a
        // running scene or frozen play.
        reset_all_game_state();
        play.ball_y = 200;
        // Starting at 2 tells the outcomes apart: speed up adds one to reach 3, and the other
        // items drop the bonus to 0.
        play.speed_bonus = 2;
        loop.shot_x[2] = 60;
        loop.shot_range[2] = 90;
        loop.shot_dist[2] = 30;
        loop.laser_charge = 5;
        loop.laser_armed = 1;
        loop.state_timer = 7;
        play.active_item = c.item;
        play.item_timer = 299;
        // Only the step runs, without the clock, so each change in the timer is the action's own.
        item_step();
        EXPECT_EQ(play.active_item, c.item);
        EXPECT_EQ(play.paddle_x, c.paddle_x);
        EXPECT_EQ(play.paddle_width, c.paddle_width);
        EXPECT_EQ(play.speed_bonus, c.speed_bonus);
        EXPECT_EQ(shots_clear(), c.shots_cleared);
        EXPECT_EQ(loop.laser_charge, c.laser_charge);
        EXPECT_EQ(loop.laser_armed, c.laser_armed);
        EXPECT_EQ(play.item_timer, c.item_timer);
        EXPECT_EQ(play.item_scene, c.item_scene);
        EXPECT_EQ(play.play_frozen, c.play_frozen);
        EXPECT_EQ(loop.state_timer, c.state_timer);
    }
}

TEST_F(Items, LaserMountsItsGunWhenNoneIsThere) {
    // A narrow paddle shows that mounting the gun also restores the full width of 40. The stale
    // state timer of 4 must go to 0, or the mounting scene would start partway through.
    play.paddle_width = 15;
    play.active_item = ITEM_LASER;
    play.item_timer = 299;
    loop.state_timer = 4;
    item_step();
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(loop.laser_armed, 1);
    EXPECT_EQ(play.item_scene, ITEM_SCENE_LASER_MOUNT);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(play.item_timer, 298);
    EXPECT_EQ(loop.state_timer, 0);
}

TEST_F(Items, SpeedUpCaughtAgainAndAgainStopsAtThree) {
    // In each round the first frame takes 300 to 299 and the second runs the action. Fifty more
    // frames bring the timer to 248 with the item still in force, so the next catch adds to a
    // bonus that has not ended. An action that ran again in those frames would show up as too high
    // a bonus in the second round.
    for (int32_t expected : {1, 2, 3, 3}) {
        play.active_item = ITEM_SPEED_UP;
        play.item_timer = 300; // a fresh catch
        item_frame();
        item_frame();
        EXPECT_EQ(play.speed_bonus, expected);
        for (int32_t f = 0; f < 50; ++f)
            item_frame();
        EXPECT_EQ(play.active_item, ITEM_SPEED_UP);
    }
}

TEST_F(Items, ShrinkWhileNarrowRunsNoSecondScene) {
    // With the paddle already at 15 there is nothing to animate, so play is not frozen and the
    // paddle does not move. The action still takes the timer to 298.
    play.paddle_width = 15;
    play.paddle_x = 130;
    play.active_item = ITEM_SHRINK;
    play.item_timer = 299;
    item_step();
    EXPECT_EQ(play.paddle_x, 130);
    EXPECT_EQ(play.paddle_width, 15);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.item_timer, 298);
}

TEST_F(Items, ResetEndsAsItsBannerWouldGiveWay) {
    play.active_item = ITEM_RESET;
    // Frame 1 leaves 299, frame 2 leaves 297, and frame 98 leaves 201. Frame 99 finds 201, ends
    // the item and zeroes the timer, just before 200, where the countdown digits would replace the
    // banner.
    play.item_timer = 300;
    // 300, then the action's 298 taken on to 297 by the clock, down to 201.
    EXPECT_EQ(frames_until_the_item_ends(), 99);
    EXPECT_EQ(play.item_timer, 0);
}

TEST_F(Items, CountdownEndsTheEffectAtOne) {
    play.active_item = ITEM_SPEED_UP;
    play.speed_bonus = 3;
    play.paddle_width = 15;
    loop.laser_armed = 1;
    loop.laser_charge = 4;
    loop.shot_range[0] = 90;
    loop.state_timer = 3;
    // The first frame sees 2 and only the clock acts. The second sees 1 and ends the item, and the
    // clock then leaves the timer at 1 because no item is in force.
    play.item_timer = 2;
    item_frame();
    EXPECT_EQ(play.active_item, ITEM_SPEED_UP);
    EXPECT_EQ(play.item_timer, 1);
    item_frame();
    EXPECT_EQ(play.active_item, 0);
    EXPECT_EQ(play.item_timer, 1);
    EXPECT_EQ(play.speed_bonus, 0);
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(loop.laser_armed, 0);
    EXPECT_EQ(loop.laser_charge, 0);
    EXPECT_TRUE(shots_clear());
    EXPECT_EQ(loop.state_timer, 0);
}

TEST_F(Items, WholeLifeOfAnItemIs300RunningFrames) {
    // Reverse neither freezes play nor takes anything off the timer itself, so each frame uses
    // exactly one timer value.
    play.active_item = ITEM_REVERSE;
    play.item_timer = 300;
    EXPECT_EQ(frames_until_the_item_ends(), 300); // 300 down to 1
}

TEST_F(Items, ExtraLifeBlinksFiftyFramesThenAddsTheLife) {
    loop.lives = 2;
    play.active_item = ITEM_EXTRA_LIFE;
    play.item_timer = 300;
    item_frame(); // the catch frame
    // The action's own frame is counted, as it already runs the first frame of the scene. The
    // limit of 100 only stops a scene that never ends.
    int32_t frozen_frames = 0;
    while (play.active_item != 0 && frozen_frames < 100) {
        item_frame();
        ++frozen_frames;
        // The frame that clears the item is also the one that adds the life, so the old count is
        // checked only while the item is still in force.
        if (play.active_item != 0) {
            EXPECT_EQ(loop.lives, 2);
        }
    }
    EXPECT_EQ(frozen_frames, 50);
    EXPECT_EQ(loop.lives, 3);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(play.item_timer, 0);
    EXPECT_EQ(loop.state_timer, 0);
}

TEST_F(Items, ExtraLifeWithFiveLivesBecomesAReset) {
    loop.lives = 5;
    play.active_item = ITEM_EXTRA_LIFE;
    play.item_timer = 300;
    play.paddle_width = 15;
    // Step and clock are called separately here to look at the state between them. The swap
    // happens in the catch frame and leaves the timer at 300, so the clock can bring it to 299 and
    // the reset's own action runs in the next step.
    item_step(); // the catch frame
    EXPECT_EQ(play.active_item, ITEM_RESET);
    EXPECT_EQ(play.item_timer, 300);
    EXPECT_EQ(loop.state_timer, 0);
    item_clock();
    item_step(); // the reset's action
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(play.item_timer, 298);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(loop.lives, 5);
}

// The hidden sequence gave the fifth life during the extra life's scene. By
// the first rules the next item step turns the item into a reset, the scene
// never ends and play stays frozen for good; since the second, the scene
// plays to its end, adds no life, and play goes on. Before its scene has
// begun an extra life with every slot full is a reset by either rules.
TEST_F(Items, FifthLifeDuringTheExtraLifeSceneByEachRules) {
    const struct {
        int32_t rules;
        bool scene_begun;
        int32_t item, scene, frozen, timer;
    } cases[] = {
        {RULES_FIRST, true, ITEM_RESET, ITEM_SCENE_EXTRA_LIFE, 1, ITEM_TIMER_CAUGHT},
        {RULES_EXTRA_LIFE_SCENE_ENDS, true, 0, 0, 0, 0},
        {RULES_FIRST, false, ITEM_RESET, 0, 0, ITEM_TIMER_ACTION},
        {RULES_EXTRA_LIFE_SCENE_ENDS, false, ITEM_RESET, 0, 0, ITEM_TIMER_ACTION},
    };
    for (const auto &c : cases) {
        reset_all_game_state();
        rules_version = c.rules;
        loop.lives = 5;
        play.active_item = ITEM_EXTRA_LIFE;
        play.item_timer = c.scene_begun ? ITEM_TIMER_ACTED : ITEM_TIMER_CAUGHT;
        if (c.scene_begun) {
            play.item_scene = ITEM_SCENE_EXTRA_LIFE;
            play.play_frozen = 1;
            loop.state_timer = 20; // the scene's frame when the fifth life came
        }
        // Well past the scene's end; the catch frame alone before a scene.
        for (int32_t f = 0; f < (c.scene_begun ? 100 : 1); ++f)
            item_frame();
        EXPECT_EQ(play.active_item, c.item) << c.rules << c.scene_begun;
        EXPECT_EQ(play.item_scene, c.scene) << c.rules << c.scene_begun;
        EXPECT_EQ(play.play_frozen, c.frozen) << c.rules << c.scene_begun;
        EXPECT_EQ(play.item_timer, c.timer) << c.rules << c.scene_begun;
        EXPECT_EQ(loop.lives, 5);
    }
}

TEST_F(Items, BarrierSceneSinksTheBallThenBuildsFor80Frames) {
    play.ball_y = 150;
    play.active_item = ITEM_BARRIER;
    play.item_timer = 299;
    std::vector<int32_t> ball_ys;
    int32_t frames = 0;
    // The loop tests at its end because no scene exists until the first frame has run the action,
    // and that same frame already moves the ball to 153.
    do {
        item_frame();
        ++frames;
        if (play.ball_y <= 193)
            ball_ys.push_back(play.ball_y);
        // The building counter must wait at 0 while the ball is still sinking, otherwise the
        // eighty building frames would overlap the fourteen sinking ones.
        if (play.ball_y <= 190) {
            EXPECT_EQ(loop.state_timer, 0);
        }
    } while (play.item_scene != 0 && frames < 200);
    // 150, 153, ..., 192: fourteen sinking frames, then eighty building.
    EXPECT_EQ(ball_ys.front(), 153);
    EXPECT_EQ(ball_ys.back(), 192);
    EXPECT_EQ(frames, 14 + 80);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(loop.state_timer, 0);
    // The clock ran in the scene's last frame: the barrier stands from the
    // next frame on.
    EXPECT_EQ(play.item_timer, 297);
}

TEST_F(Items, BarrierSendsDownABallThatReachesIt) {
    struct Case {
        int32_t item_timer, ball_y, dy_after;
    };
    // The tiles cover y 175 to 181, so 182 is the first row below them and the lowest position
    // that turns the ball; 183 does not. A ball further up, at 160, is turned as well. The barrier
    // works from timer 297, not at 298, and still works during the countdown, but not at 0.
    const Case cases[] = {
        {297, 182, 1}, {297, 183, -1}, {297, 160, 1}, {298, 182, -1}, {10, 180, 1}, {0, 180, -1},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.active_item = ITEM_BARRIER;
        play.item_timer = c.item_timer;
        play.ball_y = c.ball_y;
        // Y grows downwards, so -1 is a rising ball and 1 one sent back down.
        play.ball_dy = -1;
        item_step();
        EXPECT_EQ(play.ball_dy, c.dy_after) << c.item_timer << " " << c.ball_y;
    }
}

namespace {

// Item pictures, read off a screen drawn from a probe sheet.
class ItemPictures : public WithProbePictures<GameTest> {
  protected:
    // Whether the w x h rectangle at sx, sy of the sheet shows at dx, dy
    // (its corners).
    static void expect_rect(int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy) {
        EXPECT_EQ(probe_at(dx, dy), sheet_at(sx, sy));
        // The far corner is inclusive, hence the minus one: a width of 71 from x 249 ends at 319.
        // Checking two opposite corners catches a wrong size as well as a wrong place.
        EXPECT_EQ(probe_at(dx + w - 1, dy + h - 1), sheet_at(sx + w - 1, sy + h - 1));
    }
};

} // namespace

TEST_F(ItemPictures, BannerOfEachItemUnderItsLabel) {
    const std::tuple<int32_t, int32_t, int32_t> banners[] = {
        {ITEM_RESET, 0, 393},        {ITEM_SHRINK, 72, 393}, {ITEM_SPEED_UP, 144, 393},
        {ITEM_REVERSE, 216, 393},    {ITEM_STEER, 0, 425},   {ITEM_BARRIER, 72, 425},
        {ITEM_EXTRA_LIFE, 144, 425}, {ITEM_LASER, 216, 425},
    };
    for (const auto &[item, bx, by] : banners) {
        SCOPED_TRACE("item " + std::to_string(item));
        SDL_FillRect(screen, nullptr, 0);
        play.active_item = item;
        // Above 200 the banner is shown; from 200 down the digits take its place.
        play.item_timer = 250;
        item_step();
        expect_rect(bx, by, 71, 31, 249, 119);
        expect_rect(277, 19, 54, 8, 249, 110);
        // This is the first digit's corner, 4 across and 6 down from the banner's own corner at
        // 249, 119, so the banner must show through there.
        EXPECT_EQ(probe_at(253, 125), sheet_at(bx + 4, by + 6)); // no digits over it
    }
}

TEST_F(ItemPictures, CountdownDigits) {
    struct Case {
        int32_t timer, hundreds_x, tens_x, units_x; // sheet x of each digit
    };
    // Digits lie 19 apart on the sheet, from 1 at x 143 to 9 at 295, with 0 after them at 314; a 5
    // is at 143 + 4 * 19 = 219. Leading zeros are drawn. At timer 1 the item ends in this very
    // step, yet 001 is still shown.
    const Case cases[] = {
        {200, 162, 314, 314},
        {150, 143, 219, 314},
        {99, 314, 295, 295},
        {1, 314, 314, 143},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("item_timer " + std::to_string(c.timer));
        SDL_FillRect(screen, nullptr, 0);
        play.active_item = ITEM_STEER;
        play.item_timer = c.timer;
        item_step();
        expect_rect(c.hundreds_x, 237, 18, 21, 253, 125);
        expect_rect(c.tens_x, 237, 18, 21, 274, 125);
        expect_rect(c.units_x, 237, 18, 21, 301, 125);
        // The small mark sits low between the tens and the units, so a timer of 150 reads as 15.0.
        expect_rect(332, 28, 4, 4, 294, 141);
        expect_rect(277, 28, 54, 8, 250, 114);
        EXPECT_EQ(probe_at(249, 119), NOTHING); // no banner
    }
}

TEST_F(ItemPictures, ExtraLifeBarBlinksInTheSlotItWillFill) {
    loop.lives = 3;
    play.active_item = ITEM_EXTRA_LIFE;
    // The scene is set up by hand, already past its action, so the first step of the loop is the
    // first frame of the blink.
    play.item_timer = 298;
    play.item_scene = ITEM_SCENE_EXTRA_LIFE;
    play.play_frozen = 1;
    std::string blink;
    for (int32_t t = 1; t <= 50; ++t) {
        SDL_FillRect(screen, nullptr, 0);
        item_step();
        // One pixel stands for the whole bar. It is lit while t modulo 10 is below 5: frames 1 to
        // 4, 10 to 14 and so on, up to frame 50, which also adds the life.
        blink += probe_at(217, 13) == sheet_at(258, 14) ? '#' : '.';
    }
    EXPECT_EQ(blink, "####.....#####.....#####.....#####.....#####.....#");
    EXPECT_EQ(loop.lives, 4);
}

TEST_F(ItemPictures, BarrierTilesSlideInFromTheLeft) {
    struct Case {
        int32_t t;
        std::vector<std::pair<int32_t, ProbePoint>> seen; // screen x on y 175, and what shows
    };
    // The sheet column seen at a screen x gives the tile's left edge. At t 0, column 143 at x 0 is
    // 10 into the tile that starts at 133, so the tile stands at -10. At t 3 the next tile, at 4,
    // covers the one at rest from 0. At t 35 the twelfth tile reaches its place at 220.
    const Case cases[] = {
        {0, {{0, sheet_at(143, 0)}, {9, sheet_at(152, 0)}, {10, NOTHING}}},
        {1, {{0, sheet_at(137, 0)}, {15, sheet_at(152, 0)}, {16, NOTHING}}},
        {2, {{0, sheet_at(133, 0)}, {19, sheet_at(152, 0)}, {20, NOTHING}}},
        {3, {{3, sheet_at(136, 0)}, {4, sheet_at(133, 0)}, {23, sheet_at(152, 0)}}},
        {4, {{9, sheet_at(142, 0)}, {10, sheet_at(133, 0)}, {30, NOTHING}}},
        {34,
         {{209, sheet_at(142, 0)},
          {210, sheet_at(133, 0)},
          {229, sheet_at(152, 0)},
          {230, NOTHING}}},
        {35, {{220, sheet_at(133, 0)}, {239, sheet_at(152, 0)}, {240, NOTHING}}},
    };
    for (const Case &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        play.active_item = ITEM_BARRIER;
        play.item_timer = 298;
        play.item_scene = ITEM_SCENE_BARRIER;
        play.play_frozen = 1;
        // A ball this low needs no sinking, so the scene builds at once and the counter moves on
        // by one in the step.
        play.ball_y = 200;
        loop.state_timer = c.t;
        item_step();
        for (const auto &[x, shown] : c.seen)
            EXPECT_EQ(probe_at(x, 175), shown) << "t " << c.t << " x " << x;
        EXPECT_EQ(loop.state_timer, c.t + 1);
    }
}

TEST_F(ItemPictures, BarrierStandsAcrossTheField) {
    play.active_item = ITEM_BARRIER;
    play.item_timer = 150;
    item_step();
    // Twelve tiles of 20 fill x 0 to 239, so column 240 must stay empty.
    for (int32_t k = 0; k < 12; ++k)
        expect_rect(133, 0, 20, 7, 20 * k, 175);
    EXPECT_EQ(probe_at(240, 175), NOTHING);
}
