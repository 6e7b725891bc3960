// A game played through the desktop's own event path (keys and the pad hat as
// SDL events, a clock that drifts and stalls), recorded, and replayed by the
// harness to the same screens. Labelled whole_game: it plays into stage 5.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "platform/platform.h"
#include "play/paddle_bot.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "shell/frame_loop.h"
#include "shell/rules.h"
#include "support/desktop_events.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// How long frame f takes on the fake clock: mostly the 26 ms the harness
// counts, now and then a millisecond more, and every 700 frames a stall.
uint32_t frame_length(int32_t f) {
    if (f % 700 == 350)
        return 26 + 480;
    return f % 7 == 3 || f % 11 == 0 ? 27 : 26;
}

void push_hat(uint8_t value) {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = 0;
    event.jhat.hat = 0;
    event.jhat.value = value;
    SDL_PushEvent(&event);
}

// The bot's steering, as a player at the keyboard (odd stages) or on the
// pad's hat (even stages) would give it.
struct Steering {
    int32_t held = 0;    // -1 left, 1 right, 0 nothing
    bool on_hat = false; // whether the held direction is on the hat

    void let_go() {
        if (held == 0)
            return;
        if (on_hat)
            push_hat(SDL_HAT_CENTERED);
        else
            push_key(held < 0 ? SDLK_LEFT : SDLK_RIGHT, false);
        held = 0;
    }

    void drive(int32_t f) {
        if (loop.game_state != STATE_PLAY) {
            let_go();
            return;
        }
        if (loop.play_phase == PHASE_SERVE && loop.state_timer == 31 && play.play_frozen == 0) {
            push_key(SDLK_SPACE, true);
            push_key(SDLK_SPACE, false);
        }
        const int32_t target = PaddleBot::meet_the_ball(f);
        int32_t want = 0;
        if (play.paddle_x < target - 3)
            want = 1;
        else if (play.paddle_x > target + 3)
            want = -1;
        // Under the reverse item LEFT drives right and RIGHT drives left.
        if (play.active_item == ITEM_REVERSE && play.item_timer >= 0)
            want = -want;
        if (want == held)
            return;
        let_go();
        if (want == 0)
            return;
        held = want;
        on_hat = loop.stage_index % 2 == 0;
        if (on_hat)
            push_hat(want < 0 ? SDL_HAT_LEFT : SDL_HAT_RIGHT);
        else
            push_key(want < 0 ? SDLK_LEFT : SDLK_RIGHT, true);
    }
};

// A short game before each of its frames: begun on the title (Enter in
// frame 340), steered by the bot until over holds in play, then ended from
// the pause (Escape pauses, Escape in the pause ends the game) and the
// program left from the title (Escape).
struct ShortGame {
    Steering steering;
    int32_t ended = -1;

    void before_frame(int32_t f, bool over) {
        if (f == 340) {
            push_key(SDLK_RETURN, true);
            push_key(SDLK_RETURN, false);
        }
        if (ended < 0 && loop.game_state == STATE_PLAY && over) {
            steering.let_go();
            ended = f;
        }
        if (ended < 0)
            steering.drive(f);
        const bool paused = loop.game_state == STATE_PLAY && play.play_frozen == 1;
        if ((ended >= 0 && f == ended + 10) || (ended >= 0 && f == ended + 20 && paused) ||
            (ended >= 0 && f > ended + 20 && loop.game_state == STATE_TITLE && f % 50 == 0)) {
            push_key(SDLK_ESCAPE, true);
            push_key(SDLK_ESCAPE, false);
        }
    }
};

std::string read_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The script's lines that begin with a frame and have this word second.
std::vector<std::string> lines_with(const std::string &script, const std::string &word) {
    std::vector<std::string> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, second;
        if (words >> frame >> second && second == word)
            out.push_back(line);
    }
    return out;
}

// The recording the best scores' first game names, "" while there is none.
std::string recording_in_scores(const std::string &path) {
    const std::string scores = read_text(path);
    const size_t head = scores.find("recording (");
    if (head == std::string::npos || scores.find('\n', head) == std::string::npos)
        return "";
    std::istringstream line(scores.substr(scores.find('\n', head) + 1));
    int32_t score = 0, stage = 0, began = 0, rules = 0;
    std::string date, name;
    return line >> score >> stage >> date >> began >> rules >> name ? name : "";
}

