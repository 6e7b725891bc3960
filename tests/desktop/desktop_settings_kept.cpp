// The volume the desktop keeps for the next game, played through the
// desktop's own keys and window events: the volume the player set, never the
// silence of the player's pause, whether the game is left from play or from
// the pause.
#include "desktop/desktop.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "shell/frame_loop.h"
#include "support/desktop_events.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void push_focus_lost() {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = 0;
    event.active.state = SDL_APPINPUTFOCUS;
    SDL_PushEvent(&event);
}

void run_frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        fake_now += 26;
        desktop_run_frame();
    }
}

// The folder the settings are kept in. A death test's child runs the test
// again from its start in a new process, so the parent names the folder for
// both.
std::string settings_folder() {
    const char *given = std::getenv("TESSAROLL_TEST_SETTINGS_FOLDER");
    if (given)
        return given;
    std::string made = testing::TempDir() + "tessaroll-kept-XXXXXX";
    made = mkdtemp(made.data());
    setenv("TESSAROLL_TEST_SETTINGS_FOLDER", made.c_str(), 1);
    return made;
}

} // namespace

TEST(DesktopSettingsKept, TheVolumeBeforeThePauseIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the mixer's thread is running
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path = settings_folder() + "/tessaroll/settings";
    desktop_use_clock(fake_clock);
    DesktopStart start;
    start.settings_path = path;
    start.remembered = Settings{40, false};
    desktop_prepare(start);
    testing::internal::CaptureStdout();
    startup();
    set_volume(start.remembered.volume);

    run_frames(340);
    push_key(SDLK_RETURN); // START on the title
    for (int32_t f = 0; f < 2000 && loop.game_state != STATE_PLAY; ++f)
        run_frames(1);
    ASSERT_EQ(loop.game_state, STATE_PLAY);
    run_frames(5);
    EXPECT_EQ(desktop_settings_now(), (Settings{40, false}));

    push_key(SDLK_MINUS); // VOL- in play is kept
    run_frames(1);
    EXPECT_EQ(volume, 38);
    EXPECT_EQ(desktop_settings_now(), (Settings{38, false}));

    push_key(SDLK_ESCAPE); // the player's pause mutes the game
    run_frames(1);
    ASSERT_EQ(play.play_frozen, 1);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(desktop_settings_now(), (Settings{38, false}));
    push_key(SDLK_PLUS); // heard in the pause, forgotten on resume
    run_frames(1);
    EXPECT_EQ(volume, 2);
    EXPECT_EQ(desktop_settings_now(), (Settings{38, false}));

    // Closing the window in the pause leaves, keeping the volume set before it.
    EXPECT_EXIT(
        {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            run_frames(1);
        },
        testing::ExitedWithCode(0), "");
    const SettingsRead kept = read_settings(path);
    EXPECT_EQ(kept.problem, "");
    EXPECT_EQ(kept.settings, (Settings{38, false}));

    push_key(SDLK_RETURN); // resume
    run_frames(1);
    ASSERT_EQ(play.play_frozen, 0);
    EXPECT_EQ(volume, 38);
    push_focus_lost(); // the window's own pause
    run_frames(2);
    ASSERT_EQ(play.play_frozen, 1);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(desktop_settings_now(), (Settings{38, false}));
    testing::internal::GetCapturedStdout();
    std::remove(path.c_str());
}
