// The lost ball, its count, the stage clear, lives and the score cap.
#include "play/stage_end.h"

#include "play/play_state.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using StageEnd = GameTest;

// The sound and music log lines that an operation prints, without the frame
// number.
static std::vector<std::string> sounds_of(const std::function<void()> &operation) {
    testing::internal::CaptureStdout();
    operation();
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

TEST_F(StageEnd, LostBallWithLivesLeft) {
    loop.play_phase = PHASE_RALLY;
    loop.lives = 2;
    play.blocks_left = 12;
    play.active_item = ITEM_SHRINK;
    play.item_scene = 1;
    play.paddle_x = 224;
    play.paddle_width = 15;
    loop.laser_armed = 1;
    loop.state_timer = 7;
    EXPECT_EQ(sounds_of(ball_lost), (std::vector<std::string>{"sound Quorvex/Se_Ou.ogg 0"}));
    EXPECT_EQ(loop.lives, 1);
    EXPECT_EQ(play.blocks_left, 170);
    EXPECT_EQ(play.active_item, 0);
    EXPECT_EQ(play.item_scene, 0);
    EXPECT_EQ(loop.laser_armed, 0);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(loop.play_phase, PHASE_LOST);
    EXPECT_EQ(loop.game_state, STATE_BOOT); // unchanged
    EXPECT_EQ(play.paddle_x, 224);          // pulled in only at count 1
}

TEST_F(StageEnd, LastBallEndsTheGame) {
    struct Case {
        int32_t x, width, want_x, want_width;
    };
    for (const Case c : std::vector<Case>{
             {190, 40, 195, 40}, {189, 40, 189, 40}, {224, 15, 195, 40}, {214, 15, 214, 15}}) {
        reset_all_game_state();
        loop.game_state = STATE_PLAY;
        loop.play_phase = PHASE_RALLY;
        loop.lives = 1;
        play.paddle_x = c.x;
        play.paddle_width = c.width;
        sounds_of(ball_lost);
        EXPECT_EQ(loop.lives, 0);
        EXPECT_EQ(loop.game_state, STATE_GAME_END);
        EXPECT_EQ(loop.play_phase, PHASE_LOST);
        EXPECT_EQ(play.paddle_x, c.want_x) << c.x;
        EXPECT_EQ(play.paddle_width, c.want_width) << c.x;
        // The frame of the loss still runs the count, which leaves 1 for the
        // end of the game.
        sounds_of(lost_step);
        EXPECT_EQ(loop.state_timer, 1);
    }
}

TEST_F(StageEnd, LostCountRunsToAFreshServe) {
    loop.game_state = STATE_PLAY;
    loop.play_phase = PHASE_LOST;
    loop.lives = 1;
    loop.state_timer = 0;
    play.paddle_x = 230;
    play.ball_x = 50;
    play.ball_y = 240;
    play.blocks_left = 170;
    cell_item[3] = ITEM_LASER; // fallen out of its cell
    cell_item_y[3] = 90;
    cell_item[4] = ITEM_BARRIER; // still in its cell
    cell_item_y[4] = 28;
    std::vector<std::string> log;
    int32_t frames = 0;
    while (loop.play_phase == PHASE_LOST && frames < 200) {
        const int32_t t = loop.state_timer;
        for (const std::string &line : sounds_of(lost_step))
            log.push_back(std::to_string(t) + " " + line);
        ++frames;
        if (t == 1) {
            EXPECT_EQ(play.paddle_x, 195);
        }
    }
    EXPECT_EQ(frames, 131);
    EXPECT_EQ(log, (std::vector<std::string>{"1 music-fade 100", "130 music-play"}));
    EXPECT_EQ(loop.play_phase, PHASE_SERVE);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(play.ball_x, 116); // the stage reset
    EXPECT_EQ(play.paddle_x, 100);
    EXPECT_EQ(cell_item[3], 0);
    EXPECT_EQ(cell_item[4], ITEM_BARRIER);
    EXPECT_EQ(loop.lives, 1);
}

TEST_F(StageEnd, PauseStopsTheCountAndAnItemRestartsIt) {
    loop.play_phase = PHASE_LOST;
    loop.state_timer = 40;
    play.play_frozen = 1;
    sounds_of(lost_step);
    EXPECT_EQ(loop.state_timer, 40);
    play.play_frozen = 0;
    play.active_item = ITEM_SPEED_UP;
    play.item_timer = 299;
    EXPECT_EQ(sounds_of(lost_step), (std::vector<std::string>{"music-fade 100"}));
    EXPECT_EQ(loop.state_timer, 2);
    EXPECT_EQ(play.active_item, 0);
    EXPECT_EQ(play.item_timer, 0);
}

// START pressed in the very frame the count reaches the serve: the fresh
// serve starts paused, so the next START gives the sound back. (Without this
// the reset would drop the pause and leave the game running muted.)
TEST_F(StageEnd, PauseAtTheEndOfTheCountOutlivesTheReset) {
    loop.game_state = STATE_PLAY;
    loop.play_phase = PHASE_LOST;
    loop.state_timer = 130;
    play.play_frozen = 1; // the player's pause: no item scene
    play.saved_volume = 40;
    volume = 0;
    sounds_of(lost_step);
    EXPECT_EQ(loop.play_phase, PHASE_SERVE);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(play.saved_volume, 40);
    EXPECT_EQ(play.ball_x, 116); // everything else is reset
    EXPECT_EQ(play.paddle_width, 40);
}

TEST_F(StageEnd, ClearTimeline) {
    loop.game_state = STATE_PLAY;
    loop.play_phase = PHASE_RALLY;
    loop.stage_index = 3;
    score = 1000;
    play.active_item = ITEM_STEER;
    play.item_timer = 150;
    play.blocks_left = 0;
    loop.state_timer = 0;
    std::vector<std::string> log;
    std::vector<int32_t> banner_y; // state_var_c after frames 19 to 37
    int32_t frames = 0;
    while (loop.game_state == STATE_PLAY && frames < 200) {
        const int32_t t = loop.state_timer;
        for (const std::string &line : sounds_of(clear_step))
            log.push_back(std::to_string(t) + " " + line);
        if (t >= 19 && t <= 37)
            banner_y.push_back(loop.state_var_c - 6);
        if (t == 45) {
            EXPECT_EQ(score, 1000);
        }
        if (t == 46) {
            EXPECT_EQ(score, 26000);
        }
        ++frames;
    }
    EXPECT_EQ(frames, 151);
    EXPECT_EQ(loop.game_state, STATE_STAGE_INTRO);
    EXPECT_EQ(loop.play_phase, PHASE_SERVE);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(play.active_item, 0);
    EXPECT_EQ(play.item_timer, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"2 music-fade 100", "2 sound Quorvex/Bgm_c.ogg 1",
                                             "131 sound Quorvex/Se_Cl.ogg 0"}));
    ASSERT_EQ(banner_y.size(), 19u);
    EXPECT_EQ(banner_y.front(), -32);
    EXPECT_EQ(banner_y.back(), 76);
}

