// The stage intro: loading a stage, and the 287 frames before play.
#include "play/play_state.h"
#include "present/sprites.h"
#include "replay/replay.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "stage/stage_intro.h"
#include "stage/stage_layouts.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"
#include "support/replay_run.h"

#include <climits>
#include <string>
#include <gtest/gtest.h>

namespace {

class StageIntro : public WithProbePictures<GameTest> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        put_stage_layouts_in_place();
        loop.game_state = STATE_STAGE_INTRO;
    }

    // Runs intro frame t on a black screen, as the frame loop would.
    void run_frame_t(int32_t t) {
        ASSERT_EQ(loop.state_timer, t);
        SDL_FillRect(screen, nullptr, 0);
        replay_set_frame(t);
        stage_intro_step();
    }
};

// The y the caption word was drawn at, read off screen column 32, or INT_MIN.
int32_t caption_y() {
    for (int32_t y = 0; y < 240; ++y) {
        const ProbePoint p = probe_at(32, y);
        if (p.kind == ProbePoint::SHEET && p.x == 121)
            return y - (p.y - 76);
    }
    return INT_MIN;
}

// The height of the shutter tile whose place starts at x, y: the tile shows
// its lowest h rows, so the top pixel comes from sheet row 23 - h.
int32_t shutter_height_at(int32_t x, int32_t y) {
    const ProbePoint p = probe_at(x, y);
    return p.kind == ProbePoint::SHEET && p.y >= 13 && p.y <= 22 ? 23 - p.y : 0;
}

// The frame of intro t 0 in a run that started a game from the title, or -1.
int32_t intro_start(const ReplayRun &run) {
    for (int32_t f = 0; f < 2000; ++f)
        if (run.state(f) == STATE_STAGE_INTRO)
            return f + 1;
    return -1;
}

// The intro's sounds, the whoosh at 44 and the stage music at 286, and its
// hand-over to the serve.
void expect_intro_handed_over(const std::string &sounds) {
    EXPECT_EQ(sounds, "44 sound Quorvex/Se_Op.ogg 0\n"
                      "286 music-load Quorvex/Bgm_L.ogg\n"
                      "286 music-play\n");
    EXPECT_EQ(loop.game_state, STATE_PLAY);
    EXPECT_EQ(loop.play_phase, PHASE_SERVE);
    EXPECT_EQ(loop.state_timer, 0);
}

} // namespace

TEST_F(StageIntro, LoadStageSetsTheWarpHoles) {
    const struct {
        int32_t on, x[5], y[5];
    } holes[9] = {
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {1, {191, 0, 0, 0, 0}, {129, 0, 0, 0, 0}},
        {1, {44, 186, 0, 0, 0}, {125, 150, 0, 0, 0}},
        {1, {30, 122, 212, 0, 0}, {151, 160, 15, 0, 0}},
        {1, {30, 84, 106, 209, 0}, {149, 157, 97, 153, 0}},
        {1, {23, 67, 120, 153, 200}, {159, 141, 125, 156, 167}},
    };
    for (int32_t s = 1; s <= 9; ++s) {
        // Leftovers of a later stage must not survive the load.
        for (int32_t k = 0; k < WARP_SLOTS; ++k)
            warp_hole_x[k] = warp_hole_y[k] = 99;
        warp_holes_on = 1 - holes[s - 1].on;
        load_stage();
        ASSERT_EQ(loop.stage_index, s);
        SCOPED_TRACE("stage " + std::to_string(s));
        EXPECT_EQ(warp_holes_on, holes[s - 1].on);
        for (int32_t k = 0; k < WARP_SLOTS; ++k) {
            EXPECT_EQ(warp_hole_x[k], holes[s - 1].x[k]);
            EXPECT_EQ(warp_hole_y[k], holes[s - 1].y[k]);
        }
    }
}

TEST_F(StageIntro, LoadStageCopiesTheLayoutsAndZeroesTheScoreOnlyForStageOne) {
    for (int32_t s = 1; s <= 9; ++s) {
        score = 4321;
        cell_item_y[5] = 200;
        load_stage();
        EXPECT_EQ(score, s == 1 ? 0 : 4321) << "stage " << s;
        EXPECT_EQ(cell_item_y[5], 200); // the reset in the same frame does that
        for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
            ASSERT_EQ(cell_block[i], stage_layouts[s - 1].block_layout[i]);
            ASSERT_EQ(cell_item[i], stage_layouts[s - 1].item_layout[i]);
        }
    }
}

