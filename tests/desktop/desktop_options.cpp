// The options screen through the desktop's event path: keys set by pressing
// them (a key taken from another button said, that button then waiting, and
// no button left without a key when the screen closes), each change kept in
// the settings file at once with its other lines as they were, the volume
// readout, the player's keys over the pause picture, and assists changed in
// the pause recorded at their frame, the run replaying with every check
// matching.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/parts.h"
#include "desktop/keys.h"
#include "desktop/scores.h"
#include "desktop/screen_options.h"
#include "desktop/screen_sets.h"
#include "desktop/screen_words.h"
#include "desktop/screens.h"
#include "play/play_state.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "support/desktop_events.h"
#include "support/desktop_frames.h"
#include "support/replay_run.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folder() {
    static const std::string made = new_test_folder(testing::TempDir() + "desktop-options");
    return made;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Presses keys, one frame after each.
void press(std::initializer_list<SDLKey> keys) {
    for (SDLKey key : keys) {
        push_key(key);
        run_frames(1);
    }
}

void press_times(SDLKey key, int32_t times) {
    for (int32_t i = 0; i < times; ++i)
        press({key});
}

// The options screen's rows: the key rows follow the eight settings.
constexpr int32_t SPEED_ROW = 5, MARKS_ROW = 6, KEY_ROWS = 8;
int32_t key_row(int32_t button) {
    const std::vector<int32_t> buttons = choosable_buttons();
    return KEY_ROWS + static_cast<int32_t>(std::find(buttons.begin(), buttons.end(), button) -
                                           buttons.begin());
}

// The screen's last line: what it said last.
std::string said() {
    std::string text = options_screen_text();
    text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

// The game's own pixel at x, y of its screen.
uint32_t screen_pixel(int32_t x, int32_t y) {
    return pixel_at(screen, 1, x, y);
}

// A left click at x, y of the game's screen, in the window.
void click(int32_t x, int32_t y) {
    SDL_Surface *window = SDL_GetVideoSurface();
    const int32_t scale = std::min(window->w / 320, window->h / 240);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = Uint16((window->w - 320 * scale) / 2 + x * scale);
    event.button.y = Uint16((window->h - 240 * scale) / 2 + y * scale);
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
}

void push_pad_button(uint8_t pad_button) {
    SDL_Event event{};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.button = pad_button;
    SDL_PushEvent(&event);
    event.type = SDL_JOYBUTTONUP;
    SDL_PushEvent(&event);
}

std::string scores_list(const Assists &assists) {
    return scores_file_in(folder(), "", assists_list_name(assists));
}

// A run of the desktop with a settings file of this text, up to the title,
// the settings as it started with them.
Settings start_on_title(const std::string &settings, const std::string &text) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ofstream(settings) << text;
    DesktopStart start;
    start.settings_path = settings;
    start.remembered = read_settings(settings).settings;
    desktop_prepare(start);
    screens_know_files(folder() + "/scores", folder() + "/recordings");
    testing::internal::CaptureStdout();
    startup();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(run_until(STATE_TITLE));
    return start.remembered;
}

} // namespace