TEST_F(StageEnd, BonusIsCapped) {
    struct Case {
        int32_t before, after;
    };
    for (const Case c : std::vector<Case>{
             {974998, 999998}, {974999, 999999}, {980000, 999999}, {999999, 999999}}) {
        reset_all_game_state();
        loop.stage_index = 1;
        score = c.before;
        loop.state_timer = 46;
        sounds_of(clear_step);
        EXPECT_EQ(score, c.after) << c.before;
    }
}

TEST_F(StageEnd, LastStageClearedEndsTheGame) {
    loop.game_state = STATE_PLAY;
    loop.play_phase = PHASE_RALLY;
    loop.stage_index = 9;
    score = 5000;
    loop.state_timer = 0;
    EXPECT_EQ(sounds_of(clear_step), (std::vector<std::string>{"music-fade 100"}));
    EXPECT_EQ(loop.game_state, STATE_GAME_END);
    EXPECT_EQ(loop.state_timer, 75);
    EXPECT_EQ(loop.play_phase, PHASE_RALLY);
    EXPECT_EQ(score, 5000);
}

TEST_F(StageEnd, ScoreRule) {
    struct Case {
        int32_t before, points, after;
    };
    for (const Case c : std::vector<Case>{
             {0, 30, 30}, {999990, 30, 999999}, {999999, 12, 999999}, {10, 25000, 25010}}) {
        score = c.before;
        add_score(c.points);
        EXPECT_EQ(score, c.after) << c.before;
    }
}

using StageEndPictures = WithProbePictures<GameTest>;

// After a lost ball the emptied slot's bar blinks, 5 frames shown and 5 not,
// until the count passes 100.
TEST_F(StageEndPictures, LostBarBlinksInTheEmptiedSlot) {
    loop.lives = 2; // slot 2, at x 222, was just emptied
    loop.play_phase = PHASE_LOST;
    loop.state_timer = 0;
    std::string blink;
    for (int32_t t = 0; t <= 105; ++t) {
        SDL_FillRect(screen, nullptr, 0);
        sounds_of(lost_step);
        blink += probe_at(222, 13) == sheet_at(258, 14) ? '#' : '.';
    }
    std::string expected;
    for (int32_t k = 0; k < 10; ++k)
        expected += "#####.....";
    EXPECT_EQ(blink, expected + "#.....");
}

// The stage-clear banner at x 48: nothing until frame 19, then it falls 6 px
// a frame from y -32, bounces, and rests at y 64 up to frame 136.
TEST_F(StageEndPictures, ClearBannerDropsInBouncesAndRests) {
    loop.stage_index = 3;
    loop.play_phase = PHASE_RALLY;
    play.blocks_left = 0;
    loop.state_timer = 0;
    const int32_t bounce[] = {78, 80, 79, 73, 67, 63, 61, 64, 66};
    for (int32_t t = 0; t <= 150; ++t) {
        SDL_FillRect(screen, nullptr, 0);
        sounds_of(clear_step);
        // The banner's top: the screen row showing its column 2, less the
        // sheet rows above the one shown.
        int32_t top = -1000;
        for (int32_t y = 0; y < SCREEN_HEIGHT && top == -1000; ++y) {
            const ProbePoint p = probe_at(50, y);
            if (p.kind == ProbePoint::SHEET && p.x == 2 && p.y >= 238 && p.y < 284)
                top = y - (p.y - 238);
        }
        const int32_t expected = t < 19    ? -1000
                                 : t < 38  ? -32 + 6 * (t - 19)
                                 : t < 47  ? bounce[t - 38]
                                 : t < 137 ? 64
                                           : -1000;
        EXPECT_EQ(top, expected) << "frame " << t;
    }
}
