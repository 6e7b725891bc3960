// The end-of-game sequence: its three entries, jingle, end panel, shutter,
// closing picture and the return to the title.
#include "play/play_state.h"
#include "present/game_end.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"
#include "support/replay_run.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Paints a sheet rectangle in the key colour, so nothing of it is drawn.
void key_out(const SpriteRect &r) {
    SDL_Rect area = {static_cast<Sint16>(r.x), static_cast<Sint16>(r.y), static_cast<Uint16>(r.w),
                     static_cast<Uint16>(r.h)};
    SDL_FillRect(sprite_sheet, &area, SDL_MapRGB(sprite_sheet->format, 0, 255, 17));
}

int32_t lit_pixels() {
    int32_t n = 0;
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
        for (int32_t x = 0; x < SCREEN_WIDTH; ++x)
            n += *reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(screen->pixels) +
                                             y * screen->pitch + x * 4) != 0;
    return n;
}

// The harness log lines one step printed, without their frame number.
std::vector<std::string> step_logging() {
    ::testing::internal::CaptureStdout();
    game_end_step();
    std::istringstream out(::testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

// Game state as play leaves it, on a black screen with the probe sheet.
class GameEndTest : public WithProbePictures<GameTest> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        // No stage picture under the sequence unless a test asks for one.
        SDL_FreeSurface(backdrop);
        backdrop = nullptr;
        SDL_SetColorKey(sprite_sheet, SDL_SRCCOLORKEY,
                        SDL_MapRGB(sprite_sheet->format, 0, 255, 17));
        loop.game_state = STATE_GAME_END;
        loop.stage_index = 3;
        loop.lives = 0;
        loop.play_phase = PHASE_LOST;
    }
    // One step of frame t on a freshly cleared screen, as the frame loop runs it.
    void frame(int32_t t) {
        loop.state_timer = t;
        clear_screen();
        game_end_step();
    }
    // The steps of frames first to last, in order.
    void frames(int32_t first, int32_t last) {
        for (int32_t t = first; t <= last; ++t)
            frame(t);
    }
};

// The top y of the end panel on screen, or a value below -100 when it is not
// drawn. Found along screen column 100 (panel column 48).
int32_t end_panel_y() {
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        const ProbePoint p = probe_at(100, y);
        if (p.kind == ProbePoint::SHEET && p.x == 48 && p.y >= 284 && p.y < 284 + 78)
            return y - (p.y - 284);
    }
    return -1000;
}

} // namespace

TEST_F(GameEndTest, EachEntryRunsToTheTitleWithItsSounds) {
    struct Case {
        int32_t first_t;
        int32_t blocks_left;
        std::vector<std::string> sounds; // "t line"
    };
    const std::vector<Case> cases = {
        {1,
         170,
         {"1 music-fade 100", "100 sound Quorvex/Bgm_b.ogg 1", "273 sound Quorvex/Se_Cl.ogg 0",
          "640 music-load Quorvex/Bgm.ogg", "640 music-play"}},
        {75,
         0,
         {"100 sound Quorvex/Bgm_c.ogg 1", "273 sound Quorvex/Se_Cl.ogg 0",
          "640 music-load Quorvex/Bgm.ogg", "640 music-play"}},
        {85,
         170,
         {"100 sound Quorvex/Bgm_b.ogg 1", "273 sound Quorvex/Se_Cl.ogg 0",
          "640 music-load Quorvex/Bgm.ogg", "640 music-play"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first_t);
        loop.game_state = STATE_GAME_END;
        play.blocks_left = c.blocks_left;
        loop.state_timer = c.first_t;
        std::vector<std::string> sounds;
        int32_t steps = 0;
        while (loop.game_state == STATE_GAME_END && steps < 1000) {
            const int32_t t = loop.state_timer;
            clear_screen();
            for (const std::string &line : step_logging())
                sounds.push_back(std::to_string(t) + " " + line);
            ++steps;
            if (t < 640) {
                ASSERT_EQ(loop.state_timer, t + 1);
            }
        }
        EXPECT_EQ(steps, 640 - c.first_t + 1);
        EXPECT_EQ(loop.game_state, STATE_TITLE);
        EXPECT_EQ(loop.state_timer, 0);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(GameEndTest, JingleTellsAWonGameFromAnyOther) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "sound Quorvex/Bgm_c.ogg 1"},
        {170, "sound Quorvex/Bgm_b.ogg 1"},
        {12, "sound Quorvex/Bgm_b.ogg 1"},
    };
    for (const auto &[blocks, line] : cases) {
        play.blocks_left = blocks;
        loop.state_timer = 100;
        EXPECT_EQ(step_logging(), std::vector<std::string>{line}) << blocks;
    }
}

