// The settings a run changed: the player's choices put in force at once and
// kept in the settings file as they change, and whatever else changed kept
// when the game is left.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/parts.h"
#include "desktop/stage_sets.h"
#include "platform/button_queue.h"
#include "shell/buttons.h"
#include "shell/game_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The player's choices in force (the remembered ones until the options
// change them), and the settings as this run last wrote them.
bool known = false;
Settings chosen, written;

void know_settings() {
    if (known)
        return;
    chosen = written = desktop_start().remembered;
    known = true;
}

// Writes what differs from the file as this run last wrote it: only that,
// since the file may hold another game's changes, and lines this game does
// not know.
std::string keep(const Settings &now) {
    know_settings();
    const DesktopStart &start = desktop_start();
    if (start.settings_path.empty() || now == written)
        return "";
    const std::string problem =
        write_settings_changes(start.settings_path, settings_changes(written, now));
    if (problem.empty())
        written = now;
    return problem;
}

} // namespace

Settings desktop_settings_now() {
    know_settings();
    Settings now = chosen;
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

std::string desktop_put_settings(const Settings &wanted, const Assists &assists) {
    const Settings before = desktop_settings_now();
    if (wanted.fullscreen != before.fullscreen)
        desktop_toggle_fullscreen();
    if (wanted.scale != before.scale)
        desktop_set_window_scale(wanted.scale);
    if (wanted.mouse != before.mouse || wanted.keys != before.keys || wanted.pads != before.pads)
        desktop_use_controls(wanted);
    // The volume is the game's: it moves by presses of VOL+ and VOL-, 2 a
    // press, as the player's own keys move it. In the pause they move the
    // sound heard, which the game gives back as it was on resuming.
    const int32_t presses = (wanted.volume - before.volume) / 2;
    for (int32_t p = 0; p < std::abs(presses); ++p) {
        queue_button(desktop_buttons(), presses > 0 ? BUTTON_VOL_UP : BUTTON_VOL_DOWN, true);
        queue_button(desktop_buttons(), presses > 0 ? BUTTON_VOL_UP : BUTTON_VOL_DOWN, false);
    }
    desktop_record_assists(assists_in_force(), assists);
    set_assists(assists);
    know_settings();
    chosen = wanted;
    Settings kept = wanted;
    if (player_paused(game_view()))
        kept.volume = before.volume;
    return keep(kept);
}

void desktop_keep_settings() {
    const std::string problem = keep(desktop_settings_now());
    if (!problem.empty())
        std::fprintf(stderr, "tessaroll: settings not kept: %s\n", problem.c_str());
}