TEST_F(StageIntro, LaterStageFrameByFrame) {
    loop.stage_index = 1;
    score = 500;
    play.paddle_x = 150; // where the last stage left the paddle
    play.paddle_width = 15;
    loop.state_var_c = 7;
    testing::internal::CaptureStdout();

    // The start frame: stage 2 loaded over stage 1's picture, the old paddle.
    run_frame_t(0);
    EXPECT_EQ(loop.stage_index, 2);
    EXPECT_EQ(score, 500);
    EXPECT_EQ(play.paddle_x, 100);
    EXPECT_EQ(cell_item_y[169], 140);
    EXPECT_EQ(loop.state_var_a, 5);
    EXPECT_EQ(loop.state_var_b, 1);
    EXPECT_EQ(loop.state_timer, 1);
    EXPECT_EQ(probe_at(100, 200), backdrop_at(100, 200));
    EXPECT_EQ(probe_at(150, 230), sheet_at(92, 0));
    EXPECT_EQ(probe_at(164, 236), sheet_at(106, 6));
    EXPECT_EQ(probe_at(165, 230), backdrop_at(165, 230));
    EXPECT_EQ(probe_at(241, 1), sheet_at(124, 25)); // panel without the band
    EXPECT_EQ(screen_rgb(300, 120), 0xff0000u);
    EXPECT_EQ(probe_at(290, 170), sheet_at(228, 10)); // box 3, no stage number
    EXPECT_EQ(probe_at(1, 3), sheet_at(1, 123));      // the top band, drawn by the intro
    EXPECT_EQ(probe_at(0, 100), sheet_at(0, 13));     // left border piece
    EXPECT_EQ(probe_at(236, 105), sheet_at(179, 18)); // right border piece at 233

    std::vector<int32_t> heights, captions;
    for (int32_t t = 1; t <= 286; ++t) {
        run_frame_t(t);
        SCOPED_TRACE("t " + std::to_string(t));
        if (t == 1) {
            EXPECT_EQ(probe_at(100, 230), sheet_at(92, 0));
            EXPECT_EQ(probe_at(139, 230), sheet_at(131, 0));
            EXPECT_EQ(probe_at(140, 230), backdrop_at(140, 230));
        }
        heights.push_back(shutter_height_at(30, 100));
        captions.push_back(caption_y());
        const int32_t h = heights.back();
        if (t >= 10 && t <= 84) {
            // Four columns over the playing area, the emblem at x 60.
            EXPECT_EQ(probe_at(200, 100), sheet_at(142, 23 - h));
            EXPECT_EQ(probe_at(30, 100 + h - 1), sheet_at(30, 22));
            EXPECT_EQ(probe_at(60, 60), sheet_at(0, 34 - h));
            EXPECT_EQ(probe_at(179, 140), sheet_at(119, 122 - h));
            EXPECT_EQ(screen_rgb(250, 100), 0xff0000u);
        }
        if (t <= 74 && h < 10) {
            EXPECT_EQ(probe_at(100, 209), backdrop_at(100, 209)); // stage 1's picture
        }
        if (t >= 75 && h < 10) {
            EXPECT_EQ(probe_at(100, 209), backdrop_at(100, 450)); // stage 2's picture
        }
        if (t == 9) {
            EXPECT_EQ(probe_at(80, 28), backdrop_at(80, 28));
        }
        if (t == 80 || t == 90) {
            EXPECT_EQ(probe_at(80, 28), sheet_at(29, 0)); // a two-hit block
        }
        if (t == 150) {
            EXPECT_EQ(probe_at(167, 65), sheet_at(26, 146)); // "2", one below the word
        }
        if (t == 216 || t == 260) {
            EXPECT_EQ(probe_at(43, 63), sheet_at(156, 191));
        }
        if (t == 261 || t == 285) {
            EXPECT_EQ(probe_at(41, 61), sheet_at(0, 190));
        }
        const bool borders = t <= 270;
        EXPECT_EQ(probe_at(0, 100) == sheet_at(0, 13), borders);
        EXPECT_EQ(probe_at(236, 105) == sheet_at(179, 18), borders);
        EXPECT_EQ(probe_at(1, 3), sheet_at(1, 123));
        if (t < 286) {
            EXPECT_EQ(loop.game_state, STATE_STAGE_INTRO);
            EXPECT_EQ(loop.state_timer, t + 1);
        }
    }
    const std::string sounds = testing::internal::GetCapturedStdout();

    std::vector<int32_t> expected_heights(286, 0);
    const int32_t closing[] = {5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    for (int32_t t = 10; t <= 19; ++t)
        expected_heights[t - 1] = closing[t - 10];
    for (int32_t t = 20; t <= 74; ++t)
        expected_heights[t - 1] = 10;
    for (int32_t t = 75; t <= 84; ++t)
        expected_heights[t - 1] = 85 - t;
    EXPECT_EQ(heights, expected_heights);

    std::vector<int32_t> expected_captions(286, INT_MIN);
    for (int32_t t = 118; t <= 136; ++t)
        expected_captions[t - 1] = -32 + 6 * (t - 118);
    const int32_t bounce[] = {78, 80, 79, 73, 67, 63, 61, 64, 66};
    for (int32_t t = 137; t <= 145; ++t)
        expected_captions[t - 1] = bounce[t - 137];
    for (int32_t t = 146; t <= 215; ++t)
        expected_captions[t - 1] = 64;
    EXPECT_EQ(captions, expected_captions);

    expect_intro_handed_over(sounds);
    EXPECT_EQ(loop.state_var_a, 11);
    EXPECT_EQ(loop.state_var_b, 1);
    EXPECT_EQ(loop.state_var_c, 82);
}

TEST_F(StageIntro, FirstStageOverTheTitle) {
    score = 777;
    loop.play_phase = PHASE_RALLY;
    run_frame_t(0);
    EXPECT_EQ(score, 0);
    ASSERT_NE(sprite_sheet, nullptr); // the play sheet from the first frame on
    EXPECT_GE(sprite_sheet->w, 338);
    EXPECT_GE(sprite_sheet->h, 456);
    install_probe_sheet();
    testing::internal::CaptureStdout();
    for (int32_t t = 1; t <= 286; ++t) {
        run_frame_t(t);
        SCOPED_TRACE("t " + std::to_string(t));
        const int32_t h = shutter_height_at(30, 100);
        if (t <= 9) {
            // The whole title backdrop, the borders at the screen's edges.
            EXPECT_EQ(probe_at(300, 120), backdrop_at(300, 120));
            EXPECT_EQ(probe_at(317, 105), sheet_at(179, 18));
            EXPECT_EQ(probe_at(100, 230), backdrop_at(100, 230)); // no paddle yet
            EXPECT_EQ(probe_at(10, 3), backdrop_at(10, 3));
        }
        if (t >= 10 && t <= 84) {
            // Six columns over the whole width; the sixth loses its right
            // tile while the shutter opens.
            const ProbePoint sixth = t >= 75 ? sheet_at(66, 23 - h) : sheet_at(127, 23 - h);
            EXPECT_EQ(probe_at(305, 100), sixth);
            EXPECT_EQ(probe_at(245, 100), sheet_at(66, 23 - h));
            EXPECT_EQ(probe_at(10, 100 + h - 1), sheet_at(10, 22));
            EXPECT_EQ(probe_at(100, 60), sheet_at(0, 34 - h)); // the emblem at x 100
            EXPECT_EQ(probe_at(317, 105), sheet_at(179, 18));
        }
        if (t == 10) {
            EXPECT_EQ(h, 5);
        }
        if (t == 44) {
            // The stage pictures were loaded after drawing; look on with the
            // probe again.
            ASSERT_NE(backdrop, nullptr);
            EXPECT_GE(backdrop->w, 242);
            EXPECT_GE(backdrop->h, 722);
            install_probe_backdrop();
        }
        if (t == 80) {
            EXPECT_EQ(probe_at(100, 209), backdrop_at(100, 209)); // stage 1's picture
        }
        if (t >= 85) {
            EXPECT_EQ(probe_at(100, 230), sheet_at(92, 0)); // the paddle at 100
            EXPECT_EQ(screen_rgb(300, 120), 0xff0000u);
            EXPECT_EQ(probe_at(180, 140), sheet_at(8, 0)); // a one-hit block
        }
        EXPECT_EQ(probe_at(10, 3) == sheet_at(10, 123), t >= 95); // the top band
        if (t == 150) {
            EXPECT_EQ(probe_at(179, 64), sheet_at(0, 146)); // "1" level with the word
        }
    }
    const std::string sounds = testing::internal::GetCapturedStdout();
    expect_intro_handed_over(sounds);
}

TEST_F(StageIntro, OnlyTheFirstStageOfEachGroupLoadsItsPictures) {
    for (int32_t previous : {1, 3, 6}) {
        loop.stage_index = previous;
        loop.state_timer = 0;
        loop.game_state = STATE_STAGE_INTRO;
        SDL_Surface *before = backdrop;
        for (int32_t t = 0; t <= 44; ++t)
            run_frame_t(t);
        const bool loads = previous == 3 || previous == 6;
        EXPECT_EQ(backdrop != before, loads) << "stage " << previous + 1;
        if (loads) {
            install_probe_backdrop();
        }
    }
}

// The whole first intro through the harness, entered from the title.
TEST(StageIntroReplay, FirstStageTimeline) {
    const ReplayRun run = run_replay(tap(340, BUTTON_START) + "800 end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const int32_t start = intro_start(run);
    ASSERT_GT(start, 0);
    const auto shot = [&](int32_t t) { return run.screen(start + t); };
    const auto same = [&](int32_t from, int32_t to) {
        for (int32_t t = from + 1; t <= to; ++t)
            if (shot(t) != shot(from))
                return false;
        return true;
    };
    const auto all_different = [&](int32_t from, int32_t to) {
        for (int32_t t = from + 1; t <= to; ++t)
            if (shot(t) == shot(t - 1))
                return false;
        return true;
    };
    EXPECT_TRUE(same(0, 9));
    EXPECT_NE(shot(0), run.screen(start - 1));
    for (int32_t t = 10; t <= 18; t += 2) { // each height for two frames
        EXPECT_EQ(shot(t), shot(t + 1)) << t;
        EXPECT_NE(shot(t + 1), shot(t + 2)) << t;
    }
    EXPECT_TRUE(same(21, 74));          // closed; the backdrop load at 44 shows nothing
    EXPECT_TRUE(all_different(75, 85)); // opening from height 10 at t 75
    EXPECT_TRUE(same(85, 94));
    EXPECT_NE(shot(94), shot(95)); // the top band comes
    EXPECT_TRUE(same(95, 117));
    EXPECT_TRUE(all_different(124, 145)); // the drop below the band, then the bounce
    EXPECT_EQ(shot(134), shot(146));      // the drop passes y 64, where it rests
    EXPECT_EQ(shot(144), shot(146));      // the bounce passes y 64 too
    EXPECT_TRUE(same(146, 215));
    EXPECT_TRUE(same(216, 260));
    EXPECT_TRUE(same(261, 270));
    EXPECT_NE(shot(270), shot(271)); // the borders go
    EXPECT_TRUE(same(271, 285));
    EXPECT_NE(shot(285), shot(286));
    EXPECT_NE(shot(286), shot(95));

    for (int32_t t = 0; t < 286; ++t) {
        EXPECT_EQ(run.state(start + t), STATE_STAGE_INTRO);
        EXPECT_EQ(run.timer(start + t), t + 1);
    }
    EXPECT_EQ(run.state(start + 286), STATE_PLAY);
    EXPECT_EQ(run.timer(start + 286), 0);

    std::vector<std::string> intro_events;
    for (const std::string &line : run.events())
        if (std::stoi(line) >= start && std::stoi(line) <= start + 286)
            intro_events.push_back(line.substr(line.find(' ') + 1));
    const std::vector<std::string> expected = {
        "sound Quorvex/Se_Op.ogg 0",
        "music-load Quorvex/Bgm_L.ogg",
        "music-play",
    };
    EXPECT_EQ(intro_events, expected);
    EXPECT_TRUE(run.has(std::to_string(start + 44) + " sound Quorvex/Se_Op.ogg 0"));
    EXPECT_TRUE(run.has(std::to_string(start + 286) + " music-play"));
}

TEST(StageIntroReplay, OnlySelectAndVolumeButtonsCount) {
    const ReplayRun first = run_replay(tap(340, BUTTON_START) + "800 end\n");
    const int32_t start = intro_start(first);
    ASSERT_GT(start, 0);
    const std::string end = std::to_string(start + 290) + " end\n";
    const ReplayRun plain = run_replay(tap(340, BUTTON_START) + end);
    std::string presses;
    for (int32_t b : {0, 4, 8, 12, 13, 14, 15, 18})
        presses += tap(start + 20 + 3 * b, b);
    const ReplayRun pressed = run_replay(tap(340, BUTTON_START) + presses + end);
    EXPECT_EQ(plain.lines, pressed.lines);

    const ReplayRun louder =
        run_replay(tap(340, BUTTON_START) + tap(start + 30, BUTTON_VOL_UP) + end);
    EXPECT_TRUE(louder.has(std::to_string(start + 30) + " volume 8"));
    const ReplayRun left =
        run_replay(tap(340, BUTTON_START) + tap(start + 100, BUTTON_SELECT) + end);
    ASSERT_FALSE(left.lines.empty());
    EXPECT_EQ(left.lines.back(), std::to_string(start + 100) + " exit");
}
