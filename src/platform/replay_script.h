// The replay script: what the harness runs, what a recording holds and what
// the desktop's --play shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptLine {
    enum Kind { PRESS, RELEASE, SHOT, END, CLOCK, CHECK, VOLUME } kind;
    int32_t frame;
    int32_t button; // presses and releases only
    uint64_t value; // the clock reading, the screen hash or the volume
};

// Reads a script. On a malformed line returns false and sets error to a
// message naming the line number and the line.
bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error);

// The frame after which a script stops: its first end line, else the last
// frame it names; -1 when it names none.
int32_t script_last_frame(const std::vector<ScriptLine> &lines);

// The harness's clock: 26 ms a frame, reading tick in frame. A script's clock
// line moves it; without one it reads 26 x F.
constexpr uint32_t SCRIPT_FRAME_MS = 26;
struct ScriptClock {
    int32_t frame = 0;
    uint32_t tick = 0;
};

inline uint32_t clock_at(const ScriptClock &clock, int32_t frame) {
    return clock.tick + SCRIPT_FRAME_MS * static_cast<uint32_t>(frame - clock.frame);
}