// A damaged settings file: the screen shows the defaults and says what was
// wrong with the file.
TEST(OptionsScreen, ADamagedFileShowsTheDefaultsAndItsProblem) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO); // SDL names the keys once its video is up
    std::ofstream(folder() + "/damaged") << "volume=loud\nfullscreen=1\n\x01\x02garbage\n";
    static SettingsRead read;
    read = read_settings(folder() + "/damaged");
    ASSERT_FALSE(read.problem.empty());
    options_know_desktop({[] { return read.settings; }, nullptr, read.problem});
    options_opened();
    const std::string text = options_screen_text();
    EXPECT_NE(text.find("Fullscreen: on"), std::string::npos) << text; // the good line counts
    EXPECT_NE(text.find("Mouse steers: on\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Games kept: - 20 +\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Game speed: - 100% +\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Key for LEFT: Left\n"), std::string::npos) << text;
    EXPECT_EQ(said(), "Settings file: " + read.problem) << text;
    EXPECT_NE(said().find("'loud' is not a value of volume on line 1"), std::string::npos);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(OptionsScreen, KeysSettingsReadoutPauseWordsAndAssistsMidRun) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string settings = folder() + "/settings";
    std::ofstream(settings) << "# mine\ncolour=blue\nvolume=64\n";
    const std::string recording = folder() + "/run.tsr";
    desktop_use_clock(fake_clock);
    RecordingPlan plan;
    plan.path = recording;
    plan.head = RecordingHead{"test", "2026-12-31 20:00:00 +0000"};
    desktop_plan_recording(plan);
    DesktopStart start;
    start.settings_path = settings;
    start.remembered = read_settings(settings).settings;
    desktop_prepare(start);
    screens_know_files(folder() + "/scores", folder() + "/recordings");
    desktop_keep_scores(scores_list(Assists{}), {});
    testing::internal::CaptureStdout();
    startup();
    testing::internal::GetCapturedStdout();
    set_volume(64);
    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(20);

    // The volume readout: shown at a press of -, gone a second later.
    press({SDLK_MINUS});
    EXPECT_EQ(words_shown(game_view(), false), "Volume 62\n");
    run_frames(VOLUME_READOUT_MS / 26 + 2);
    EXPECT_EQ(words_shown(game_view(), false), "");

    // B takes C, Y's only key: said, and Y waits for a key; Escape gives C
    // back to Y and B its own keys.
    push_key(SDLK_F2);
    run_frames(1);
    ASSERT_EQ(open_screen(), Screen::OPTIONS);
    press_times(SDLK_DOWN, key_row(BUTTON_B));
    press({SDLK_RETURN});
    EXPECT_TRUE(options_want_every_key());
    press({SDLK_c});
    EXPECT_EQ(said(), "C was Y's: Y has no key now - press a key for Y");
    EXPECT_EQ(keys_of_button(BUTTON_B), std::vector<SDLKey>{SDLK_c});
    EXPECT_TRUE(keys_of_button(BUTTON_Y).empty());
    EXPECT_EQ(read_file(settings), "# mine\ncolour=blue\nvolume=62\nkey.b=c\n");
    press({SDLK_ESCAPE});
    EXPECT_EQ(open_screen(), Screen::OPTIONS);
    EXPECT_EQ(said(), "Given back: Y has C again");
    EXPECT_EQ(keys_shown(BUTTON_B), "Space or X");
    EXPECT_EQ(read_file(settings), "# mine\ncolour=blue\nvolume=62\n");

    // Again, and Y given V: each change kept at once, key by key.
    press_times(SDLK_UP, key_row(BUTTON_Y) - key_row(BUTTON_B));
    press({SDLK_RETURN, SDLK_c, SDLK_v});
    EXPECT_EQ(keys_of_button(BUTTON_Y), std::vector<SDLKey>{SDLK_v});
    EXPECT_EQ(read_file(settings), "# mine\ncolour=blue\nvolume=62\nkey.b=c\nkey.y=v\n");
    // SELECT's Escape chosen for START leaves SELECT without a key: closing
    // is refused, saying so, until SELECT has one.
    Settings escape_start = desktop_settings_now();
    escape_start.keys.emplace_back("start", "escape");
    desktop_use_controls(escape_start);
    EXPECT_EQ(keyless_buttons(), std::vector<int32_t>{BUTTON_SELECT});
    press({SDLK_ESCAPE});
    EXPECT_EQ(open_screen(), Screen::OPTIONS);
    EXPECT_EQ(said(), "SELECT has no key: give it one before leaving");
    press({SDLK_RETURN, SDLK_k});
    EXPECT_EQ(keys_shown(BUTTON_SELECT), "K");
    press({SDLK_ESCAPE});
    EXPECT_EQ(open_screen(), Screen::NONE);
    EXPECT_EQ(read_file(settings),
              "# mine\ncolour=blue\nvolume=62\nkey.b=c\nkey.y=v\nkey.select=k\n");

    // A click on a row changes it; a pad button pressed for A is A's, and
    // leaves R, whose it was.
    push_key(SDLK_F2);
    run_frames(1);
    click(100, 44 + 3 * 11 + 3); // the mouse row
    run_frames(1);
    EXPECT_FALSE(desktop_settings_now().mouse);
    click(100, 44 + 3 * 11 + 3);
    run_frames(1);
    EXPECT_TRUE(desktop_settings_now().mouse);
    press_times(SDLK_DOWN, key_row(BUTTON_A) - 3);
    press({SDLK_RETURN});
    push_pad_button(5);
    run_frames(1);
    EXPECT_EQ(said(), "A: pad 5");
    EXPECT_EQ(button_for_pad_button(5), BUTTON_A);
    EXPECT_EQ(pad_buttons_shown(BUTTON_R), "");
    EXPECT_NE(read_file(settings).find("mouse=1\npad.a=5\n"), std::string::npos)
        << read_file(settings);
    press({SDLK_ESCAPE});
    ASSERT_EQ(open_screen(), Screen::NONE);

    // A game: in its pause the picture names the player's keys.
    press({SDLK_RETURN});
    ASSERT_TRUE(run_until(STATE_PLAY, 2000));
    run_frames(40);
    EXPECT_TRUE(game_view().launch_prompt);
    EXPECT_EQ(words_shown(game_view(), false), "PRESS\nC\nor click\n");
    press({SDLK_p});
    ASSERT_TRUE(player_paused(game_view()));
    const std::string paused_words = words_shown(game_view(), false);
    EXPECT_EQ(paused_words.rfind("Enter or P  resume\nK  quit\nPRESS\nC\nor click\n", 0), 0u)
        << paused_words;
    // Drawn over the window: the picture's face carried over its old words,
    // the game's own screen left as it was.
    EXPECT_EQ(window_pixel(86, 112), screen_pixel(86, 112));
    EXPECT_NE(window_pixel(88 + 60, 116), screen_pixel(88 + 60, 116));

    // The assists changed in the pause, recorded from that frame.
    push_key(SDLK_F2);
    run_frames(1);
    press_times(SDLK_DOWN, SPEED_ROW);
    press({SDLK_RIGHT});
    press_times(SDLK_DOWN, MARKS_ROW - SPEED_ROW);
    press({SDLK_RETURN, SDLK_DOWN, SDLK_RETURN});
    EXPECT_EQ(assists_in_force().speed, 85);
    EXPECT_TRUE(assists_in_force().marks);
    EXPECT_TRUE(assists_in_force().one_button);
    EXPECT_NE(read_file(settings).find("speed=85\nmarks=1\none_button=1\n"), std::string::npos);
    press({SDLK_ESCAPE});
    EXPECT_EQ(open_screen(), Screen::NONE);
    // Play on with one button, which launches; end the game from the pause.
    press({SDLK_p});
    press({SDLK_c});
    run_frames(600);
    press({SDLK_p});
    ASSERT_TRUE(player_paused(game_view()));
    press({SDLK_k});
    const int32_t score = game_view().score;
    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(5);
    EXPECT_EQ(desktop_finish_recording(), 0);

    const std::string recorded = read_file(recording);
    const size_t speed_at = recorded.find(" assist speed 85\n");
    ASSERT_NE(speed_at, std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" assist marks 1\n"), std::string::npos);
    std::vector<ScriptLine> script;
    std::string error;
    ASSERT_TRUE(parse_script(recorded, &script, &error)) << error;
    const std::string played = assists_played(script);
    EXPECT_EQ(played.substr(0, 25), "with no help; from frame ") << played;
    EXPECT_NE(played.find(" at 85% speed; from frame "), std::string::npos) << played;
    EXPECT_NE(played.find(" at 85% speed, with the hit marks"), std::string::npos) << played;
    // The game's score went to the list of the most help it had.
    ASSERT_GT(score, 0);
    EXPECT_EQ(read_file(scores_list(Assists{})), "");
    EXPECT_NE(
        read_file(scores_list(Assists{85, true, true})).find("\n" + std::to_string(score) + " 1 "),
        std::string::npos);
    const ReplayRun run = run_replay(recorded);
    EXPECT_EQ(run.status, 0) << run.err;
    std::remove(recording.c_str());
}

