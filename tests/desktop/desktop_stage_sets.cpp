// Stage sets on the desktop: a set chosen on the set-choosing screen plays
// from the next game, the run's recording carries it and replays with no
// other file (through the harness and the desktop's --verify), the game's
// best score joins that set's own table; the screen lists the sets; a
// damaged set given with --stages is refused, naming its line or stage, and
// the game goes on with its own stages.
#include "desktop/desktop.h"
#include "desktop/scores.h"
#include "desktop/screen_sets.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "play/play_state.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "support/desktop_events.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string read_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string test_folder() {
    static const std::string folder = [] {
        std::string made = testing::TempDir() + "desktop-sets-XXXXXX";
        return std::string(mkdtemp(made.data()));
    }();
    return folder;
}

void run_frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        fake_now += 26;
        desktop_run_frame();
    }
}

bool run_until(bool (*done)(), int32_t most) {
    for (int32_t f = 0; f < most && !done(); ++f)
        run_frames(1);
    return done();
}

const std::string first_evening = std::string(STAGE_SETS_DIR) + "/first-evening.tsst";

// On the title, the second set of the screen (the first that comes with the
// game) is chosen; a game is begun on it, served, ended from the pause once
// it scores, and the program left from the title. In a child of its own,
// since the program ends by leaving; a fault ends it with another status.
void play_on_a_chosen_set(const std::string &folder, const std::string &path) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_use_clock(fake_clock);
    RecordingPlan plan;
    plan.path = path;
    plan.head = RecordingHead{"test", "2026-12-31 17:40:00 +0000"};
    desktop_plan_recording(plan);
    desktop_keep_scores(folder + "/scores");
    screens_know_files(folder + "/scores", folder + "/recordings");
    know_stage_set_folders(STAGE_SETS_DIR, folder + "/stages");
    desktop_prepare(DesktopStart{});
    startup();
    if (!run_until([] { return loop.game_state == STATE_TITLE; }, 1000))
        std::exit(10);
    run_frames(20);
    show_screen(Screen::STAGE_SETS);
    push_key(SDLK_DOWN);
    push_key(SDLK_RETURN);
    run_frames(3);
    if (screen_open() || stages_in_play().name != "First Evening")
        std::exit(11);
    char *caption = nullptr; // the window's title names the set on the title
    SDL_WM_GetCaption(&caption, nullptr);
    if (std::string(caption ? caption : "") != "Tessaroll: First Evening")
        std::exit(15);
    push_key(SDLK_RETURN); // the title's start
    if (!run_until([] { return loop.game_state == STATE_PLAY; }, 1000))
        std::exit(12);
    for (int32_t f = 0; f < 3000 && score == 0; ++f) {
        if (loop.play_phase == PHASE_SERVE && f % 40 == 0)
            push_key(SDLK_SPACE);
        run_frames(1);
    }
    if (score == 0)
        std::exit(13);
    push_key(SDLK_ESCAPE);
    run_frames(10);
    push_key(SDLK_ESCAPE);
    if (!run_until([] { return loop.game_state == STATE_TITLE; }, 2000))
        std::exit(14);
    run_frames(20);
    push_key(SDLK_ESCAPE);
    run_frames(10);
    std::exit(9); // the game never left
}

