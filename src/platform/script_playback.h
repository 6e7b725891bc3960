// Playing a script frame by frame, and what it shows against what it checks:
// the one step of a scripted frame and the one set of verdicts, for the
// harness, the desktop's --play, --play-best and --verify, and the browser.
#pragma once

#include "platform/button_queue.h"
#include "platform/replay_script.h"
#include "stage/stage_set.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The exit statuses of a recording played to its verdict: a screen differed
// or the game left early; every check matched but the recording stops without
// its end line.
constexpr int PLAYBACK_MISMATCH = 3;
constexpr int PLAYBACK_CUT_SHORT = 4;
// A recording of a rules version newer than this program knows is refused
// before it runs, rather than replayed into a false mismatch.
constexpr int PLAYBACK_NEWER_RULES = 5;

// Where a script being played stands: its next line to apply, and the clock
// its clock lines have set.
struct ScriptCursor {
    size_t next = 0;
    ScriptClock clock;
};

// What a frame's lines ask of the program running it, beside the buttons.
struct FrameLines {
    bool check = false;        // the frame's screen is compared...
    uint64_t checked_hash = 0; // ...with this hash
    ScriptLine checked{};      // the check line, whole or of the screen alone
    bool shot = false;         // the frame's screen is saved
};

// The sound operations since the last check, as a whole check holds them: the
// lines the game logs in frames from 0 on, "F line", but the volume's (the
// check holds the volume itself), hashed with 32-bit FNV-1a.
constexpr uint32_t NO_SOUNDS = 0x811c9dc5;
void tally_log_line(uint32_t &sounds, int32_t frame, const char *line);

// What a whole check holds of a frame beside its screen: the game's volume,
// state and state timer after the frame, and the sounds tallied.
struct FrameFacts {
    int32_t volume = 0, state = 0, timer = 0;
    uint32_t sounds = NO_SOUNDS;
};
FrameFacts frame_facts(uint32_t sounds);

// The text after the frame of a whole check line: "check SCREEN VOLUME
// STATE TIMER SOUNDS".
std::string whole_check_text(uint64_t screen, const FrameFacts &facts);

// The stage set of the stages line whose first piece is script[at] (false
// when the pieces hold none), and that set put in place for the game.
bool script_stage_set(const std::vector<ScriptLine> &script, size_t at, StageSet &set);
void put_script_stages_in_place(const std::vector<ScriptLine> &script, size_t at);

// Applies the lines of frame, the frame about to run, in their order: presses
// and releases join queue, a clock line moves cursor.clock from this frame on,
// a volume line sets and applies the game's volume, a stages line puts its
// set in place. The cursor moves past them.
FrameLines apply_frame_lines(const std::vector<ScriptLine> &script, ScriptCursor &cursor,
                             int32_t frame, ButtonQueue &queue);

// A script being played: its lines, where it stands, what it checks and the
// first frame whose screen differed.
struct Playback {
    std::vector<ScriptLine> script;
    ScriptCursor cursor;
    int32_t rules = 1;           // the rules version it names (script_rules)
    int32_t last_frame = -1;     // the frame after which it stops (script_last_frame)
    int32_t last_check = -1;     // the last frame checked up to last_frame, or -1
    int32_t checks = 0;          // check lines up to last_frame
    bool whole = false;          // it has its end line
    bool whole_checks = false;   // its checks hold all the frame's facts
    uint32_t sounds = NO_SOUNDS; // tallied since the last check
    // The first frame that differed from its check, or -1, and how: what it
    // showed ("screen H", "volume V", "state S T", "sounds H") and what the
    // check holds.
    int32_t differs_at = -1;
    std::string shown, checked;
};

Playback start_playback(std::vector<ScriptLine> script);

// Whether the program's screen now is the one whose hash is checked; shown
// takes the screen's hash where the program can tell it.
using ScreenShows = bool (*)(uint64_t checked, uint64_t *shown);

// One frame of a script: its lines applied (as apply_frame_lines), the
// game's frame run, and the frame judged against its check line (the screen,
// and for a whole check the volume, the state and its timer and the sounds
// since the last check) until the first difference, which the playback
// keeps. The program tallies the sounds the game logs into
// playback.sounds. Returns the frame's lines.
FrameLines play_script_frame(Playback &playback, int32_t frame, ButtonQueue &queue,
                             ScreenShows shows);

// Whether the script's last frame has run.
inline bool playback_over(const Playback &playback, int32_t frame) {
    return frame >= playback.last_frame;
}

// The game left in frame, before the last checked frame ran: that check
// cannot be judged, and the game differs from the script.
inline bool left_before_last_check(const Playback &playback, int32_t frame) {
    return frame < playback.last_check;
}

// A recording (a script with checks) without its end line was cut short,
// by a crash or a full disk.
inline bool cut_short(const Playback &playback) {
    return !playback.whole && playback.checks > 0;
}

// A recording of whole checks stands checked to its end: its last check is
// of the frame before its end line, the last frame the recording game
// finished.
inline bool end_unchecked(const Playback &playback) {
    return playback.whole_checks && playback.whole &&
           playback.last_check != playback.last_frame - 1;
}
std::string end_unchecked_text(const Playback &playback);

// "frame F shows screen H, the WHAT checks C": the first difference, the
// script named as WHAT ("script", "recording").
std::string difference_text(const Playback &playback, const char *what);

// "left in frame F, before checked frame C".
std::string left_early_text(const Playback &playback, int32_t frame);

// What is wrong with the game leaving in frame: before the last checked
// frame; and for a recording of whole checks, before its end too, or
// anything but its end standing checked. "" when nothing is.
std::string leaving_fault(const Playback &playback, int32_t frame);

// Whether this program knows the rules a script names (script_rules), and the
// refusal when it does not: "recorded by rules N, newer than this program's: it plays
// rules 1 to M, ...".
bool rules_known(int32_t rules);
std::string newer_rules_text(int32_t rules);

// A recording played to its end unseen, judged (naming its rules version): the exit status (0, or
// one of the statuses above) and the one line that says it.
struct PlaybackVerdict {
    int status;
    std::string text;
};
PlaybackVerdict playback_verdict(const Playback &playback, int32_t frame_reached);
