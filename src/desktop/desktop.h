// What the desktop program sets up around the game before start-up, and
// keeps when the game ends.
#pragma once

#include "platform/recorder.h"
#include "desktop/settings.h"
#include "platform/replay_script.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct DesktopStart {
    int32_t scale = 0;                 // window scale, 0 to fit the desktop
    bool fullscreen = false;           // how the game opens
    std::string settings_path;         // "" when settings cannot be kept
    Settings remembered;               // as read at start (the defaults when none)
    std::string settings_problem;      // what was wrong reading them, "" when nothing
    bool keep_recordings_known = true; // false: the settings could not say, none is removed
};

// Called once before start-up.
void desktop_prepare(const DesktopStart &start);

// The settings as they stand now: the volume the player set (the one before
// the pause while paused) and fullscreen if the player toggled it.
Settings desktop_settings_now();

// How the run is recorded: into the file the player named (--record), or
// into a new file of the kept recordings' folder named by the start time,
// the folder then cut back to the newest `keep` runs besides those the best
// scores name. Nothing is recorded when both are "". The file is made in
// the first frame, once the game is running.
struct RecordingPlan {
    std::string path;   // --record FILE, absolute
    std::string folder; // the kept recordings, when path is ""
    int32_t keep = DEFAULT_KEPT_RECORDINGS;
    RecordingHead head;
    std::tm started{}; // local time, for the kept recording's name
};
void desktop_plan_recording(const RecordingPlan &plan);

// Where the best scores are kept ("" keeps none): each finished game joins
// them when it ends, and the window's title shows the best on the title
// screen. The recordings the other lists beside it name (those of games
// played with other assists) are kept as its own are. A game helped more at
// some time than it began with goes to the list of the most help it had.
void desktop_keep_scores(const std::string &scores_path,
                         const std::vector<std::string> &other_lists = {});

// Shows a recording instead of taking the player's buttons: the game reads
// the recording's clock, and leaves after its last frame.
struct PlaybackPlan {
    std::vector<ScriptLine> script;
    std::string name;       // the file, as the title and --verify name it
    bool verify = false;    // no window, no sound, no waits: every check judged
    int32_t shown_from = 0; // frames before it run unseen and unheard, at full speed
    bool one_game = false;  // leave once the game shown is over
};
void desktop_start_playback(const PlaybackPlan &plan);

// The clock the frames read and the recording keeps; SDL's unless a test
// gives its own.
void desktop_use_clock(uint32_t (*ticks)());

// One frame of the game with what recording and playback add to it.
void desktop_run_frame();

// Writes the end of the recording and closes it; leaving does this too.
// The exit status for it: 1 when the file the player named (--record) could
// not be written to its end, else 0.
int desktop_finish_recording();

// --verify's verdict, printed, as the exit status: 0 every check matched, 3
// a screen differed or the game left early, 4 the recording stops without
// its end line, 1 stopped by a quit signal before the end (no verdict). -1
// when no recording is verified.
int desktop_verify_verdict();