// The program run with the arguments, standard error into err (and its
// output into out); with
// seconds, stopped by SIGTERM after them, which leaves as closing the window
// does.
int run_desktop(const std::string &arguments, const std::string &err, int32_t seconds = 0,
                const std::string &out = "/dev/null") {
    std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + test_folder() +
        " XDG_DATA_HOME=" + test_folder() + " " + build_dir() + "/tessaroll " + arguments + " 2>" +
        err + " >" + out;
    if (seconds > 0)
        command += " & sleep " + std::to_string(seconds) + "; kill $!; wait $!";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(DesktopStageSets, ASetChosenOnTheTitleIsRecordedReplayedAndScoredApart) {
    const std::string folder = test_folder() + "/chosen";
    mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/run.txt";
    EXPECT_EXIT(play_on_a_chosen_set(folder, path), testing::ExitedWithCode(0), "");
    const std::string recording = read_text(path);

    // One stages line, on the title, holding the set itself.
    StageSet set;
    std::string error;
    ASSERT_TRUE(read_stage_set_file(first_evening, set, error)) << error;
    const size_t at = recording.find(" stages ");
    ASSERT_NE(at, std::string::npos) << recording;
    EXPECT_EQ(recording.find(" stages ", at + 1), std::string::npos);
    const size_t line_start = recording.rfind('\n', at) + 1;
    EXPECT_GT(std::stoi(recording.substr(line_start)), 300);
    EXPECT_EQ(recording.substr(at + 8, recording.find('\n', at) - at - 8), stage_set_link(set));
    EXPECT_NE(recording.find("\n# the stage set First Evening by The Tessaroll developers from "
                             "here on\n"),
              std::string::npos);

    // It replays with no other file, through the harness and --verify; without
    // its set it does not.
    const ReplayRun run = run_replay(recording);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run_desktop("--verify " + path, folder + "/err", 0, folder + "/verdict"), 0)
        << read_text(folder + "/err");
    const std::string verdict = read_text(folder + "/verdict");
    EXPECT_NE(verdict.find(" checks match, on the stage set First Evening by "), std::string::npos)
        << verdict;
    std::string without = recording;
    without.erase(line_start, recording.find('\n', at) + 1 - line_start);
    EXPECT_EQ(run_replay(without).status, 3);

    // The game's score is in the set's own table, the game's own untouched.
    const std::string table = scores_file_in(folder, stage_set_list_name(set), "");
    EXPECT_EQ(table.rfind(folder + "/scores-set_first_evening_", 0), 0u) << table;
    const ScoresRead read = read_scores(table);
    ASSERT_EQ(read.table.size(), 1u) << read.problem;
    EXPECT_GT(read.table[0].score, 0);
    struct stat info;
    EXPECT_NE(stat((folder + "/scores").c_str(), &info), 0);
    // --scores --stages names the set over its table.
    const std::string out = folder + "/out";
    const std::string scores_run = "SDL_VIDEODRIVER=dummy XDG_DATA_HOME=" + folder + "/xdg " +
                                   build_dir() + "/tessaroll --scores --stages " + first_evening +
                                   " >" + out;
    mkdir((folder + "/xdg").c_str(), 0700);
    mkdir((folder + "/xdg/tessaroll").c_str(), 0700);
    std::rename(table.c_str(),
                (folder + "/xdg/tessaroll/" + table.substr(folder.size() + 1)).c_str());
    ASSERT_EQ(std::system(scores_run.c_str()), 0);
    const std::string printed = read_text(out);
    EXPECT_EQ(printed.rfind("Stage set: First Evening by ", 0), 0u) << printed;
    EXPECT_NE(printed.find(" 1  "), std::string::npos) << printed;
}

// A recording made before there were sets (a game of score 60 on the game's
// own stages) still verifies, and replays through the harness.
TEST(DesktopStageSets, ARecordingMadeBeforeSetsStillVerifies) {
    const std::string old = std::string(TESTS_DIR) + "/desktop/recorded-before-sets.tsr";
    const std::string out = test_folder() + "/old-verdict", err = test_folder() + "/old-err";
    EXPECT_EQ(run_desktop("--verify " + old, err, 0, out), 0) << read_text(err);
    EXPECT_NE(read_text(out).find("1503 frames by rules 2, all 58 checks match\n"),
              std::string::npos)
        << read_text(out);
    EXPECT_EQ(run_replay(read_text(old)).status, 0);
}

