// Writing a game as it is played into a replay script, so the harness and the
// desktop's --play can run it again exactly: the buttons the game took at
// their frames, the clock readings the harness would not guess, the screen
// hash at regular frames and the end.
#pragma once

#include "platform/replay_script.h"

#include <cstdint>
#include <cstdio>
#include <string>

// A frame's hash is written every CHECK_EVERY frames, at the last frame and
// with every flush; the file is flushed at least once a second.
constexpr int32_t CHECK_EVERY = 100;
constexpr uint32_t FLUSH_MS = 900;

struct Recorder {
    std::FILE *file = nullptr;
    std::string frame_lines; // the running frame's buttons, kept until it ends
    std::string unwritten;   // whole frames not yet written out
    ScriptClock clock;       // what the harness's clock reads without a new clock line
    int32_t last_frame = -1; // the last frame that ran to its end, and its screen
    uint64_t last_hash = 0;
    int32_t last_checked = -1;
    uint32_t last_flush = 0; // ms
};

// Creates the file and writes its head. False, with what went wrong, when the
// file cannot be created.
bool start_recording(Recorder &rec, const std::string &path, uint32_t now, std::string *problem);

// The volume the game starts from.
void record_start_volume(Recorder &rec, int32_t volume);

// A button as the game took it in frame F.
void record_button(Recorder &rec, int32_t frame, int32_t button, bool pressed);

// The end of frame F: the clock the frame read, the hash of its screen and
// the time now, for the flush.
void record_frame_end(Recorder &rec, int32_t frame, uint32_t start_tick, uint64_t hash,
                      uint32_t now);

// The game leaves in frame F: the last finished frame's check, the buttons of
// F, the end line; then the file is closed.
void finish_recording(Recorder &rec, int32_t frame);
