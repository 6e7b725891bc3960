// Running the replay harness from a test and reading its log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReplayRun {
    int status = -1;                // exit status of the harness
    std::string err;                // its standard error
    std::vector<std::string> lines; // its standard output, one entry per line

    // Every log line of frame F, without the frame number ("screen ...",
    // "state 5 40", "sound Quorvex/Se_s.ogg 0", ...), in order.
    std::vector<std::string> frame(int32_t f) const;
    // The screen hash of frame F, or "" when the frame did not run.
    std::string screen(int32_t f) const;
    // game_state and the next state_timer after frame F; {-9, -9} when missing.
    int32_t state(int32_t f) const;
    int32_t timer(int32_t f) const;
    // Whether the log holds this exact line, such as "89 sound-replay 0".
    bool has(const std::string &line) const;
    // The log lines that are neither screen nor state lines, such as
    // "89 sound-replay 0", in order.
    std::vector<std::string> events() const;
    // The frames at which a log line ends with this text, such as
    // "sound Quorvex/Se_Ou.ogg 0", in order.
    std::vector<int32_t> frames_with(const std::string &text) const;
};

// Runs the harness on the script text in the build folder (or in work_dir).
// With shots_dir, passes --shots; with stages_file, --stages.
ReplayRun run_replay(const std::string &script, const std::string &shots_dir = "",
                     const std::string &work_dir = "", const std::string &stages_file = "");

// The build folder, where the asset folder Quorvex lies.
std::string build_dir();

// The hash of an all-black screen.
std::string black_screen_hash();

// Script lines: a press of button B at frame F, a release, and both.
std::string press(int32_t frame, int32_t button);
std::string release(int32_t frame, int32_t button);
std::string tap(int32_t frame, int32_t button);
