// Escape and the desktop's own screens through its event path: Escape never
// throws a game away (on the instruction pages it goes back to the title, in
// the stage intro it waits and pauses play once it begins), the best scores
// open over the title and the pause and keep every key from the game, and
// the run so recorded replays with every check matching.
#include "desktop/desktop.h"
#include "desktop/keys.h"
#include "desktop/screens.h"
#include "desktop/screen_scores.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "shell/frame_loop.h"
#include "support/desktop_events.h"
#include "support/desktop_frames.h"
#include "shell/title.h"
#include "support/replay_run.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of this test's files.
std::string test_folder() {
    static const std::string folder = new_test_folder(testing::TempDir() + "desktop-screens");
    return folder;
}

constexpr uint32_t BOX_EDGE = 0x848ea8; // the box's frame, at 16, 20

} // namespace

// What the best-scores screen lists: each score as the panel shows it, and
// whether its recording is there; a damaged table is said, the table empty.
TEST(BestScoresScreen, ListsThePanelsScoresAndWhichRecordingsAreThere) {
    const std::string folder = test_folder();
    mkdir((folder + "/recordings").c_str(), 0700);
    std::ofstream(folder + "/recordings/kept.tsr") << "0 end\n";
    std::ofstream(folder + "/scores") << "4230 3 2026-12-30T20:14:40 340 kept.tsr\n"
                                         "1870 2 2026-12-29T18:02:11 0 gone.tsr\n"
                                         "960 1 2026-12-28T09:30:00 0 /dev/fd/63\n"
                                         "120 1 2026-12-27T09:30:00 0 -\n";
    screens_know_files(folder + "/scores", folder + "/recordings");
    EXPECT_EQ(best_scores_screen_text(), "No.  Score  Stage  Date  Recording\n"
                                         "1  0042300  3  2026-12-30 20:14  kept\n"
                                         "2  0018700  2  2026-12-29 18:02  not kept\n"
                                         "3  0009600  1  2026-12-28 09:30  not kept\n"
                                         "4  0001200  1  2026-12-27 09:30  not recorded\n");
    std::ofstream(folder + "/damaged") << "not a table\n";
    screens_know_files(folder + "/damaged", folder + "/recordings");
    EXPECT_EQ(best_scores_screen_text(), "No.  Score  Stage  Date  Recording\n"
                                         "The best scores cannot be read: line 1 is not a "
                                         "score of the table\n");
    screens_know_files(folder + "/scores", folder + "/recordings");
}

TEST(DesktopEscape, NeverThrowsAGameAwayAndTheRunReplays) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path =
        testing::TempDir() + "desktop-escape-" + std::to_string(getpid()) + ".txt";
    desktop_use_clock(fake_clock);
    RecordingPlan plan;
    plan.path = path;
    plan.head = RecordingHead{"test", "2026-12-31 17:40:00 +0000"};
    desktop_plan_recording(plan);
    desktop_prepare(DesktopStart{});
    screens_know_files(test_folder() + "/scores", test_folder() + "/recordings");
    testing::internal::CaptureStdout();
    startup();

    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(20);
    EXPECT_EQ(screens_hint(game_view()), "F1: best scores");
    EXPECT_NE(window_pixel(16, 20), BOX_EDGE);
    // The best scores over the title: no key reaches the game under them, and
    // Escape closes them rather than leaving.
    push_key(SDLK_F1);
    run_frames(2);
    ASSERT_TRUE(screen_open());
    EXPECT_EQ(window_pixel(16, 20), BOX_EDGE);
    const int32_t cursor = loop.menu_cursor, volume_before = volume;
    push_key(SDLK_DOWN);
    push_key(SDLK_RETURN);
    push_key(SDLK_MINUS); // the volume is still the player's
    run_frames(60);
    EXPECT_EQ(volume, volume_before - 2);
    EXPECT_EQ(loop.game_state, STATE_TITLE);
    EXPECT_EQ(loop.menu_cursor, cursor);
    EXPECT_EQ(window_pixel(16, 20), BOX_EDGE);
    push_key(SDLK_ESCAPE);
    run_frames(2);
    EXPECT_FALSE(screen_open());
    EXPECT_NE(window_pixel(16, 20), BOX_EDGE); // the title drawn again under it
    ASSERT_EQ(loop.game_state, STATE_TITLE);

    push_key(SDLK_DOWN); // HOW TO PLAY
    push_key(SDLK_RETURN);
    ASSERT_TRUE(run_until(STATE_HOWTO));
    run_frames(30);
    push_key(SDLK_ESCAPE); // back to the title, as B
    run_frames(2);
    ASSERT_EQ(loop.game_state, STATE_TITLE);
    EXPECT_EQ(loop.menu_cursor, ENTRY_HOWTO);

    run_frames(20);
    push_key(SDLK_UP);
    push_key(SDLK_RETURN);
    ASSERT_TRUE(run_until(STATE_STAGE_INTRO));
    run_frames(5);
    push_key(SDLK_ESCAPE); // waits for play
    run_frames(2);
    ASSERT_EQ(loop.game_state, STATE_STAGE_INTRO);
    ASSERT_TRUE(run_until(STATE_PLAY));
    run_frames(2);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(play.item_scene, 0);
    run_frames(40);
    EXPECT_EQ(play.play_frozen, 1); // still the player's pause
    // The best scores over the pause: Escape closes them, and the game stays
    // paused rather than ending.
    push_key(SDLK_F1);
    run_frames(2);
    ASSERT_TRUE(screen_open());
    push_key(SDLK_RETURN);
    run_frames(20);
    EXPECT_EQ(play.play_frozen, 1);
    push_key(SDLK_ESCAPE);
    run_frames(20);
    EXPECT_FALSE(screen_open());
    EXPECT_EQ(loop.game_state, STATE_PLAY);
    EXPECT_EQ(play.play_frozen, 1);

    push_key(SDLK_RETURN); // resume, then Escape pauses and Escape ends the game
    run_frames(30);
    EXPECT_EQ(play.play_frozen, 0);
    push_key(SDLK_ESCAPE);
    run_frames(5);
    EXPECT_EQ(play.play_frozen, 1);
    push_key(SDLK_ESCAPE);
    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(10);
    EXPECT_EQ(desktop_finish_recording(), 0);
    testing::internal::GetCapturedStdout();

    std::ifstream in(path);
    std::stringstream recording;
    recording << in.rdbuf();
    EXPECT_NE(recording.str().find(" ends in frame "), std::string::npos) << recording.str();
    const ReplayRun run = run_replay(recording.str());
    EXPECT_EQ(run.status, 0) << run.err;
    bool pages_shown = false;
    for (const std::string &line : run.lines)
        pages_shown = pages_shown ||
                      line.find(" state " + std::to_string(STATE_HOWTO) + " ") != std::string::npos;
    EXPECT_TRUE(pages_shown);
    std::remove(path.c_str());
}
