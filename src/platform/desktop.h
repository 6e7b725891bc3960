// What the desktop program sets up around the game before start-up, and
// keeps when the game ends.
#pragma once

#include "platform/settings.h"

#include <cstdint>
#include <string>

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
