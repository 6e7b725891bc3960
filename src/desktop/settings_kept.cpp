// The settings a run changed, kept when the game is left.
#include "desktop/desktop.h"
#include "desktop/parts.h"
#include "desktop/stage_sets.h"
#include "shell/game_view.h"

#include <algorithm>
#include <cstdio>

Settings desktop_settings_now() {
    const DesktopStart &start = desktop_start();
    Settings now = start.remembered;
    bool fullscreen = false;
    if (desktop_fullscreen_toggled(&fullscreen))
        now.fullscreen = fullscreen;
    std::string stages;
    if (stages_chosen_on_screen(&stages))
        now.stages = stages;
    if (desktop_playing())
        return now; // the volume was the recording's
    now.volume = std::max(0, game_view().player_volume);
    return now;
}

void desktop_keep_settings() {
    const DesktopStart &start = desktop_start();
    const Settings now = desktop_settings_now();
    if (start.settings_path.empty() || now == start.remembered)
        return;
    // Only what this run changed: the file may hold another game's changes
    // since the start, and lines this game does not know.
    const std::string problem =
        write_settings_changes(start.settings_path, settings_changes(start.remembered, now));
    if (!problem.empty())
        std::fprintf(stderr, "tessaroll: settings not kept: %s\n", problem.c_str());
}