// The recording with one byte replaced: the byte `skip` bytes after the
// first `after`.
std::string edited(const std::string &text, const std::string &after, size_t skip, char byte) {
    const size_t at = text.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    std::string out = text;
    if (at != std::string::npos)
        out[at + skip] = byte;
    return out;
}

// Every edit of one byte that changes the replay fails a check of the
// recording: its checks hold the screen, the volume, the state and its timer
// and the sounds of each checked frame, and its last check is of the frame
// before its end. An edit of a comment changes nothing.
void expect_one_byte_edits_refused(const std::string &recording) {
    const size_t end_line = recording.rfind('\n', recording.size() - 2) + 1;
    const std::string end = recording.substr(end_line);
    // " check SCREEN VOLUME STATE TIMER SOUNDS" of the last check line.
    const size_t check_at = recording.rfind(" check ", end_line);
    const std::string last_check =
        recording.substr(check_at, recording.find('\n', check_at) - check_at);
    const size_t sounds_at = last_check.size() - 8;
    const size_t volume_at = recording.find("\n0 volume ") + 10;
    const char volume_digit = recording[volume_at];
    const auto other = [](char digit) { return digit == '1' ? '2' : '1'; };
    const char end_digit = end[end.find(' ') - 1];
    const struct {
        const char *what;
        std::string text;
        int status;
    } cases[] = {
        {"a comment", edited(recording, "# A Tessaroll", 2, 'a'), 0},
        {"the start volume", edited(recording, "\n0 volume ", 10, other(volume_digit)), 3},
        {"the end a frame later",
         edited(recording, end, end.find(' ') - 1, static_cast<char>(end_digit + 1)),
         end_digit == '9' ? 2 : 3},
        {"the end far later", edited(recording, end, 0, '9'), 3},
        {"START the first time as SELECT", edited(recording, " press 8\n", 7, '9'), 3},
        {"the first check's screen", edited(recording, "\n0 check ", 9, 'f'), 3},
        {"the first check's screen, not a hash", edited(recording, "\n0 check ", 9, 'x'), 2},
        {"the last check's volume", edited(recording, last_check, 7 + 17, '9'), 3},
        {"the last check's sounds",
         edited(recording, last_check, sounds_at, last_check[sounds_at] == '0' ? '1' : '0'), 3},
        {"the rules", edited(recording, "\n0 rules 2", 9, '3'), 5},
    };
    for (const auto &c : cases) {
        if (c.status != 0) {
            EXPECT_NE(c.text, recording) << c.what;
        }
        const ReplayRun run = run_replay(c.text);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    }
}

int32_t frame_of(const std::string &line) {
    return std::stoi(line.substr(0, line.find(' ')));
}

} // namespace

// A game begun on the title, played until it scores, ended from the pause
// (Escape twice), then the program left from the title (Escape): the run is
// kept in the recordings folder and the game joins the best scores, naming
// that recording and the frame it began in. Run in a child of its own, since
// the program ends by leaving; first, while this process has run no game.
void play_a_short_game(const std::string &folder) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_use_clock(fake_clock);
    RecordingPlan plan;
    plan.folder = folder + "/recordings";
    plan.head = RecordingHead{"test", "2026-12-15 17:39:01 +0000"};
    plan.started.tm_year = 126;
    plan.started.tm_mon = 11;
    plan.started.tm_mday = 15;
    desktop_plan_recording(plan);
    desktop_keep_scores(folder + "/scores");
    desktop_prepare(DesktopStart{});
    startup();
    ShortGame game;
    bool table_checked = false;
    for (int32_t f = 0; f < 20000; ++f) {
        fake_now += frame_length(f);
        game.before_frame(f, score > 0);
        desktop_run_frame();
        // Once the best scores name the recording, the file holds the game to
        // its end (the press that ended it, in this frame): it was written out
        // before the table.
        if (game.ended >= 0 && !table_checked) {
            const std::string name = recording_in_scores(folder + "/scores");
            table_checked = !name.empty();
            if (table_checked &&
                read_text(plan.folder + "/" + name).find("\n" + std::to_string(f) + " press ") ==
                    std::string::npos)
                std::exit(10);
        }
        // Back on the title, the window's title shows the best score.
        char *title = nullptr;
        SDL_WM_GetCaption(&title, nullptr);
        const bool best_shown = std::string(title).rfind("Tessaroll (best score ", 0) == 0;
        if (best_shown != (game.ended >= 0 && loop.game_state == STATE_TITLE))
            std::exit(8);
    }
    std::exit(9); // the game never left
}

