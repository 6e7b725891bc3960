// Escape through the desktop's own event path never throws a game away: on
// the instruction pages it goes back to the title, in the stage intro it
// waits and pauses play once it begins, and the run so recorded replays with
// every check matching.
#include "desktop/desktop.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/title.h"
#include "support/replay_run.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

uint32_t fake_now = 5000; // ms
uint32_t fake_clock() {
    return fake_now;
}

void push_key(SDLKey key) {
    for (bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

void run_frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        fake_now += 26;
        desktop_run_frame();
    }
}

// Runs frames until the game is in that state, at most a thousand.
bool run_until(int32_t state) {
    for (int32_t f = 0; f < 1000 && loop.game_state != state; ++f)
        run_frames(1);
    return loop.game_state == state;
}

} // namespace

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
    testing::internal::CaptureStdout();
    startup();

    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(20);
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
