// Whole play frames run through the game's frame loop: the serve and launch,
// freezing, and the stage clear into the next intro or the end of the game.
#include "frame_driver.h"

#include "play/play_state.h"
#include "shell/buttons.h"
#include "stage/block_field.h"
#include "stage/stage_layouts.h"
#include "support/game_fixture.h"

#include <vector>

class PlayFrame : public GameTest {
  protected:
    // Play as the stage intro leaves it, with a few blocks at the top.
    void SetUp() override {
        GameTest::SetUp();
        loop.game_state = STATE_PLAY;
        loop.play_phase = PHASE_SERVE;
        loop.stage_index = 1;
        for (int32_t i = 0; i < 20; ++i)
            cell_block[i] = 1;
    }
};

TEST_F(PlayFrame, ServeCountsWaitsAndLaunchesOnB) {
    const DrivenRun run = drive_frames(0, 40, [](int32_t f) {
        if (f == 12 || f == 29 || f == 35)
            tap_button(BUTTON_B);
        EXPECT_EQ(play.ball_dx, f <= 35 ? 1 : -1) << f;
    });
    for (int32_t f = 0; f <= 28; ++f)
        EXPECT_EQ(run.timer(f), f + 1); // B before t 30 does nothing
    EXPECT_EQ(run.timer(29), 30);
    for (int32_t f = 30; f <= 34; ++f)
        EXPECT_EQ(run.timer(f), 31); // the prompt holds
    EXPECT_EQ(run.timer(35), 0);     // launched
    EXPECT_EQ(run.timer(40), 0);     // the rally does not count
    EXPECT_EQ(run.state(40), STATE_PLAY);
    EXPECT_EQ(loop.play_phase, PHASE_RALLY);
    EXPECT_TRUE(run.events.empty());
}

TEST_F(PlayFrame, BallRestsOnThePaddleAndLeavesUpwards) {
    play.paddle_x = 150;
    drive_frames(0, 32, [&](int32_t f) {
        if (f == 31)
            tap_button(BUTTON_B);
        if (f >= 1 && f <= 32) {
            EXPECT_EQ(play.ball_x, 165) << f;
            EXPECT_EQ(play.ball_y, 224) << f;
        }
    });
    EXPECT_EQ(play.ball_dy, -1);
    EXPECT_EQ(play.ball_dx, 1); // a paddle right of x 116 keeps the ball's way
    EXPECT_EQ(play.ball_y, 221);
    EXPECT_EQ(play.ball_x, 168);
}

TEST_F(PlayFrame, LaunchFromTheLeftReversesTheBall) {
    struct Case {
        int32_t paddle_x, want_dx;
    };
    for (const Case c : std::vector<Case>{{100, -1}, {116, -1}, {117, 1}, {0, -1}, {199, 1}}) {
        SetUp();
        play.paddle_x = c.paddle_x;
        drive_frames(0, 32, [](int32_t f) {
            if (f == 31)
                tap_button(BUTTON_B);
        });
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.paddle_x;
        EXPECT_EQ(play.ball_x, c.paddle_x + 15 + 3 * c.want_dx) << c.paddle_x;
    }
}

TEST_F(PlayFrame, LaunchClearsTheLaserShots) {
    loop.shot_x[2] = 50;
    loop.shot_range[2] = 90;
    loop.shot_dist[2] = 30;
    loop.laser_armed = 1;
    loop.laser_charge = 12;
    drive_frames(0, 31, [](int32_t f) {
        if (f == 31)
            tap_button(BUTTON_B);
    });
    EXPECT_EQ(loop.shot_x[2] + loop.shot_range[2] + loop.shot_dist[2], 0);
    EXPECT_EQ(loop.laser_armed, 0);
    EXPECT_EQ(loop.laser_charge, 0);
}

TEST_F(PlayFrame, PauseFreezesTheRallyButNotTheServe) {
    // The serve keeps counting while paused.
    drive_frames(0, 9, [](int32_t f) {
        if (f == 3)
            tap_button(BUTTON_START);
    });
    EXPECT_EQ(loop.state_timer, 10);
    EXPECT_EQ(play.play_frozen, 1);
    // A paused rally stands still.
    loop.play_phase = PHASE_RALLY;
    loop.state_timer = 0;
    play.ball_x = 60;
    play.ball_y = 180;
    play.paddle_dir = 1;
    play.idle_frames = 5;
    drive_frames(10, 30);
    EXPECT_EQ(play.ball_x, 60);
    EXPECT_EQ(play.ball_y, 180);
    EXPECT_EQ(play.paddle_x, 100);
    EXPECT_EQ(play.idle_frames, 5);
    // Resumed, it moves on.
    drive_frames(31, 32, [](int32_t f) {
        if (f == 31)
            tap_button(BUTTON_START);
    });
    EXPECT_EQ(play.ball_x, 66);
    EXPECT_EQ(play.idle_frames, 7);
    EXPECT_GT(play.paddle_x, 100);
}