TEST(DesktopRecording, AFinishedGameJoinsTheBestScoresWithItsRecording) {
    const std::string folder = testing::TempDir() + "desktop-scores-" + std::to_string(getpid());
    EXPECT_EXIT(play_a_short_game(folder), testing::ExitedWithCode(0), "");
    const std::string scores = read_text(folder + "/scores");
    // One row: the score, the stage reached, the date, the frame the game
    // began in, the rules it was played by, the recording.
    std::istringstream line(scores.substr(scores.find('\n', scores.find("recording (")) + 1));
    int32_t score = 0, stage = 0, began = 0, rules = 0;
    std::string date, name;
    ASSERT_TRUE(line >> score >> stage >> date >> began >> rules >> name) << scores;
    EXPECT_EQ(rules, RULES_NEWEST);
    EXPECT_GT(score, 0);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(name.rfind("2026-12-15T00-00-00", 0), 0u) << name;
    const std::string recording = read_text(folder + "/recordings/" + name);
    EXPECT_NE(recording.find("# game 1 begins in frame " + std::to_string(began) + "\n"),
              std::string::npos)
        << recording;
    EXPECT_NE(recording.find(" ends in frame "), std::string::npos);
    EXPECT_NE(recording.find(": score " + std::to_string(score) + ", stage 1 reached"),
              std::string::npos);
    EXPECT_NE(recording.find("# the run ends after "), std::string::npos);
    const ReplayRun run = run_replay(recording);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.state(began - 1), STATE_TITLE);
    EXPECT_EQ(run.state(began), STATE_STAGE_INTRO);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().substr(run.lines.back().find(' ')), " exit");
    expect_one_byte_edits_refused(recording);
    std::remove((folder + "/recordings/" + name).c_str());
    std::remove((folder + "/scores").c_str());
    rmdir((folder + "/recordings").c_str());
    rmdir(folder.c_str());
}

// Watching a recording: Space pauses (no frame runs) and resumes, Right held
// runs the frames without waiting, and the window's title names the file
// and the time shown of the whole. Run in a child of its own, before this
// process runs any game; a fault ends it with status 1, said on stderr.
void watch_a_recording() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlaybackPlan plan;
    std::string problem;
    parse_script("0 volume 64\n1000 end\n", &plan.script, &problem);
    plan.name = "game.tsr";
    desktop_start_playback(plan);
    desktop_prepare(DesktopStart{});
    startup();
    auto fault = [](const std::string &what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::exit(1);
    };
    auto frames = [](int32_t n) {
        const auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < n; ++i) {
            desktop_run_frame();
            platform_frame_wait(loop.frame_start_tick, FRAME_MS);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto caption = [] {
        char *title = nullptr;
        SDL_WM_GetCaption(&title, nullptr);
        return std::string(title ? title : "");
    };
    frames(50);
    if (caption() != "Tessaroll: game.tsr 0:01 of 0:26")
        fault("the title reads '" + caption() + "'");
    push_key(SDLK_SPACE, true);
    push_key(SDLK_SPACE, false);
    frames(1);
    const GameState paused_at = loop;
    frames(20);
    if (loop.state_timer != paused_at.state_timer || loop.game_state != paused_at.game_state)
        fault("frames ran in the pause");
    if (caption().find("(paused)") == std::string::npos)
        fault("the paused title reads '" + caption() + "'");
    push_key(SDLK_SPACE, true);
    push_key(SDLK_SPACE, false);
    frames(2);
    if (loop.state_timer == paused_at.state_timer)
        fault("Space did not resume");
    push_key(SDLK_RIGHT, true);
    frames(1);
    const double hurried = frames(100);
    push_key(SDLK_RIGHT, false);
    frames(1);
    const double paced = frames(20);
    if (hurried > paced * 2)
        fault("100 hurried frames took " + std::to_string(hurried) + " s, 20 at pace " +
              std::to_string(paced) + " s");
    std::exit(0);
}

TEST(DesktopRecording, WatchingPausesHurriesAndNamesTheFileAndTime) {
    EXPECT_EXIT(watch_a_recording(), testing::ExitedWithCode(0), "");
}