// The screen lists the game's own stages, then those that come with the game,
// then the player's, a damaged one with why.
TEST(DesktopStageSets, TheScreenListsTheSets) {
    const std::string own = test_folder() + "/own";
    mkdir(own.c_str(), 0700);
    std::ofstream(own + "/mine.tsst")
        << write_stage_set(StageSet{"Mine",
                                    "Me",
                                    {BUILT_IN_STAGES[3], BUILT_IN_STAGES[1], BUILT_IN_STAGES[2],
                                     BUILT_IN_STAGES[3], BUILT_IN_STAGES[4], BUILT_IN_STAGES[5],
                                     BUILT_IN_STAGES[6], BUILT_IN_STAGES[7], BUILT_IN_STAGES[8]}});
    std::ofstream(own + "/broken.tsst") << "tessaroll-stages 1\nname Broken\n";
    std::ofstream(own + "/notes.txt") << "not a set\n";
    know_stage_set_folders(STAGE_SETS_DIR, own);
    stage_sets_opened();
    const std::string text = stage_sets_screen_text();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << text;
    EXPECT_EQ(lines[0].rfind("> Tessaroll by The Tessaroll developers: the game's own, stage 1: "
                             "136 hits - in play",
                             0),
              0u)
        << text;
    EXPECT_EQ(lines[1].rfind("  First Evening by ", 0), 0u) << text;
    EXPECT_NE(lines[1].find("comes with the game"), std::string::npos) << text;
    EXPECT_EQ(lines[3].rfind("  Steel and Holes", 0), 0u) << text;
    EXPECT_EQ(lines[4], "  " + own + "/broken.tsst: the set has no stages; a set holds 9") << text;
    EXPECT_EQ(lines[5], "  Mine by Me: yours, stage 1: 322 hits") << text;

    // The mouse picks the third row; picked again it would play it, but only
    // on the title, and this game is not there.
    ASSERT_NE(loop.game_state, STATE_TITLE);
    EXPECT_TRUE(stage_sets_click(100, 30 + 2 * 38 + 5, SDL_BUTTON_LEFT));
    EXPECT_EQ(stage_sets_screen_text().find("> No Mercy"), text.find("  No Mercy")) << text;
    EXPECT_TRUE(stage_sets_click(100, 30 + 2 * 38 + 5, SDL_BUTTON_LEFT));
    EXPECT_EQ(stage_sets_screen_text().rfind("A set is chosen on the title, between games.\n", 0),
              0u)
        << stage_sets_screen_text();
    EXPECT_TRUE(is_built_in_set(stages_in_play()));
    EXPECT_TRUE(stage_sets_take(SDLK_DOWN, BUTTON_DOWN));
    EXPECT_NE(stage_sets_screen_text().find("> Steel and Holes"), std::string::npos);
    EXPECT_FALSE(stage_sets_click(100, 100, SDL_BUTTON_RIGHT)); // closes it
}

// A damaged set given with --stages: refused, naming the line or the stage
// (or, cut short, the stages it has);
// the game goes on with its own stages (its recording names no set).
TEST(DesktopStageSets, ADamagedSetIsRefusedAndTheGameGoesOn) {
    const std::string folder = test_folder() + "/damaged";
    mkdir(folder.c_str(), 0700);
    const std::string good = read_text(first_evening);
    const size_t stage2 = good.find("\nstage 2\n") + 9;
    const size_t stage9 = good.find("\nstage 9\n");
    const size_t row3 = good.find("\n 3 ", stage2) + 1;
    std::string short_row = good, letter = good, binary = good;
    short_row.erase(good.find(' ', row3 + 4), 2);
    letter[good.find('\n', row3) - 1] = 'Q';
    binary.insert(row3, std::string("\x00\xff\xfe\n", 4));
    const struct {
        const char *what;
        std::string text;
        const char *said;
    } cases[] = {
        {"a row of nine blocks", short_row, "stage 2: row 3"},
        {"an unknown letter", letter, "stage 2: row 3: not an item character"},
        {"a line of 1 MB", good + std::string(1 << 20, 'x') + "\n", "longer than 4096 bytes"},
        {"binary data", binary, "binary data"},
        {"eight stages", good.substr(0, stage9 + 1), "the set has 8 stages"},
    };
    for (const auto &c : cases) {
        const std::string set = folder + "/set.tsst", run = folder + "/run.txt";
        std::ofstream(set, std::ios::binary) << c.text;
        std::remove(run.c_str());
        const std::string err = folder + "/err";
        EXPECT_EQ(run_desktop("--stages " + set + " --record " + run, err, 1), 0) << c.what;
        const std::string said = read_text(err);
        EXPECT_NE(said.find("stage set refused: " + set + ": "), std::string::npos)
            << c.what << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("the game's own stages are played"), std::string::npos) << said;
        const std::string recording = read_text(run);
        EXPECT_NE(recording.find("\n0 check "), std::string::npos) << c.what;
        EXPECT_EQ(recording.find(" stages "), std::string::npos) << c.what;
    }
}