// With one-button play the scan steps the options' rows: a row with - and +
// scans those two, one taken steps the value; another row taken changes it;
// Back closes. The stage sets are scanned too, their Back closing them.
TEST(OptionsScreen, WorkedWithOneButton) {
    const std::string settings = folder() + "/one-button-settings";
    start_on_title(settings, "volume=64\n");
    set_volume(64);
    set_assists(Assists{100, false, true});
    constexpr int32_t SCAN = 38;
    // The one button, as the keys in force have it (each change kept puts
    // the keys in force again).
    const auto one_button = [] { press({keys_of_button(BUTTON_B).at(0)}); };
    press({SDLK_F2});
    ASSERT_EQ(open_screen(), Screen::OPTIONS);
    EXPECT_EQ(options_screen_text().find("Key for"), std::string::npos); // keys set with keys
    one_button();     // the volume's row: its - and + scanned
    run_frames(SCAN); // to +
    one_button();
    EXPECT_EQ(game_view().volume, 66);
    run_frames(3 * SCAN); // the rows again: to the mouse's
    EXPECT_NE(options_screen_text().find("> Mouse steers: on"), std::string::npos)
        << options_screen_text();
    one_button();
    EXPECT_NE(options_screen_text().find("> Mouse steers: off"), std::string::npos);
    EXPECT_NE(read_file(settings).find("mouse=0"), std::string::npos) << read_file(settings);
    run_frames(5 * SCAN); // to Back
    EXPECT_NE(options_screen_text().find("> Back"), std::string::npos) << options_screen_text();
    one_button();
    EXPECT_FALSE(screen_open());

    show_screen(Screen::STAGE_SETS);
    run_frames(1);
    const std::string sets = stage_sets_screen_text();
    const int32_t count = static_cast<int32_t>(std::count(sets.begin(), sets.end(), '\n'));
    run_frames(count * SCAN); // past every set, to Back
    ASSERT_EQ(open_screen(), Screen::STAGE_SETS);
    one_button();
    EXPECT_FALSE(screen_open());
    set_assists(Assists{});
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The menu's key of the player's own: named in the corner's hint, opening the
// menu in F1's place, and kept in the settings file; one that is a button's
// is refused, and F1 stays.
TEST(OptionsScreen, TheMenuKeyIsThePlayersOwn) {
    const std::string settings = folder() + "/menu-key-settings";
    const Settings remembered = start_on_title(settings, "# mine\nkey.menu=F3\n");
    EXPECT_EQ(read_settings(settings).problem, "");
    EXPECT_EQ(remembered.menu_key, "f3");
    EXPECT_EQ(screens_hint(game_view()), "F3: menu");
    press({SDLK_F1});
    EXPECT_FALSE(screen_open());
    press({SDLK_F3});
    EXPECT_EQ(open_screen(), Screen::MENU);
    press({SDLK_ESCAPE});
    EXPECT_FALSE(screen_open());

    EXPECT_EQ(choose_menu_key("left"), "key.menu: 'left' is LEFT's: F1 opens the menu");
    EXPECT_EQ(choose_menu_key("no such key"),
              "key.menu: 'no such key' is no key: F1 opens the menu");
    EXPECT_EQ(screens_hint(game_view()), "F1: menu");
    EXPECT_EQ(choose_menu_key(""), "");

    Settings now = remembered;
    now.menu_key = "home";
    EXPECT_EQ(write_settings_changes(settings, settings_changes(remembered, now)), "");
    EXPECT_EQ(read_file(settings), "# mine\nkey.menu=home\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