// A run recorded into path with the assists, on the test's clock and SDL's
// dummy drivers, started.
void start_recorded_run(const std::string &path, const Assists &assists) {
    plan_recorded_desktop(path);
    set_assists(assists);
    desktop_prepare(DesktopStart{});
    startup();
}

// A whole game at a speed, recorded into path: begun on the title, played
// through two stages, ended from the pause and the program left from the
// title. The test's clock moves by the speed's frame (a millisecond more now
// and then), as the desktop's waits would move the real one. Run in a child
// of its own, since the program ends by leaving.
void play_at_speed(const std::string &path, int32_t speed) {
    start_recorded_run(path, Assists{speed, false, false});
    ShortGame game;
    for (int32_t f = 0; f < 40000; ++f) {
        fake_now += frame_ms_at_speed(speed) + (f % 7 == 3 ? 1 : 0);
        game.before_frame(f, loop.stage_index == 3);
        desktop_run_frame();
    }
    std::exit(9); // the game never left
}

TEST(DesktopRecording, AGameAtEachSpeedWaitsLongerAndReplaysTheSameGame) {
    const int32_t expected_ms[] = {26, 31, 37, 47};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frame_ms_at_speed(GAME_SPEEDS[i]), expected_ms[i]) << GAME_SPEEDS[i];
        // The game asks to wait past 25 ms: the frame ends in the 26th.
        EXPECT_EQ(wait_at_speed(FRAME_MS, GAME_SPEEDS[i]) + 1, expected_ms[i]);
    }
    const std::string base = testing::TempDir() + "desktop-speed-" + std::to_string(getpid());
    std::vector<std::string> recordings;
    for (int32_t speed : {100, 55}) {
        const std::string path = base + "-" + std::to_string(speed) + ".txt";
        std::remove(path.c_str());
        EXPECT_EXIT(play_at_speed(path, speed), testing::ExitedWithCode(0), "");
        recordings.push_back(read_text(path));
        std::remove(path.c_str());
    }
    // The same frames pressed, and through the harness the same game, frame
    // by frame, to its last frame.
    for (const char *kind : {"press", "release", "end"})
        EXPECT_EQ(lines_with(recordings[0], kind), lines_with(recordings[1], kind)) << kind;
    const ReplayRun normal = run_replay(recordings[0]);
    const ReplayRun slow = run_replay(recordings[1]);
    EXPECT_EQ(normal.status, 0) << normal.err;
    EXPECT_EQ(slow.status, 0) << slow.err;
    ASSERT_GT(normal.lines.size(), 1000u);
    EXPECT_TRUE(normal.lines == slow.lines);
    EXPECT_EQ(normal.lines.back().substr(normal.lines.back().find(' ')), " exit");
}

// One-button play: the player presses Space and nothing else, on the title
// and at each serve prompt; the desktop's steering keeps the paddle under
// the ball. Exits 0 once stage 1 is cleared with no ball lost (2 with one
// lost), with the run recorded into path; 1 if the game ends or runs too
// long first.
void clear_stage_one_with_one_button(const std::string &path) {
    start_recorded_run(path, Assists{100, false, true});
    bool began = false;
    for (int32_t f = 0; f < 60000; ++f) {
        fake_now += frame_length(f);
        began = began || loop.game_state == STATE_STAGE_INTRO;
        const bool prompt = loop.game_state == STATE_PLAY && loop.play_phase == PHASE_SERVE &&
                            loop.state_timer == 31;
        if (f == 340 || prompt) {
            push_key(SDLK_SPACE, true);
            push_key(SDLK_SPACE, false);
        }
        desktop_run_frame();
        if (loop.game_state == STATE_PLAY && loop.stage_index == 1 && play.blocks_left == 0) {
            desktop_finish_recording();
            std::exit(loop.lives == 2 ? 0 : 2); // and not one ball lost
        }
        if (began && loop.game_state == STATE_TITLE)
            break;
    }
    std::exit(1);
}

