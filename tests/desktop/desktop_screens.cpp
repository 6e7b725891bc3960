// Escape and the desktop's own screens through its event path: Escape never
// throws a game away (on the instruction pages it goes back to the title, in
// the stage intro it waits and pauses play once it begins), the menu and its
// screens open over the title and the pause with keys, the mouse and the one
// button and keep every key from the game, the name asked after a best score
// is kept and offered again, and the run so recorded replays with every
// check matching; the watcher's keys over a recording shown.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/kept_recordings.h"
#include "desktop/keys.h"
#include "desktop/parts.h"
#include "desktop/screen_kept.h"
#include "desktop/screen_name.h"
#include "desktop/screens.h"
#include "desktop/screen_scores.h"
#include "desktop/watch.h"
#include "platform/replay_script.h"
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

constexpr uint32_t BOX_EDGE = 0x848ea8; // a box's frame

// A click of the left mouse button (or another) at the game's screen pixel
// x, y, and the pointer moved there.
void push_mouse(int32_t x, int32_t y, uint8_t button) {
    SDL_Surface *window = SDL_GetVideoSurface();
    const int32_t scale = std::min(window->w / 320, window->h / 240);
    const int32_t left = (window->w - 320 * scale) / 2, top = (window->h - 240 * scale) / 2;
    SDL_Event event{};
    const Uint16 wx = Uint16(left + x * scale + 1), wy = Uint16(top + y * scale + 1);
    if (button == 0) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = wx;
        event.motion.y = wy;
        event.motion.xrel = 1;
        SDL_PushEvent(&event);
        return;
    }
    for (const Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event.type = type;
        event.button.button = button;
        event.button.x = wx;
        event.button.y = wy;
        SDL_PushEvent(&event);
    }
}

// Where the menu's row lies on the game's screen, as it draws it.
int32_t menu_row_y(int32_t row, int32_t rows) {
    const int32_t h = 40 + rows * 16;
    return (240 - h) / 2 + 28 + row * 16;
}

std::string file_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game started on SDL's dummy drivers, recorded into path.
void start_recorded(const std::string &path) {
    plan_recorded_desktop(path);
    desktop_prepare(DesktopStart{});
    screens_know_files(test_folder() + "/scores", test_folder() + "/recordings");
    startup();
}

} // namespace

// What the best-scores screen lists: each score as the panel shows it, and
// whether its recording is there; a damaged table is said, the table empty.
TEST(BestScoresScreen, ListsThePanelsScoresAndWhichRecordingsAreThere) {
    const std::string folder = test_folder();
    mkdir((folder + "/recordings").c_str(), 0700);
    std::ofstream(folder + "/recordings/kept.tsr") << "0 end\n";
    std::ofstream(folder + "/scores") << "4230 3 2026-12-30T20:14:40 340 kept.tsr\tANN\n"
                                         "1870 2 2026-12-29T18:02:11 0 gone.tsr\n"
                                         "960 1 2026-12-28T09:30:00 0 /dev/fd/63\n"
                                         "120 1 2026-12-27T09:30:00 0 -\n";
    screens_know_files(folder + "/scores", folder + "/recordings");
    EXPECT_EQ(best_scores_screen_text(), "No.  Name  Score  St.  Date  Recording\n"
                                         "1  ANN  0042300  3  12-30 20:14  Watch\n"
                                         "2  -  0018700  2  12-29 18:02  gone\n"
                                         "3  -  0009600  1  12-28 09:30  not kept\n"
                                         "4  -  0001200  1  12-27 09:30  not recorded\n");
    std::ofstream(folder + "/damaged") << "not a table\n";
    screens_know_files(folder + "/damaged", folder + "/recordings");
    EXPECT_EQ(best_scores_screen_text(), "No.  Name  Score  St.  Date  Recording\n"
                                         "The best scores cannot be read: line 1 is not a "
                                         "score of the table\n");
    screens_know_files(folder + "/scores", folder + "/recordings");
}