TEST_F(GameEndTest, TheGameOverFadeDropsTheStageMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_AUDIO);
    open_mixer();
    load_music("Quorvex/Bgm_L.ogg");
    play_music();
    ASSERT_NE(current_music, nullptr) << "run from the build folder, beside Quorvex";
    Mix_Music *stage_music = current_music;

    frame(75); // a won or quit game does not fade at its first frame
    EXPECT_EQ(current_music, stage_music);
    frame(1);
    EXPECT_EQ(current_music, nullptr);
    frames(2, 640);
    EXPECT_NE(current_music, nullptr); // the title music
    EXPECT_TRUE(Mix_PlayingMusic());

    close_mixer();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(GameEndTest, StagePictureSidePanelFieldAndFullPaddleUnderTheSequence) {
    install_probe_backdrop();
    const std::vector<std::pair<int32_t, ProbePoint>> stages = {{1, backdrop_at(10, 50)},
                                                                {5, backdrop_at(10, 291)},
                                                                {9, backdrop_at(10, 532)},
                                                                {0, NOTHING}};
    for (const auto &[stage, shown] : stages) {
        loop.stage_index = stage;
        frame(50);
        EXPECT_EQ(probe_at(10, 50), shown) << stage;
    }
    loop.stage_index = 2;
    play.paddle_x = 195;
    play.paddle_width = 15;
    cell_block[0] = 1;
    frame(200);
    EXPECT_EQ(probe_at(195, 230), sheet_at(92, 0));
    EXPECT_EQ(probe_at(195 + 39, 236), sheet_at(131, 6)); // 40 wide whatever the width
    EXPECT_EQ(probe_at(20, 28), sheet_at(8, 0));          // the block of cell 0
    EXPECT_EQ(probe_at(200, 12), sheet_at(200, 132));     // the top band of the side panel
}

TEST_F(GameEndTest, ReleasedItemsFallOnlyAfterAGameOver) {
    struct Case {
        const char *end;
        int32_t first_t, play_frozen, blocks_left, fallen; // px after ten frames
    };
    const std::vector<Case> cases = {
        {"game over", 1, 0, 170, 10}, {"won", 75, 0, 0, 0}, {"quit", 85, 1, 170, 0}};
    for (const Case &c : cases) {
        cell_item[3] = ITEM_EXTRA_LIFE;
        cell_item_y[3] = cell_row_y(0);
        play.play_frozen = c.play_frozen;
        play.blocks_left = c.blocks_left;
        frames(c.first_t, c.first_t + 9);
        EXPECT_EQ(cell_item_y[3], cell_row_y(0) + c.fallen) << c.end;
        // Drawn where it stood before this frame's move.
        const int32_t drawn_y = cell_item_y[3] - (c.fallen > 0 ? 1 : 0);
        EXPECT_EQ(probe_at(80, drawn_y), sheet_at(298, 7)) << c.end;
    }
}

TEST_F(GameEndTest, AnItemCaughtOnTheStillPaddleStillScores) {
    play.paddle_x = 60;
    cell_item[3] = ITEM_EXTRA_LIFE; // column 3, x 80, over the paddle
    cell_item_y[3] = 220;
    frames(1, 20);
    EXPECT_EQ(cell_item[3], 0);
    EXPECT_EQ(score, 100);
}

TEST_F(GameEndTest, WarpHolesCloseOverTheLastPlayPicture) {
    warp_hole_x[0] = 50;
    warp_hole_y[0] = 100;
    warp_hole_x[1] = 120; // no y: no hole
    const std::vector<std::pair<int32_t, ProbePoint>> cases = {{1, sheet_at(259, 76)},
                                                               {21, sheet_at(313, 76)},
                                                               {35, sheet_at(259, 94)},
                                                               {36, NOTHING},
                                                               {85, NOTHING}};
    for (const auto &[t, corner] : cases) {
        warp_holes_on = 1;
        frame(t);
        EXPECT_EQ(probe_at(50, 100), corner) << t;
        EXPECT_EQ(probe_at(120, 0), NOTHING) << t;
        warp_holes_on = 0;
        frame(t);
        EXPECT_EQ(probe_at(50, 100), NOTHING) << t;
    }
}