TEST(DesktopRecording, TheOneButtonPlayerClearsStageOne) {
    const std::string path =
        testing::TempDir() + "desktop-one-button-" + std::to_string(getpid()) + ".txt";
    std::remove(path.c_str());
    EXPECT_EXIT(clear_stage_one_with_one_button(path), testing::ExitedWithCode(0), "");
    const std::string recording = read_text(path);
    std::remove(path.c_str());
    // The steering reached the game as LEFT and RIGHT, the one button as B.
    const std::vector<std::string> presses = lines_with(recording, "press");
    std::set<std::string> buttons;
    for (const std::string &line : presses)
        buttons.insert(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(buttons, (std::set<std::string>{"2", "6", "13"})) << recording.substr(0, 2000);
    const ReplayRun run = run_replay(recording);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(DesktopRecording, ReplaysAcrossAWarpHoleCaptureAndAfterAnAbruptStop) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Named for this process: other builds' suites may run the same test.
    const std::string base = testing::TempDir() + "desktop-recording-" + std::to_string(getpid());
    const std::string path = base + ".txt";
    const std::string cut_path = base + "-cut.txt";
    std::remove(path.c_str());
    testing::internal::CaptureStdout();
    start_recorded_run(path, Assists{});
    set_volume(40); // a desktop starts at the player's volume

    // The stop: what the file holds partway, as a crash would leave it.
    constexpr int32_t CUT = 3000;
    Steering steering;
    int32_t warp_clock = 0, after = -1, captures = 0;
    int32_t f = 0;
    for (; f < 60000 && after < 40; ++f) {
        fake_now += frame_length(f);
        if (f == 340) {
            push_key(SDLK_RETURN, true);
            push_key(SDLK_RETURN, false);
        }
        steering.drive(f);
        desktop_run_frame();
        if (loop.stage_index == 5 && warp_clock == 0 && play.warp_timer != 0)
            ++captures;
        if (after >= 0)
            ++after;
        else if (loop.stage_index == 5 && warp_clock != 0 && play.warp_timer == 0)
            after = 0;
        warp_clock = play.warp_timer;
        if (f == CUT)
            std::ofstream(cut_path) << read_text(path);
    }
    desktop_finish_recording();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(after, 40) << "stage " << loop.stage_index << " at frame " << f;
    ASSERT_GE(captures, 1);

    const std::string recording = read_text(path);
    const std::vector<std::string> checks = lines_with(recording, "check");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(frame_of(checks.back()), f - 1);
    EXPECT_EQ(lines_with(recording, "end"), std::vector<std::string>{std::to_string(f) + " end"});
    EXPECT_EQ(lines_with(recording, "volume"), std::vector<std::string>{"0 volume 40"});
    // A clock line only where a warp hole chose its exit from the clock.
    EXPECT_FALSE(lines_with(recording, "clock").empty());
    EXPECT_LE(lines_with(recording, "clock").size(), static_cast<size_t>(captures));
    EXPECT_EQ(recording.rfind("# A Tessaroll game, recorded", 0), 0u);
    EXPECT_NE(recording.find("\n# game 1 begins in frame "), std::string::npos);
    std::set<int32_t> checked;
    for (const std::string &line : checks)
        checked.insert(frame_of(line));
    for (int32_t c = 0; c < f; c += 100)
        EXPECT_EQ(checked.count(c), 1u) << c;

    // Every checked screen matches, the warp holes included.
    const ReplayRun run = run_replay(recording);
    EXPECT_EQ(run.status, 0) << run.err;
    // F check SCREEN VOLUME STATE TIMER SOUNDS
    EXPECT_EQ(run.screen(f - 1), checks.back().substr(checks.back().find(" check ") + 7, 16));
    EXPECT_NE(checks.back().find(" 40 " + std::to_string(run.state(f - 1)) + " " +
                                 std::to_string(run.timer(f - 1)) + " "),
              std::string::npos)
        << checks.back();
    // The file as it stood at the cut: no end line, the last flush under a
    // second before, ending on a check the replay meets.
    const std::string cut = read_text(cut_path);
    EXPECT_TRUE(lines_with(cut, "end").empty());
    const std::vector<std::string> cut_checks = lines_with(cut, "check");
    ASSERT_FALSE(cut_checks.empty());
    const int32_t last_flush = frame_of(cut_checks.back());
    EXPECT_GT(last_flush, CUT - 40);
    const ReplayRun cut_run = run_replay(cut);
    EXPECT_EQ(cut_run.status, 0) << cut_run.err;
    EXPECT_EQ(cut_run.screen(last_flush), run.screen(last_flush));
    EXPECT_EQ(cut_run.screen(last_flush + 1), "");
    std::remove(path.c_str());
    std::remove(cut_path.c_str());
}
