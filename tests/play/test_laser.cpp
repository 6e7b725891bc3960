// The laser: mounting scene, charge, firing and the five shots.
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include "play/items.h"
#include "play/laser.h"
#include "play/play_state.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

#include <algorithm>

namespace {

// These tests mostly call laser_step directly, without the item step or clock, so every count of
// frames is a count of laser steps.
class Laser : public GameTest {
  protected:
    // The laser in force with its gun mounted and ready.
    void SetUp() override {
        GameTest::SetUp();
        play.active_item = ITEM_LASER;
        play.item_timer = 250;
        loop.laser_armed = 1;
        loop.state_timer = 0;
        play.paddle_x = 60;
        laser_step(); // the first ready frame frees the cleared slots
        laser_step();
    }

    // Holds Y for the given frames, then lets go for one frame.
    void charge_and_release(int32_t frames) {
        // The release is a step of its own, with the button up. That step fires the shot and also
        // moves it, so after this call a new shot is already at distance 3.
        loop.fire_held = 1;
        for (int32_t f = 0; f < frames; ++f)
            laser_step();
        loop.fire_held = 0;
        laser_step();
    }

    // The range alone marks a slot as in use. A freed slot can keep its old distance, so testing
    // the other fields would count finished shots.
    int32_t shots_in_flight() const {
        int32_t n = 0;
        for (int32_t j = 0; j < SHOT_SLOTS; ++j)
            if (loop.shot_range[j] != 0)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(Laser, ReleaseFiresFromTenFramesOfCharge) {
    struct Case {
        int32_t frames, range; // range 0: nothing fired
    };
    // Range is nine times the charge: 10 gives 90, 20 gives 180, and 26 gives 234. Forty frames
    // give 234 too, because the charge stops at 26. Nine frames are too few, and the charge is
    // lost without a shot.
    for (const Case &c : {Case{9, 0}, Case{10, 90}, Case{20, 180}, Case{26, 234}, Case{40, 234}}) {
        // The set-up is repeated by hand so that each case fires into empty slots; otherwise an
        // earlier shot would still hold slot 0.
        SetUp();
        charge_and_release(c.frames);
        EXPECT_EQ(loop.laser_charge, 0);
        EXPECT_EQ(loop.shot_range[0], c.range) << c.frames;
        if (c.range != 0) {
            EXPECT_EQ(loop.shot_x[0], 60 + 16);
            EXPECT_EQ(loop.shot_dist[0], 3); // it moves in the frame it is fired
        }
    }
}

TEST_F(Laser, ChargeStopsAt26) {
    loop.fire_held = 1;
    for (int32_t f = 1; f <= 30; ++f) {
        laser_step();
        EXPECT_EQ(loop.laser_charge, f < 26 ? f : 26);
    }
}

TEST_F(Laser, ShotGoesIntoTheFirstFreeSlotAndFiveAreTheMost) {
    // Only slot 2 is left free, so the first shot must land there.
    for (int32_t j : {0, 1, 3, 4}) {
        loop.shot_x[j] = 100;
        loop.shot_range[j] = 234;
        loop.shot_dist[j] = 30;
    }
    charge_and_release(10);
    EXPECT_EQ(loop.shot_range[2], 90);
    EXPECT_EQ(loop.shot_x[2], 60 + 16);
    EXPECT_EQ(shots_in_flight(), 5);
    // All five shots outlast this second charge: slot 2 goes from distance 3 to 84 of its 90, the
    // others reach 144 of 234. With no slot free, the full charge is thrown away and no flying
    // shot is overwritten.
    charge_and_release(26);
    EXPECT_EQ(loop.laser_charge, 0);
    EXPECT_EQ(loop.shot_range[2], 90);
    for (int32_t j : {0, 1, 3, 4})
        EXPECT_EQ(loop.shot_range[j], 234);
}

TEST_F(Laser, ShotFliesThreePixelsAFrameUntilPastItsRange) {
    charge_and_release(10); // range 90, distance 3
    int32_t frames = 1;
    while (loop.shot_range[0] != 0 && frames < 100) {
        laser_step();
        ++frames;
    }
    // Distances 3 to 93 are flown and drawn; the next frame frees the slot.
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(loop.shot_dist[0], 93);
}

TEST_F(Laser, ShotsHangWhilePlayIsFrozen) {
    charge_and_release(10);
    play.play_frozen = 1;
    laser_step();
    laser_step();
    EXPECT_EQ(loop.shot_dist[0], 3);
    play.play_frozen = 0;
    laser_step();
    EXPECT_EQ(loop.shot_dist[0], 6);
}

TEST_F(Laser, SpentShotIsFreedInTheNextFrame) {
    charge_and_release(10);
    // With both fields equal the shot is not yet past its range, so it makes one more move of 3.
    // The following frame then finds it past and frees it, by the same rule as a shot that has
    // flown its full range.
    loop.shot_range[0] = loop.shot_dist[0] = SHOT_SPENT; // as a block hit leaves it
    laser_step();
    EXPECT_EQ(loop.shot_range[0], SHOT_SPENT);
    EXPECT_EQ(loop.shot_dist[0], SHOT_SPENT + 3);
    laser_step();
    EXPECT_EQ(loop.shot_range[0], 0);
}

TEST_F(Laser, MountingSceneLasts31FrozenFrames) {
    // The gun mounted in the set-up has to go first, because the action starts no scene while one
    // is in place.
    reset_all_game_state();
    play.active_item = ITEM_LASER;
    play.item_timer = 299;
    laser_action();
    EXPECT_EQ(play.item_scene, ITEM_SCENE_LASER_MOUNT);
    int32_t frames = 0;
    while (play.play_frozen == 1 && frames < 100) {
        // The counter is read before each step and runs from 0 to 30, which makes 31 frames. The
        // last one sets it back to 0 and unfreezes play.
        EXPECT_EQ(loop.state_timer, frames);
        laser_step();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(loop.laser_armed, 1);
    loop.fire_held = 1;
    laser_step();
    EXPECT_EQ(loop.laser_charge, 1); // ready at once
}

TEST_F(Laser, SecondLaserWhileMountedOnlyRestartsTheClock) {
    charge_and_release(12);
    play.item_timer = 299;
    laser_action();
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.item_timer, 298);
    // The shot in flight survives with its range of 12 * 9 = 108.
    EXPECT_EQ(loop.shot_range[0], 108);
}

namespace {

// The laser's pictures, read off a screen drawn from a probe sheet.
class LaserPictures : public WithProbePictures<Laser> {
  protected:
    // Keys out the laser paddle's rectangle of the probe sheet, so that what
    // it is drawn over shows through, as through the real picture's gaps.
    static void key_out_laser_paddle() {
        // The colour is mapped to the sheet's own pixel format, since both the fill and the colour
        // key take a raw pixel value of that surface.
        const Uint32 key = SDL_MapRGB(sprite_sheet->format, 0, 255, 17);
        SDL_Rect paddle = {277, 37, 40, 10};
        SDL_FillRect(sprite_sheet, &paddle, key);
        SDL_SetColorKey(sprite_sheet, SDL_SRCCOLORKEY, key);
    }

    static void expect_laser_paddle() {
        // The paddle's x is 60 from the set-up, and the picture is 40 by 10, so its far corner
        // lies at 99, 238.
        EXPECT_EQ(probe_at(60, 229), sheet_at(277, 37));
        EXPECT_EQ(probe_at(60 + 39, 238), sheet_at(277 + 39, 46));
    }
};

} // namespace

TEST_F(LaserPictures, GunSinksWithTheCharge) {
    key_out_laser_paddle();
    // The gun's right column, clear of the spark.
    loop.fire_held = 1;
    for (int32_t charge = 1; charge <= 30; ++charge) {
        SDL_FillRect(screen, nullptr, 0);
        laser_step();
        // The gun drops one row for every three frames of charge: 0 at charge 2, 1 at charge 3,
        // and 8 at charge 26, where it stays while the button is held longer.
        const int32_t sink = std::min(charge, 26) / 3;
        EXPECT_EQ(probe_at(60 + 24, 229 + sink), sheet_at(301, 51)) << charge;
        // The row just above must be empty, which shows that the gun's top moved down and was not
        // merely drawn over more rows.
        EXPECT_EQ(probe_at(60 + 24, 228 + sink), NOTHING) << charge;
    }
    loop.fire_held = 0;
    SDL_FillRect(screen, nullptr, 0);
    laser_step(); // the release: fired, and the gun is back up
    EXPECT_EQ(probe_at(60 + 24, 229), sheet_at(301, 51));
}

TEST_F(LaserPictures, LaserPaddleIsDrawnLast) {
    loop.fire_held = 1;
    laser_step();
    expect_laser_paddle();
}

TEST_F(LaserPictures, ChargeSparkAtTheMuzzle) {
    key_out_laser_paddle();
    struct Case {
        int32_t charge, x, y; // where the spark's left end shows; x 0: no spark
    };
    const Case cases[] = {{6, 0, 0}, {7, 73, 230}, {8, 76, 230}, {9, 76, 229}, {26, 76, 229}};
    for (const Case &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        // The step adds one itself, so the charge is set one lower to be drawn at the wanted
        // value.
        loop.laser_charge = c.charge - 1;
        loop.fire_held = 1;
        laser_step();
        ASSERT_EQ(loop.laser_charge, c.charge);
        // The strip is searched for the spark's corner, so a second spark elsewhere over the
        // paddle fails the test too. Its resting x of 76 is the paddle's 60 plus 16, the same
        // offset at which shots are fired.
        int32_t sparks = 0;
        for (int32_t y = 229; y <= 230; ++y)
            for (int32_t x = 60; x < 100; ++x)
                if (probe_at(x, y) == sheet_at(293, 48))
                    ++sparks;
        if (c.x == 0) {
            EXPECT_EQ(sparks, 0) << c.charge;
        } else {
            EXPECT_EQ(sparks, 1) << c.charge;
            EXPECT_EQ(probe_at(c.x, c.y), sheet_at(293, 48)) << c.charge;
            EXPECT_EQ(probe_at(c.x + 7, c.y + 1), sheet_at(300, 49)) << c.charge;
        }
    }
}

TEST_F(LaserPictures, ShotsFlyAboveThePaddle) {
    charge_and_release(12);
    SDL_FillRect(screen, nullptr, 0);
    laser_step(); // distance 6
    // A shot is drawn with the spark's picture, its distance above row 229: at 6 that is 229 - 6 =
    // 223.
    EXPECT_EQ(probe_at(76, 223), sheet_at(293, 48));
    EXPECT_EQ(probe_at(83, 224), sheet_at(300, 49));
    EXPECT_EQ(probe_at(76, 222), NOTHING);
}

TEST_F(LaserPictures, MountingSceneRaisesTheGunsBase) {
    reset_all_game_state();
    play.paddle_x = 60;
    play.active_item = ITEM_LASER;
    play.item_timer = 299;
    laser_action();
    struct Row {
        int32_t t;
        int32_t base_y, base_h; // 0: the plain paddle
    };
    // The base gains a row every three frames from t 15. It first grows upwards with its foot on
    // row 236, the plain paddle's last row, then keeps its top at 233 and grows down to row 238,
    // where the laser paddle ends.
    const Row rows[] = {{0, 0, 0},    {14, 0, 0},   {15, 235, 2}, {18, 234, 3},
                        {21, 233, 4}, {24, 233, 5}, {27, 233, 6}, {29, 233, 6}};
    int32_t t = 0;
    for (const Row &r : rows) {
        // The scene cannot step back, so the rows must be in rising order of t. The frames between
        // them are run without being looked at.
        while (t < r.t) {
            laser_step();
            ++t;
        }
        SDL_FillRect(screen, nullptr, 0);
        laser_step();
        ++t;
        SCOPED_TRACE("t " + std::to_string(r.t));
        EXPECT_EQ(probe_at(60, 230), sheet_at(92, 0));
        if (r.base_h == 0) {
            EXPECT_EQ(probe_at(99, 236), sheet_at(131, 6));
        } else {
            // Row 234 shows the base once its top has reached it: at t 18 the base's first row, at
            // t 21 its second. At t 15 the base starts a row lower, so the plain paddle is still
            // seen.
            EXPECT_EQ(probe_at(99, 234),
                      r.base_y <= 234 ? sheet_at(277 + 39, 41 + 234 - r.base_y) : sheet_at(131, 4));
            EXPECT_EQ(probe_at(60, r.base_y + r.base_h - 1), sheet_at(277, 41 + r.base_h - 1));
            EXPECT_EQ(probe_at(60, r.base_y + r.base_h), NOTHING);
        }
    }
    SDL_FillRect(screen, nullptr, 0);
    // This is the scene's 31st and last frame. It already draws the finished laser paddle and also
    // lets play go on.
    laser_step(); // t 30: the laser paddle
    expect_laser_paddle();
    EXPECT_EQ(play.play_frozen, 0);
}
