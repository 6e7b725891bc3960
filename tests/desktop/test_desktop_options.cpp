// The desktop program's command line.
#include "desktop/options.h"

#include <gtest/gtest.h>
#include <vector>

// Runs parse_desktop_options over tables of command lines and compares the DesktopOptions it
// returns with each row's expected values. A row is its own command line: its args are put after a
// program name in a fresh vector, so no row depends on another. A non-empty `error` is the sign of
// refusal, and most fields are compared only on accepted rows, because what was stored before a
// refusal is left open.
TEST(DesktopOptions, ReadsEveryOptionAndRefusesTheRest) {
    // With no option given, `fullscreen` is -1 and `scale` is 0; --window gives 0 and --fullscreen
    // gives 1, so "not asked" stays distinct from "asked for a window".
    struct Case {
        std::vector<const char *> args;
        bool help, version;
        int32_t fullscreen, scale;
        bool error;
    };
    // Of two window options the later wins: --fullscreen then --window gives 0. A scale of 16 is
    // taken while 0 and 17 are refused, and so is a number with anything after it, such as 3x. On
    // the refused rows the fullscreen and scale columns are only fillers.
    const Case cases[] = {
        {{}, false, false, -1, 0, false},
        {{"--help"}, true, false, -1, 0, false},
        {{"-h"}, true, false, -1, 0, false},
        {{"--version"}, false, true, -1, 0, false},
        {{"--fullscreen"}, false, false, 1, 0, false},
        {{"--fullscreen", "--window"}, false, false, 0, 0, false},
        {{"--scale", "4"}, false, false, -1, 4, false},
        {{"--scale=16", "--window"}, false, false, 0, 16, false},
        {{"--scale"}, false, false, -1, 0, true},
        {{"--scale", "0"}, false, false, -1, 0, true},
        {{"--scale", "17"}, false, false, -1, 0, true},
        {{"--scale=3x"}, false, false, -1, 0, true},
        {{"--scale="}, false, false, -1, 0, true},
        {{"--fulscreen"}, false, false, -1, 0, true},
        {{"game.txt"}, false, false, -1, 0, true},
    };
    for (const Case &c : cases) {
        // The program name takes index 0, as in main's arguments. No null pointer ends this
        // vector, so the parser has to stop by the count: for a lone --scale the count is 2 and
        // there is no argv[2] to look at.
        std::vector<const char *> argv = {"tessaroll"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const DesktopOptions o = parse_desktop_options(static_cast<int>(argv.size()), argv.data());
        // The first row has no arguments, so args[0] must not be read for it.
        const std::string line = c.args.empty() ? "(none)" : c.args[0];
        // Help and version are compared on refused rows too: a bad option must not turn either on.
        EXPECT_EQ(o.help, c.help) << line;
        EXPECT_EQ(o.version, c.version) << line;
        EXPECT_EQ(!o.error.empty(), c.error) << line << ": " << o.error;
        if (!c.error) {
            EXPECT_EQ(o.fullscreen, c.fullscreen) << line;
            EXPECT_EQ(o.scale, c.scale) << line;
        }
    }
}

TEST(DesktopOptions, RecordAndPlayTakeAFile) {
    struct Case {
        std::vector<const char *> args;
        std::string record, play;
        bool error;
    };
    // An empty value after = is refused like a missing one, but a lone dash is a value. --recorder
    // must not pass as --record, so a matching beginning is not enough. Recording and playing
    // together are refused although each is right alone.
    const Case cases[] = {
        {{"--record", "game.txt"}, "game.txt", "", false},
        {{"--record=dir/game.txt"}, "dir/game.txt", "", false},
        {{"--play", "game.txt", "--scale", "2"}, "", "game.txt", false},
        {{"--play=-"}, "", "-", false},
        {{"--record"}, "", "", true},
        {{"--record="}, "", "", true},
        {{"--play"}, "", "", true},
        {{"--record", "a.txt", "--play", "b.txt"}, "", "", true},
        {{"--recorder", "a.txt"}, "", "", true},
    };
    for (const Case &c : cases) {
        std::vector<const char *> argv = {"tessaroll"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const DesktopOptions o = parse_desktop_options(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(!o.error.empty(), c.error) << c.args[0] << ": " << o.error;
        // The row with both --record and --play lists empty paths, which says nothing of what the
        // parser stored before refusing.
        if (!c.error) {
            EXPECT_EQ(o.record_path, c.record) << c.args[0];
            EXPECT_EQ(o.play_path, c.play) << c.args[0];
        }
    }
}

TEST(DesktopOptions, RecordingsAndScoresOneAtATime) {
    struct Case {
        std::vector<const char *> args;
        std::string verify;
        int32_t play_best;
        bool scores, error;
    };
    // --play-best alone means 1, and an option after it is left to be read as an option. Yet -1 is
    // refused as a wrong number, so a leading dash does not by itself make the next argument an
    // option. The 1 beside the refused 11 is not compared.
    const Case cases[] = {
        {{"--verify", "game.tsr"}, "game.tsr", 0, false, false},
        {{"--verify=game.tsr"}, "game.tsr", 0, false, false},
        {{"--verify"}, "", 0, false, true},
        {{"--play-best"}, "", 1, false, false},
        {{"--play-best", "3"}, "", 3, false, false},
        {{"--play-best=10"}, "", 10, false, false},
        {{"--play-best", "--fullscreen"}, "", 1, false, false},
        {{"--play-best", "11"}, "", 1, false, true},
        {{"--play-best", "0"}, "", 0, false, true},
        {{"--play-best", "abc"}, "", 0, false, true},
        {{"--play-best", "-1"}, "", 0, false, true},
        {{"--play-best=0"}, "", 0, false, true},
        {{"--play-best="}, "", 0, false, true},
        {{"--scores"}, "", 0, true, false},
        {{"--scores", "--play-best"}, "", 0, false, true},
        {{"--record", "a.tsr", "--verify", "b.tsr"}, "", 0, false, true},
        {{"--play", "a.tsr", "--play-best"}, "", 0, false, true},
        {{"--verify", "a.tsr", "--scores"}, "", 0, false, true},
    };
    for (const Case &c : cases) {
        std::vector<const char *> argv = {"tessaroll"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const DesktopOptions o = parse_desktop_options(static_cast<int>(argv.size()), argv.data());
        const std::string line = c.args[0] + std::string(c.args.size() > 1 ? " ..." : "");
        EXPECT_EQ(!o.error.empty(), c.error) << line << ": " << o.error;
        // A wrong number for --play-best is named as such, not as an option.
        if (c.error && c.args.size() <= 2 && std::string(c.args[0]).rfind("--play-best", 0) == 0) {
            // Position 0 means the message must begin with these words. The condition picks the
            // six rows whose only trouble is the number; --play a.tsr --play-best stays out, since
            // its first argument is just --play.
            EXPECT_EQ(o.error.find("--play-best takes a number from 1 to 10"), 0u) << o.error;
        }
        if (!c.error) {
            EXPECT_EQ(o.verify_path, c.verify) << line;
            EXPECT_EQ(o.play_best, c.play_best) << line;
            EXPECT_EQ(o.scores, c.scores) << line;
        }
    }
}

TEST(DesktopOptions, TheStageEditorTakesAFileOrNone) {
    struct Case {
        std::vector<const char *> args;
        bool edit;
        std::string path;
        bool error;
    };
    // The file is optional after --edit: with --scale next, the path stays empty and --scale is
    // read as an option. An = with nothing after it is still refused.
    const Case cases[] = {
        {{"--edit"}, true, "", false},
        {{"--edit", "mine.tsst"}, true, "mine.tsst", false},
        {{"--edit=mine.tsst"}, true, "mine.tsst", false},
        {{"--edit", "--scale", "3"}, true, "", false},
        {{"--edit="}, true, "", true},
        {{"--edit", "a.tsst", "--record", "b.tsr"}, true, "a.tsst", true},
        {{"--scores", "--edit"}, true, "", true},
    };
    for (const Case &c : cases) {
        std::vector<const char *> argv = {"tessaroll"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const DesktopOptions o = parse_desktop_options(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(!o.error.empty(), c.error) << c.args[0] << ": " << o.error;
        // Unlike the path, `edit` is compared on refused rows as well: --scores --edit must report
        // both the error and that the editor was asked for.
        EXPECT_EQ(o.edit, c.edit) << c.args[0];
        if (!c.error) {
            EXPECT_EQ(o.edit_path, c.path) << c.args[0];
        }
    }
}

TEST(DesktopOptions, TheAssistsForTheRun) {
    struct Case {
        std::vector<const char *> args;
        int32_t speed;
        bool marks, one_button, error;
    };
    // A speed of 0 means none was given. 55, 85 and 100 are taken but 60 is not, so lying between
    // two accepted speeds is not enough.
    const Case cases[] = {
        {{"--speed", "55"}, 55, false, false, false},
        {{"--speed=85", "--marks"}, 85, true, false, false},
        {{"--one-button", "--speed", "100"}, 100, false, true, false},
        {{"--marks", "--one-button"}, 0, true, true, false},
        {{"--speed", "60"}, 0, false, false, true},
        {{"--speed"}, 0, false, false, true},
        {{"--speed=70%"}, 0, false, false, true},
    };
    for (const Case &c : cases) {
        std::vector<const char *> argv = {"tessaroll"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const DesktopOptions o = parse_desktop_options(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(!o.error.empty(), c.error) << c.args[0] << ": " << o.error;
        // The zeros and falses of a refused row are fillers, so nothing after the error is
        // compared.
        if (c.error)
            continue;
        EXPECT_EQ(o.speed, c.speed) << c.args[0];
        EXPECT_EQ(o.marks, c.marks) << c.args[0];
        EXPECT_EQ(o.one_button, c.one_button) << c.args[0];
    }
}
