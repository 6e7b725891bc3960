// The desktop program's command line.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t MAX_WINDOW_SCALE = 16;

struct DesktopOptions {
    bool help = false;
    bool version = false;
    bool keys = false;       // --keys: list the keys in force and leave
    int32_t fullscreen = -1; // 1 --fullscreen, 0 --window, -1 as remembered
    int32_t scale = 0;       // window scale, 0 to fit the desktop
    std::string record_path; // --record FILE: where the game is recorded
    std::string play_path;   // --play FILE: the recording to show
    std::string verify_path; // --verify FILE: the recording to check
    int32_t play_best = 0;   // --play-best [N]: the Nth best game to show, 0 for none
    bool scores = false;     // --scores: print the best scores
    int32_t speed = 0;       // --speed N: the game's pace in percent, 0 as remembered
    bool marks = false;      // --marks: hits marked on the blocks
    bool one_button = false; // --one-button: one-button play
    std::string stages_path; // --stages FILE: the stage set to play, its file or link
    std::string error;       // not empty when the command line is wrong
};

// Reads the options: --help, --version, --keys, --fullscreen, --window and
// --scale N (or --scale=N, 1 to MAX_WINDOW_SCALE), and at most one of
// --record FILE, --play FILE, --verify FILE (or --record=FILE and so on),
// --play-best [N] (1 to 10, 1 when not given; or --play-best=N) and
// --scores; and the assists for the run, over the settings: --speed N (or
// --speed=N, one of the game speeds), --marks and --one-button; and the
// stage set, --stages FILE (not with --play or --verify: a recording carries
// its own).
DesktopOptions parse_desktop_options(int argc, const char *const *argv);

// The text of --help.
std::string desktop_usage();