TEST_F(GameEndTest, EndPanelSlidesInBouncesRestsAndGoes) {
    std::vector<int32_t> expected;
    for (int32_t y = -32; y <= 76; y += 6)
        expected.push_back(y); // t 118 to 136
    for (int32_t y : {78, 80, 79, 73, 67, 63, 61, 64, 66})
        expected.push_back(y); // t 137 to 145
    loop.state_var_c = 999;    // not read before t 117 sets it
    frames(110, 117);
    EXPECT_LT(end_panel_y(), -100);
    std::vector<int32_t> seen;
    for (int32_t t = 118; t <= 145; ++t) {
        frame(t);
        seen.push_back(end_panel_y());
    }
    EXPECT_EQ(seen, expected);
    frame(146);
    EXPECT_EQ(end_panel_y(), 64);
    frames(147, 260);
    EXPECT_EQ(end_panel_y(), 64);
    frame(261);
    EXPECT_LT(end_panel_y(), -100);
}

TEST_F(GameEndTest, FirstFrameShowsOnlyThePanelsLowerRows) {
    frames(117, 118);
    EXPECT_EQ(probe_at(100, 0), sheet_at(48, 284 + 32));
    EXPECT_EQ(probe_at(100, 45), sheet_at(48, 284 + 77));
    EXPECT_EQ(probe_at(100, 46), NOTHING);
}

TEST_F(GameEndTest, ShutterGrowsFromFiveToNineRowsThenCloses) {
    loop.state_var_a = 77; // not read before t 290 sets it
    frames(261, 299);
    const std::vector<int32_t> heights = {5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10};
    for (size_t i = 0; i < heights.size(); ++i) {
        const int32_t t = 300 + static_cast<int32_t>(i);
        const int32_t h = heights[i];
        SCOPED_TRACE(t);
        frame(t);
        // Screen column 10 is column 10 of the left piece; the strip at y 30.
        EXPECT_EQ(probe_at(10, 30), sheet_at(10, 23 - h));
        EXPECT_EQ(probe_at(10, 30 + h - 1), sheet_at(10, 22));
        if (h < 10) {
            EXPECT_EQ(probe_at(10, 30 + h), NOTHING);
        }
        // Message line 4 grows the same way at x 100, y 100.
        EXPECT_EQ(probe_at(105, 100), sheet_at(5, 68 + 10 - h));
        EXPECT_EQ(loop.state_var_c, 40);
    }
    EXPECT_EQ(loop.state_var_a, 1);
}

TEST_F(GameEndTest, ClosedShutterCarriesTheNineMessageLines) {
    frames(290, 350);
    for (int32_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(probe_at(100, 60 + 10 * k), sheet_at(0, 24 + 11 * k));
        EXPECT_EQ(probe_at(219, 60 + 10 * k + 9), sheet_at(119, 24 + 11 * k + 9));
    }
    EXPECT_EQ(probe_at(99, 60), sheet_at(100, 13)); // the middle piece beside it
    // Every strip of the screen is closed.
    for (int32_t y = 0; y < SCREEN_HEIGHT; y += 10) {
        EXPECT_EQ(probe_at(10, y), sheet_at(10, 13));
        EXPECT_EQ(probe_at(250, y + 9), sheet_at(71, 22));
        EXPECT_EQ(probe_at(305, y), sheet_at(127, 13));
    }
}

TEST_F(GameEndTest, StageOneLeavesOutTheRightPieceUnderTheFourthColumn) {
    // With the middle piece see-through, the right piece under it shows.
    key_out({61, 13, 60, 10});
    for (const auto &[stage, shown] : std::vector<std::pair<int32_t, ProbePoint>>{
             {1, NOTHING}, {2, sheet_at(127, 13)}, {9, sheet_at(127, 13)}}) {
        loop.stage_index = stage;
        frames(290, 350);
        EXPECT_EQ(probe_at(185, 30), shown) << stage;
        EXPECT_EQ(probe_at(305, 30), sheet_at(127, 13)) << stage;
        EXPECT_EQ(probe_at(65, 30), NOTHING) << stage;
    }
}

TEST_F(GameEndTest, ShutterEdgesFrom280To401) {
    const std::vector<std::pair<int32_t, bool>> cases = {
        {279, false}, {280, true}, {299, true}, {300, true}, {400, true}};
    for (const auto &[t, shown] : cases) {
        frames(t - 20, t);
        for (int32_t y : {0, 110, 230}) {
            EXPECT_EQ(probe_at(2, y + 1), shown ? sheet_at(2, 14) : NOTHING) << t;
            EXPECT_EQ(probe_at(319, y + 9), shown ? sheet_at(181, 22) : NOTHING) << t;
        }
    }
}

