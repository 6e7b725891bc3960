// The recorder: a game as it is played written into a replay script, so the
// harness, the desktop's --play and --verify and the browser can run it again
// exactly: the buttons the
// game took at their frames, the clock readings the game's choices were made
// from, the screen hash at regular frames and the end; comment lines say
// what the recording is and how the run went.
#pragma once

#include "platform/replay_script.h"
#include "platform/script_playback.h"

#include <cstdint>
#include <string>

// A frame's check is written every CHECK_EVERY frames, at the last frame and
// with every flush; the file is flushed at least once a second. A check holds
// the frame's screen hash, the volume, the state and its timer after it, and
// the sounds since the last check.
constexpr int32_t CHECK_EVERY = 100;
constexpr uint32_t FLUSH_MS = 900;

// What the recording's head says about it.
struct RecordingHead {
    std::string version;    // the program's
    std::string started_at; // local time, such as "2026-12-15 17:39:01 +0100"
};

struct Recorder {
    int fd = -1; // -1 when nothing is being written
    std::string path;
    std::string frame_lines;     // the running frame's buttons, kept until it ends
    std::string unwritten;       // whole lines not yet written out
    ScriptClock clock;           // what the harness's clock reads without a new clock line
    int32_t clock_reads = 0;     // the game's own reads of the clock, as last seen
    uint32_t sounds = NO_SOUNDS; // the sounds tallied since the last check
    FrameFacts last_end;         // the facts of the last frame that ran to its end
    int32_t last_frame = -1;     // the last frame that ran to its end
    int32_t last_checked = -1;
    uint32_t last_flush = 0; // ms
    int64_t written = 0;     // bytes in the file, all of them whole lines
    std::string failure;     // why writing stopped, "" while it goes on
};

// The first lines of every recording.
std::string recording_head(const RecordingHead &head);

// Opens path for a new recording and writes its head. An existing regular
// file is never opened (EEXIST); anything else that exists (a pipe, a
// terminal, a device) is written to as it is. False, with the reason, when
// nothing can be written.
bool start_recording(Recorder &rec, const std::string &path, const RecordingHead &head,
                     uint32_t now, std::string *problem);

// Whether writing goes on: false once a write has failed.
inline bool recording_on(const Recorder &rec) {
    return rec.fd >= 0;
}

// The rules version the game plays by and the volume it starts from, the
// recording's first lines after its head.
void record_start(Recorder &rec, int32_t rules, int32_t volume);

// An assist in force from frame on ("F assist NAME VALUE"): how the program
// helped its player, after the first lines.
void record_assist(Recorder &rec, int32_t frame, const char *name, int32_t value);

// The stage set the game plays from frame F on, as its link
// (stage_set_link): written with the frame's buttons.
void record_stages(Recorder &rec, int32_t frame, const std::string &link);

// A button as the game took it in frame F.
void record_button(Recorder &rec, int32_t frame, int32_t button, bool pressed);

// A line the game logged in frame F (-1 outside the frames), for the sounds
// the next check holds.
void record_log_line(Recorder &rec, int32_t frame, const char *line);

// A comment line, written with the lines of the frame that ends next.
void record_comment(Recorder &rec, const std::string &text);

// Whether frame F's screen is checked when it ends at now (ms): every
// CHECK_EVERY frames and with every flush.
bool frame_checked(const Recorder &rec, int32_t frame, uint32_t now);

// The end of frame F: the clock reading the frame started from; how many
// times so far the game's own choices have read the clock (the warp holes'
// count: a clock line is written only when it moved, and the reading is not
// what the harness's clock reads anyway); the hash of the screen now, asked
// for only when frame_checked says so (the volume, state and timer are the
// game's now); and the time now, for the flush.
void record_frame_end(Recorder &rec, int32_t frame, uint32_t start_tick, int32_t clock_reads,
                      uint64_t (*screen_now)(), uint32_t now);

// Writes out what is waiting now, as a flush would.
void flush_recording(Recorder &rec, uint32_t now);

// The game leaves in frame F: the last finished frame's check (the hash of
// that frame's screen from last_hash, asked for only when that frame was not
// checked yet: no screen is kept for it), the buttons of F, the closing
// comment, the end line; then the file is closed.
// False when the file could not be finished.
bool finish_recording(Recorder &rec, int32_t frame, uint64_t (*last_hash)(),
                      const std::string &closing_comment);