TEST(DesktopEscape, NeverThrowsAGameAwayAndTheRunReplays) {
    const std::string path =
        testing::TempDir() + "desktop-escape-" + std::to_string(getpid()) + ".txt";
    testing::internal::CaptureStdout();
    start_recorded(path);

    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(20);
    EXPECT_EQ(screens_hint(game_view()), "F1: menu");
    EXPECT_EQ(screens_hint(game_view()), "F1: menu");
    EXPECT_NE(window_pixel(16, 20), BOX_EDGE);
    // The best scores over the title: no key reaches the game under them, and
    // Escape closes them rather than leaving.
    push_key(SDLK_F1);
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::MENU);
    push_key(SDLK_RETURN); // its first row
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::BEST_SCORES);
    EXPECT_EQ(window_pixel(4, 14), BOX_EDGE);
    const int32_t cursor = loop.menu_cursor, volume_before = volume;
    push_key(SDLK_DOWN);
    push_key(SDLK_q);
    push_key(SDLK_MINUS); // the volume is still the player's
    run_frames(60);
    EXPECT_EQ(volume, volume_before - 2);
    EXPECT_EQ(loop.game_state, STATE_TITLE);
    EXPECT_EQ(loop.menu_cursor, cursor);
    EXPECT_EQ(window_pixel(4, 14), BOX_EDGE);
    push_key(SDLK_ESCAPE); // back to the menu, then out
    run_frames(2);
    EXPECT_EQ(open_screen(), Screen::MENU);
    push_key(SDLK_ESCAPE);
    run_frames(2);
    EXPECT_FALSE(screen_open());
    EXPECT_NE(window_pixel(4, 14), BOX_EDGE); // the title drawn again under it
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