TEST_F(GameEndTest, ClosingPictureAloneOnBlackFrom401To640) {
    constexpr int32_t LOGO_AND_PICTURE = 72 * 14 + 215 * 29;
    frames(300, 400);
    EXPECT_GT(lit_pixels(), LOGO_AND_PICTURE);
    for (int32_t t = 401; t <= 640; ++t) {
        frame(t);
        if (t == 401 || t == 640) {
            SCOPED_TRACE(t);
            EXPECT_EQ(lit_pixels(), LOGO_AND_PICTURE);
            EXPECT_EQ(probe_at(123, 97), sheet_at(173, 346));
            EXPECT_EQ(probe_at(123 + 71, 97 + 13), sheet_at(244, 359));
            EXPECT_EQ(probe_at(105, 205), sheet_at(0, 363));
            EXPECT_EQ(probe_at(105 + 214, 205 + 28), sheet_at(214, 391));
        }
    }
}

TEST_F(GameEndTest, ReturnToTheTitleResetsTheGameButNotTheScore) {
    score = 43210;
    loop.stage_index = 7;
    loop.lives = 0;
    loop.play_phase = PHASE_LOST;
    loop.menu_cursor = 2;
    loop.state_var_a = 1;
    play.paddle_x = 195;
    play.paddle_width = 15;
    play.play_frozen = 1;
    play.saved_volume = 40;
    play.ball_y = 240;
    cell_item[35] = ITEM_SHRINK;
    cell_item_y[35] = cell_row_y(3);
    cell_item[36] = ITEM_LASER;
    cell_item_y[36] = 200;

    frame(639);
    EXPECT_EQ(loop.game_state, STATE_GAME_END);
    EXPECT_EQ(loop.state_timer, 640);
    EXPECT_EQ(loop.lives, 0);

    frame(640);
    EXPECT_EQ(loop.game_state, STATE_TITLE);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(loop.play_phase, PHASE_SERVE);
    EXPECT_EQ(loop.lives, 2);
    EXPECT_EQ(loop.state_var_a, 0);
    EXPECT_EQ(loop.menu_cursor, 0);
    EXPECT_EQ(loop.stage_index, 0);
    EXPECT_EQ(score, 43210);
    // The reset of a ball's life.
    EXPECT_EQ(play.paddle_x, 100);
    EXPECT_EQ(play.paddle_width, 40);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.saved_volume, 0);
    EXPECT_EQ(play.ball_y, 150);
    EXPECT_EQ(cell_item[35], 0);
    EXPECT_EQ(cell_item[36], ITEM_LASER);
    EXPECT_EQ(cell_item_y[36], cell_row_y(3));
    // The title's own pictures.
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->w, 320);
    EXPECT_EQ(backdrop->h, 240);
    ASSERT_NE(sprite_sheet, nullptr);
    EXPECT_GE(sprite_sheet->w, 636);
    EXPECT_GE(sprite_sheet->h, 468);
    EXPECT_NE(sprite_sheet->flags & SDL_SRCCOLORKEY, 0u);
}

