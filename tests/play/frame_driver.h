// Runs the game's own frame loop inside the test process, with buttons queued
// before chosen frames and no pictures, and keeps what the replay harness
// would log: the sound, music and volume lines, and each frame's state.
#pragma once

#include "replay/replay.h"
#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct DrivenRun {
    std::vector<std::string> events; // "F sound ...", "F music-fade 100", ...
    std::vector<int32_t> states;     // game_state after frame F, from the first frame run
    std::vector<int32_t> timers;     // the state_timer chosen for the frame after F
    int32_t first = 0;

    int32_t state(int32_t f) const { return states.at(f - first); }
    int32_t timer(int32_t f) const { return timers.at(f - first); }
};

// Runs frames first to last. Before each frame, before(f) may queue buttons
// with replay_queue_button or look at the game's variables.
inline DrivenRun drive_frames(int32_t first, int32_t last,
                              const std::function<void(int32_t)> &before = {}) {
    DrivenRun run;
    run.first = first;
    testing::internal::CaptureStdout();
    for (int32_t f = first; f <= last; ++f) {
        replay_set_frame(f);
        if (before)
            before(f);
        run_frame();
        run.states.push_back(loop.game_state);
        run.timers.push_back(loop.state_timer);
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(out, line);)
        if (line.find(" screen ") == std::string::npos)
            run.events.push_back(line);
    return run;
}

// A press and release of one button, both handled before frame f.
inline void tap_button(int32_t button) {
    replay_queue_button(button, true);
    replay_queue_button(button, false);
}