// The menu and its screens with the mouse, the keys, the pad and the one
// button over the title: the kept games asked before one is deleted, a run
// kept past the rotation, the name after a best score kept and offered
// again; and the run so recorded replays with every check matching.
TEST(DesktopScreens, MenuKeptGamesAndNamesThroughTheEventPathAndTheRunReplays) {
    const std::string folder = test_folder(), kept = folder + "/recordings";
    mkdir(kept.c_str(), 0700);
    const char *const runs[] = {"2026-12-28T09-30-00.tsr", "2026-12-29T18-02-11.tsr",
                                "2026-12-30T20-14-40.tsr"};
    for (const char *run : runs)
        std::ofstream(kept + "/" + run) << "# game 1 begins in frame 340\n"
                                           "# game 1 ends in frame 2000: score 423, stage 2\n"
                                           "2300 end\n";
    const std::string path =
        testing::TempDir() + "desktop-menu-" + std::to_string(getpid()) + ".txt";
    testing::internal::CaptureStdout();
    start_recorded(path);
    ASSERT_TRUE(run_until(STATE_TITLE));
    run_frames(20);

    // The hint clicked opens the menu; the pointer highlights, a click takes.
    push_mouse(314, 232, SDL_BUTTON_LEFT);
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::MENU);
    push_mouse(120, menu_row_y(1, 5), 0);
    push_mouse(120, menu_row_y(1, 5), SDL_BUTTON_LEFT);
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::KEPT_GAMES);
    EXPECT_EQ(kept_games_screen_text(), "12-30 20:14  0:59  0004230  \n"
                                        "12-29 18:02  0:59  0004230  \n"
                                        "12-28 09:30  0:59  0004230  \n");
    // Delete asks first: Back answers no, and only Delete deletes.
    push_key(SDLK_RIGHT);
    push_key(SDLK_RETURN);
    run_frames(2);
    EXPECT_EQ(kept_games_screen_text(), "Delete the run of 12-30 20:14?\n");
    push_key(SDLK_ESCAPE);
    run_frames(2);
    EXPECT_EQ(open_screen(), Screen::KEPT_GAMES);
    EXPECT_EQ(access((kept + "/" + runs[2]).c_str(), F_OK), 0);
    push_key(SDLK_RETURN);
    run_frames(2);
    push_key(SDLK_RETURN); // "Keep it" is highlighted first
    run_frames(2);
    EXPECT_EQ(access((kept + "/" + runs[2]).c_str(), F_OK), 0);
    push_key(SDLK_RETURN);
    push_key(SDLK_LEFT);
    push_key(SDLK_RETURN);
    run_frames(2);
    EXPECT_NE(access((kept + "/" + runs[2]).c_str(), F_OK), 0);
    // Keep: the run stays when the rotation keeps none.
    push_key(SDLK_DOWN); // the second run's Watch, then its Keep
    push_key(SDLK_RIGHT);
    push_key(SDLK_RIGHT);
    push_key(SDLK_RETURN);
    run_frames(2);
    EXPECT_EQ(kept_games_screen_text(), "12-29 18:02  0:59  0004230  \n"
                                        "12-28 09:30  0:59  0004230  kept\n");
    EXPECT_EQ(remove_old_recordings(kept, 0, {}), "");
    EXPECT_EQ(access((kept + "/" + runs[0]).c_str(), F_OK), 0);
    EXPECT_NE(access((kept + "/" + runs[1]).c_str(), F_OK), 0);
    push_key(SDLK_ESCAPE);
    push_key(SDLK_ESCAPE);
    run_frames(2);
    EXPECT_FALSE(screen_open());

    // The pad's home button opens the menu, its hat moves, A takes, B goes
    // back.
    SDL_Event pad{};
    pad.type = SDL_JOYBUTTONDOWN;
    pad.jbutton.button = 8;
    SDL_PushEvent(&pad);
    run_frames(2);
    EXPECT_EQ(open_screen(), Screen::MENU);
    SDL_Event hat{};
    hat.type = SDL_JOYHATMOTION;
    for (const Uint8 value : {SDL_HAT_DOWN, SDL_HAT_CENTERED}) {
        hat.jhat.value = value;
        SDL_PushEvent(&hat);
    }
    pad.jbutton.button = 1; // A
    SDL_PushEvent(&pad);
    run_frames(2);
    EXPECT_EQ(open_screen(), Screen::KEPT_GAMES);
    pad.jbutton.button = 0; // B
    SDL_PushEvent(&pad);
    SDL_PushEvent(&pad);
    run_frames(2);
    EXPECT_FALSE(screen_open());

    // One-button play: the one button held opens the menu, the highlight
    // steps by itself, the one button takes.
    set_assists(Assists{100, false, true});
    push_key(SDLK_SPACE, true);
    run_frames(20);
    EXPECT_FALSE(screen_open());
    run_frames(20);
    ASSERT_EQ(open_screen(), Screen::MENU);
    push_key(SDLK_SPACE, false);
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::MENU);
    run_frames(40);
    push_key(SDLK_SPACE);
    run_frames(2);
    EXPECT_EQ(open_screen(), Screen::KEPT_GAMES);
    push_key(SDLK_ESCAPE);
    push_key(SDLK_ESCAPE);
    run_frames(2);
    EXPECT_FALSE(screen_open());
    set_assists(Assists{});

    // The name after a best score: the last given offered again, typed over.
    const std::string scores = folder + "/scores";
    std::ofstream(scores) << "4230 3 2026-12-30T20:14:40 340 -\n"
                             "1870 2 2026-12-29T18:02:11 0 -\tANN\n";
    ScoreEntry game{4230, 3, "2026-12-30T20:14:40", 340, "", 1};
    ask_name(scores, game);
    run_frames(2);
    ASSERT_EQ(open_screen(), Screen::NAME_ENTRY);
    EXPECT_EQ(name_entered(), "ANN");
    for (SDLKey key : {SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_b, SDLK_o, SDLK_RETURN})
        push_key(key);
    run_frames(2);
    EXPECT_FALSE(screen_open());
    EXPECT_EQ(read_scores(scores).table.at(0).name, "BO");
    ask_name(scores, read_scores(scores).table.at(1));
    run_frames(2);
    EXPECT_EQ(name_entered(), "BO");
    // With one button: the rows scanned, one taken, then its letters.
    set_assists(Assists{100, false, true});
    run_frames(40);
    push_key(SDLK_SPACE); // the second row
    run_frames(40);
    push_key(SDLK_SPACE); // its second letter
    run_frames(2);
    EXPECT_EQ(name_entered(), "BOL");
    set_assists(Assists{});
    push_key(SDLK_ESCAPE); // no name: the game stays as it was
    run_frames(2);
    EXPECT_FALSE(screen_open());
    EXPECT_EQ(read_scores(scores).table.at(1).name, "ANN");
    EXPECT_EQ(loop.game_state, STATE_TITLE);

    // The stage editor from the menu, on the title only: the game waits on
    // the title meanwhile, the menu closed.
    static int32_t edited = 0;
    screens_edit_with([] { ++edited; });
    GameView playing = game_view();
    playing.game_state = STATE_PLAY;
    EXPECT_FALSE(screens_edit_reachable(playing));
    push_key(SDLK_F1);
    run_frames(1);
    for (int32_t i = 0; i < 4; ++i) // below Stage sets
        push_key(SDLK_DOWN);
    push_key(SDLK_RETURN);
    run_frames(2);
    EXPECT_EQ(edited, 1);
    EXPECT_FALSE(screen_open());
    EXPECT_EQ(loop.game_state, STATE_TITLE);
    screens_edit_with(nullptr);

    run_frames(10);
    EXPECT_EQ(desktop_finish_recording(), 0);
    testing::internal::GetCapturedStdout();
    const ReplayRun run = run_replay(file_text(path));
    EXPECT_EQ(run.status, 0) << run.err;
    std::remove(path.c_str());
}