// Sets up a rally whose ball breaks the field's last block in frame 0.
static void last_block_about_to_go(int32_t stage) {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        cell_block[i] = 0;
    cell_block[165] = 1; // x 120 to 139, y 140 to 146
    cell_block[160] = BLOCK_INDESTRUCTIBLE;
    loop.stage_index = stage;
    loop.play_phase = PHASE_RALLY;
    play.blocks_left = 1;
    play.ball_x = 125;
    play.ball_y = 149;
    play.ball_dy = -1;
    score = 1000;
}

TEST_F(PlayFrame, StageClearBannerJingleBonusAndNextIntro) {
    last_block_about_to_go(1);
    const DrivenRun run = drive_frames(0, 152, [](int32_t f) {
        if (f == 20)
            replay_queue_button(BUTTON_RIGHT, true); // the paddle stays put
        if (f == 30)
            tap_button(BUTTON_START); // no pause once the field is empty
        if (f >= 1 && f <= 150) {
            EXPECT_EQ(play.ball_x, 128) << f;
            EXPECT_EQ(play.paddle_x, 100) << f;
            EXPECT_EQ(play.play_frozen, 0) << f;
        }
        if (f == 46) {
            EXPECT_EQ(score, 1030);
        }
        if (f == 47) {
            EXPECT_EQ(score, 26030);
        }
    });
    for (int32_t f = 0; f < 150; ++f) {
        EXPECT_EQ(run.state(f), STATE_PLAY);
        EXPECT_EQ(run.timer(f), f + 1);
    }
    EXPECT_EQ(run.state(150), STATE_STAGE_INTRO);
    EXPECT_EQ(run.timer(150), 0);
    const std::vector<std::string> expected = {
        "2 music-fade 100",
        "2 sound Quorvex/Bgm_c.ogg 1",
        "131 sound Quorvex/Se_Cl.ogg 0",
    };
    EXPECT_EQ(std::vector<std::string>(run.events.begin(), run.events.begin() + 3), expected);
    EXPECT_EQ(loop.stage_index, 2); // the intro's first frame loaded the next stage
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        EXPECT_EQ(cell_block[i], stage_layouts[1].block_layout[i]) << i;
}

TEST_F(PlayFrame, LastStageClearedGoesToTheEndWithTheFanfare) {
    last_block_about_to_go(9);
    const DrivenRun run = drive_frames(0, 26);
    EXPECT_EQ(run.state(0), STATE_GAME_END);
    EXPECT_EQ(run.timer(0), 75);
    EXPECT_EQ(score, 1030); // no bonus
    const std::vector<std::string> expected = {
        "0 music-fade 100",
        "26 sound Quorvex/Bgm_c.ogg 1",
    };
    EXPECT_EQ(run.events, expected);
}

TEST_F(PlayFrame, LastBallLostGoesToTheEndAtOne) {
    loop.lives = 1;
    loop.play_phase = PHASE_RALLY;
    play.ball_x = 40;
    play.ball_y = 236;
    const DrivenRun run = drive_frames(0, 1);
    EXPECT_EQ(run.state(0), STATE_GAME_END);
    EXPECT_EQ(run.timer(0), 1);
    EXPECT_EQ(loop.play_phase, PHASE_LOST);
    EXPECT_EQ(loop.lives, 0);
    EXPECT_EQ(run.events.front(), "0 sound Quorvex/Se_Ou.ogg 0");
}

// An item whose scene freezes play, caught while the ball waits on the
// paddle: the scene plays out, then the serve counts again from the start and
// B launches. (The serve and the scene share the state counter; without
// letting the scene have it, the serve held it at the prompt for ever and the
// game stayed frozen.)
TEST_F(PlayFrame, ItemSceneDuringTheServeEndsAndTheServeGoesOn) {
    for (int32_t item : {ITEM_SHRINK, ITEM_BARRIER, ITEM_EXTRA_LIFE, ITEM_LASER}) {
        SetUp();
        loop.state_timer = 31; // at the prompt
        play.active_item = item;
        play.item_timer = 299; // its action runs in the first frame
        drive_frames(0, 0);
        EXPECT_EQ(play.play_frozen, 1) << item;
        drive_frames(1, 200);
        EXPECT_EQ(play.item_scene, 0) << item;
        EXPECT_EQ(play.play_frozen, 0) << item;
        EXPECT_EQ(loop.state_timer, 31) << item; // back at the prompt
        EXPECT_EQ(loop.play_phase, PHASE_SERVE) << item;
        drive_frames(201, 205, [](int32_t f) {
            if (f == 201)
                tap_button(BUTTON_B);
        });
        EXPECT_EQ(loop.play_phase, PHASE_RALLY) << item;
        EXPECT_LT(play.ball_y, 215) << item; // and it leaves upwards
    }
}

// A scene item caught early in the serve, before the prompt: the ball never
// leaves on its own while the scene runs.
TEST_F(PlayFrame, ItemSceneEarlyInTheServeNeverLaunchesTheBall) {
    loop.state_timer = 5;
    play.active_item = ITEM_BARRIER;
    play.item_timer = 299;
    drive_frames(0, 150, [](int32_t) { EXPECT_EQ(loop.play_phase, PHASE_SERVE); });
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(play.play_frozen, 0);
}
