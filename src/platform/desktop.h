// What the desktop program sets up around the game before start-up, and
// keeps when the game ends.
#pragma once

#include "platform/desktop_settings.h"
#include "platform/replay_script.h"

#include <cstdint>
#include <string>
#include <vector>

struct DesktopStart {
    int32_t scale = 0;         // window scale, 0 to fit the desktop
    bool fullscreen = false;   // how the game opens
    std::string settings_path; // "" when settings cannot be kept
    Settings remembered;       // as read at start (the defaults when none)
};

// Called once before start-up.
void desktop_prepare(const DesktopStart &start);

// The settings as they stand now: the volume the player set (the one before
// the pause while paused) and fullscreen if the player toggled it.
Settings desktop_settings_now();

// Records the game into a new file at path from the first frame on. False,
// with what went wrong, when the file cannot be created.
bool desktop_start_recording(const std::string &path, std::string *problem);

// Shows a recording instead of taking the player's buttons: the game reads
// the recording's clock, and leaves after its last frame.
void desktop_start_playback(const std::vector<ScriptLine> &script);

// The clock the frames read and the recording keeps; SDL's unless a test
// gives its own.
void desktop_use_clock(uint32_t (*ticks)());

// One frame of the game with what recording and playback add to it.
void desktop_run_frame();

// Writes the end of the recording and closes it; leaving does this too.
void desktop_finish_recording();