// Whole games through the replay harness: start from the title, launch each
// ball with B, and end the game by losing every ball or by quitting.
namespace {

const std::string START_GAME = press(340, BUTTON_START) + release(341, BUTTON_START);

// B every 200 frames from the first serve on, so every ball is launched.
std::string serve_every_ball(int32_t until) {
    std::string script;
    for (int32_t f = 760; f < until; f += 200)
        script += press(f, BUTTON_B) + release(f + 1, BUTTON_B);
    return script;
}

// The first frame whose step left game_state at the end of the game.
int32_t first_end_frame(const ReplayRun &run) {
    for (int32_t f = 0; !run.screen(f).empty(); ++f)
        if (run.state(f) == STATE_GAME_END)
            return f;
    return -1;
}

// The frame's lines that are neither its screen nor its state.
std::vector<std::string> sounds_of(const ReplayRun &run, int32_t f) {
    std::vector<std::string> lines;
    for (const std::string &line : run.frame(f))
        if (line.compare(0, 7, "screen ") != 0 && line.compare(0, 6, "state ") != 0)
            lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(GameEndReplay, GameOverRunsTheWholeSequenceAndReturnsToTheTitle) {
    const ReplayRun run = run_replay(START_GAME + serve_every_ball(6000) + "6000 end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const int32_t lost = first_end_frame(run); // the last play frame, t 0
    ASSERT_GT(lost, 0);
    ASSERT_FALSE(run.screen(lost + 641).empty()) << "the game lasted too long for the script";
    EXPECT_EQ(run.timer(lost), 1);
    for (int32_t t = 1; t < 640; ++t) {
        ASSERT_EQ(run.state(lost + t), STATE_GAME_END) << t;
        ASSERT_EQ(run.timer(lost + t), t + 1) << t;
    }
    EXPECT_EQ(run.state(lost + 640), STATE_TITLE);
    EXPECT_EQ(run.timer(lost + 640), 0);
    EXPECT_EQ(run.state(lost + 641), STATE_TITLE);

    EXPECT_EQ(sounds_of(run, lost + 1), Lines{"music-fade 100"});
    EXPECT_EQ(sounds_of(run, lost + 100), Lines{"sound Quorvex/Bgm_b.ogg 1"});
    EXPECT_EQ(sounds_of(run, lost + 273), Lines{"sound Quorvex/Se_Cl.ogg 0"});
    EXPECT_EQ(sounds_of(run, lost + 640), (Lines{"music-load Quorvex/Bgm.ogg", "music-play"}));
    int32_t sounding_frames = 0;
    for (int32_t t = 2; t < 640; ++t)
        sounding_frames += !sounds_of(run, lost + t).empty();
    EXPECT_EQ(sounding_frames, 2);

    // The panel moves while it slides and bounces, and is gone at 261.
    EXPECT_NE(run.screen(lost + 118), run.screen(lost + 117));
    for (int32_t t = 119; t <= 145; ++t)
        EXPECT_NE(run.screen(lost + t), run.screen(lost + t - 1)) << t;
    EXPECT_NE(run.screen(lost + 261), run.screen(lost + 260));
    // The shutter grows every second frame. (Items still falling behind it
    // may change the frames in between, so only the growth is checked.)
    for (int32_t t = 302; t <= 310; t += 2)
        EXPECT_NE(run.screen(lost + t), run.screen(lost + t - 1)) << t;
    // Logo and closing picture on black until the last frame, then the title.
    const std::string closing = run.screen(lost + 401);
    EXPECT_NE(closing, run.screen(lost + 400));
    EXPECT_NE(closing, black_screen_hash());
    EXPECT_EQ(run.screen(lost + 520), closing);
    EXPECT_EQ(run.screen(lost + 640), closing);
    EXPECT_NE(run.screen(lost + 641), closing);
}

TEST(GameEndReplay, QuitFromThePauseStartsAt85) {
    const std::string quit = START_GAME + press(760, BUTTON_B) + release(761, BUTTON_B) +
                             press(800, BUTTON_START) + release(801, BUTTON_START) +
                             press(810, BUTTON_SELECT);
    const ReplayRun run = run_replay(quit + "1370 end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.state(809), STATE_PLAY);
    // SELECT ends the game in its handler; the sequence's frame 85 follows
    // in the same frame.
    EXPECT_EQ(sounds_of(run, 810), (Lines{"music-fade 100", "volume 6"}));
    EXPECT_EQ(run.state(810), STATE_GAME_END);
    EXPECT_EQ(run.timer(810), 86);
    EXPECT_EQ(sounds_of(run, 825), Lines{"sound Quorvex/Bgm_b.ogg 1"});
    EXPECT_EQ(sounds_of(run, 998), Lines{"sound Quorvex/Se_Cl.ogg 0"});
    EXPECT_EQ(sounds_of(run, 1365), (Lines{"music-load Quorvex/Bgm.ogg", "music-play"}));
    EXPECT_EQ(run.state(1364), STATE_GAME_END);
    EXPECT_EQ(run.state(1365), STATE_TITLE);
    EXPECT_EQ(run.timer(1365), 0);
    // Nothing moves before the panel comes: play stays frozen under it.
    EXPECT_EQ(run.screen(811), run.screen(810));
    EXPECT_EQ(run.screen(841), run.screen(810));
}

TEST(GameEndReplay, ButtonsOtherThanSelectAndVolumeDoNothing) {
    const std::string quit = START_GAME + press(760, BUTTON_B) + release(761, BUTTON_B) +
                             press(800, BUTTON_START) + release(801, BUTTON_START) +
                             press(810, BUTTON_SELECT);
    std::string presses;
    int32_t f = 830;
    for (int32_t b : {0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 18}) {
        presses += std::to_string(f) + " press " + std::to_string(b) + "\n";
        presses += std::to_string(f + 40) + " release " + std::to_string(b) + "\n";
        f += 45;
    }
    const ReplayRun plain = run_replay(quit + "1366 end\n");
    const ReplayRun pressed = run_replay(quit + presses + "1366 end\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.lines, pressed.lines);
}
