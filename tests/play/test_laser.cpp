// The laser: mounting scene, charge, firing and the five shots.
#include "support/game_fixture.h"

#include "play/items.h"
#include "play/laser.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "stage/block_field.h"

namespace {

class Laser : public GameTest {
  protected:
    // The laser in force with its gun mounted and ready.
    void SetUp() override {
        GameTest::SetUp();
        play.active_item = ITEM_LASER;
        play.item_timer = 250;
        laser_armed = 1;
        state_timer = 0;
        play.paddle_x = 60;
        laser_step(); // the first ready frame frees the cleared slots
        laser_step();
    }

    // Holds Y for the given frames, then lets go for one frame.
    void charge_and_release(int32_t frames) {
        fire_held = 1;
        for (int32_t f = 0; f < frames; ++f)
            laser_step();
        fire_held = 0;
        laser_step();
    }

    int32_t shots_in_flight() const {
        int32_t n = 0;
        for (int32_t j = 0; j < SHOT_SLOTS; ++j)
            if (shot_range[j] != 0)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(Laser, ReleaseFiresFromTenFramesOfCharge) {
    struct Case {
        int32_t frames, range; // range 0: nothing fired
    };
    for (const Case &c : {Case{9, 0}, Case{10, 90}, Case{20, 180}, Case{26, 234}, Case{40, 234}}) {
        SetUp();
        charge_and_release(c.frames);
        EXPECT_EQ(laser_charge, 0);
        EXPECT_EQ(shot_range[0], c.range) << c.frames;
        if (c.range != 0) {
            EXPECT_EQ(shot_x[0], 60 + 16);
            EXPECT_EQ(shot_dist[0], 3); // it moves in the frame it is fired
        }
    }
}

TEST_F(Laser, ChargeStopsAt26) {
    fire_held = 1;
    for (int32_t f = 1; f <= 30; ++f) {
        laser_step();
        EXPECT_EQ(laser_charge, f < 26 ? f : 26);
    }
}

TEST_F(Laser, ShotGoesIntoTheFirstFreeSlotAndFiveAreTheMost) {
    for (int32_t j : {0, 1, 3, 4}) {
        shot_x[j] = 100;
        shot_range[j] = 234;
        shot_dist[j] = 30;
    }
    charge_and_release(10);
    EXPECT_EQ(shot_range[2], 90);
    EXPECT_EQ(shot_x[2], 60 + 16);
    EXPECT_EQ(shots_in_flight(), 5);
    charge_and_release(26);
    EXPECT_EQ(laser_charge, 0);
    EXPECT_EQ(shot_range[2], 90);
    for (int32_t j : {0, 1, 3, 4})
        EXPECT_EQ(shot_range[j], 234);
}

TEST_F(Laser, ShotFliesThreePixelsAFrameUntilPastItsRange) {
    charge_and_release(10); // range 90, distance 3
    int32_t frames = 1;
    while (shot_range[0] != 0 && frames < 100) {
        laser_step();
        ++frames;
    }
    // Distances 3 to 93 are flown and drawn; the next frame frees the slot.
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(shot_dist[0], 93);
}

TEST_F(Laser, ShotsHangWhilePlayIsFrozen) {
    charge_and_release(10);
    play.play_frozen = 1;
    laser_step();
    laser_step();
    EXPECT_EQ(shot_dist[0], 3);
    play.play_frozen = 0;
    laser_step();
    EXPECT_EQ(shot_dist[0], 6);
}

TEST_F(Laser, SpentShotIsFreedInTheNextFrame) {
    charge_and_release(10);
    shot_range[0] = shot_dist[0] = SHOT_SPENT; // as a block hit leaves it
    laser_step();
    EXPECT_EQ(shot_range[0], SHOT_SPENT);
    EXPECT_EQ(shot_dist[0], SHOT_SPENT + 3);
    laser_step();
    EXPECT_EQ(shot_range[0], 0);
}

TEST_F(Laser, MountingSceneLasts31FrozenFrames) {
    reset_all_game_state();
    play.active_item = ITEM_LASER;
    play.item_timer = 299;
    laser_action();
    EXPECT_EQ(play.item_scene, ITEM_SCENE_LASER_MOUNT);
    int32_t frames = 0;
    while (play.play_frozen == 1 && frames < 100) {
        EXPECT_EQ(state_timer, frames);
        laser_step();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(state_timer, 0);
    EXPECT_EQ(laser_armed, 1);
    fire_held = 1;
    laser_step();
    EXPECT_EQ(laser_charge, 1); // ready at once
}

TEST_F(Laser, SecondLaserWhileMountedOnlyRestartsTheClock) {
    charge_and_release(12);
    play.item_timer = 299;
    laser_action();
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.item_timer, 298);
    EXPECT_EQ(shot_range[0], 108);
}
