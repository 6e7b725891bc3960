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
    std::string error;       // not empty when the command line is wrong
};

// Reads the options: --help, --version, --keys, --fullscreen, --window and
// --scale N (or --scale=N, 1 to MAX_WINDOW_SCALE), --record FILE and
// --play FILE (or --record=FILE, --play=FILE), one of the last two at most.
DesktopOptions parse_desktop_options(int argc, const char *const *argv);

// The text of --help.
std::string desktop_usage();