// Over a recording shown: Space pauses, Period steps a frame, N jumps to the
// next game's start, and the position says where it stands.
TEST(WatchKeys, PauseStepAndJumpWithThePositionShown) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path = test_folder() + "/watched.txt";
    std::ofstream(path) << "# game 1 begins in frame 100\n"
                           "# game 2 begins in frame 400\n"
                           "340 press 8\n341 release 8\n"
                           "900 end\n";
    ScriptReader reader;
    ASSERT_TRUE(read_script_file(path, false, reader)) << reader.error;
    desktop_use_clock(fake_clock);
    PlaybackPlan plan;
    plan.script = std::move(reader.lines);
    plan.name = path;
    desktop_start_playback(plan);
    watch_know_recording(path);
    testing::internal::CaptureStdout();
    startup();
    run_frames(150);
    EXPECT_EQ(desktop_playback_frame(), 150);
    EXPECT_EQ(watch_position(), "0:03 of 0:23, game 1 of 2");
    push_key(SDLK_n);
    run_frames(1);
    EXPECT_EQ(watch_position(), ""); // run unseen up to there
    for (int32_t i = 0; i < 300 && desktop_playback_frame() <= 400; ++i)
        run_frames(1);
    EXPECT_EQ(desktop_playback_frame(), 401);
    EXPECT_EQ(watch_position(), "0:10 of 0:23, game 2 of 2");
    push_key(SDLK_SPACE);
    run_frames(2);
    const int32_t paused_at = desktop_playback_frame();
    run_frames(5);
    EXPECT_EQ(desktop_playback_frame(), paused_at);
    push_key(SDLK_PERIOD);
    run_frames(5);
    EXPECT_EQ(desktop_playback_frame(), paused_at + 1);
    EXPECT_EQ(watch_position(), "0:10 of 0:23, game 2 of 2, frame " +
                                    std::to_string(paused_at + 1) + " of 901, paused");
    testing::internal::GetCapturedStdout();
    // Left as the program leaves, its music never decoded: the program ends
    // and does not wait for ever on the decoder still waiting to start.
    close_mixer();
}
