// The desktop's remembered settings: the volume, fullscreen and how many runs
// stay recorded, kept as plain key=value lines in
// $XDG_CONFIG_HOME/tessaroll/settings; and what only the player writes there:
// the mouse on or off, the window's scale, and keys of their own. The
// options screen writes them all, each as it changes.
#pragma once

#include "desktop/kept_recordings.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game speeds a player may choose, in percent of the normal pace.
constexpr int32_t GAME_SPEEDS[] = {100, 85, 70, 55};
bool is_game_speed(int32_t percent);

// The volume a desktop game starts at when nothing is remembered, on the
// mixer's 0 to 128 scale; even, like every level VOL+ and VOL- reach.
constexpr int32_t DESKTOP_START_VOLUME = 64;

struct Settings {
    int32_t volume = DESKTOP_START_VOLUME; // 0 to 128
    bool fullscreen = false;
    int32_t keep_recordings = DEFAULT_KEPT_RECORDINGS; // runs kept recorded; 0 records none
    bool mouse = true;                                 // mouse=0: the mouse does not steer
    int32_t scale = 0; // the window's scale (scale=N), 0 the largest that fits
    // The assists, each off by default: the game's pace in percent (speed=,
    // one of GAME_SPEEDS), a mark on each block for its hits (marks=1), and
    // play with one button (one_button=1).
    int32_t speed = 100;
    bool marks = false;
    bool one_button = false;
    // The stage set last chosen on the set-choosing screen, its file's path
    // (stages=PATH); "" for the game's own stages.
    std::string stages = {};
    // key.BUTTON=NAME lines in the file's order, as written: the button's
    // name (left, b, start, ...) and SDL's name of the key, lower case.
    std::vector<std::pair<std::string, std::string>> keys = {};
    // pad.BUTTON=N lines likewise: the button's name and a pad button's
    // number, from 0.
    std::vector<std::pair<std::string, int32_t>> pads = {};
    // The key that opens the desktop's menu (key.menu=NAME, SDL's name, lower
    // case); "" for F1.
    std::string menu_key = {};
};

inline bool operator==(const Settings &a, const Settings &b) {
    return a.volume == b.volume && a.fullscreen == b.fullscreen &&
           a.keep_recordings == b.keep_recordings && a.mouse == b.mouse && a.scale == b.scale &&
           a.speed == b.speed && a.marks == b.marks && a.one_button == b.one_button &&
           a.keys == b.keys && a.pads == b.pads && a.stages == b.stages && a.menu_key == b.menu_key;
}
inline bool operator!=(const Settings &a, const Settings &b) {
    return !(a == b);
}

// $XDG_CONFIG_HOME/tessaroll/settings, or ~/.config/tessaroll/settings when
// that is unset or not absolute; "" when neither folder is known.
std::string settings_path(const char *xdg_config_home, const char *home);

struct SettingsRead {
    Settings settings;
    std::string problem; // "" when the file was read cleanly, else a line to report
    // False when the file could not be read or its keep_recordings line is
    // not valid: the runs to keep are then not known, and none is removed.
    bool keep_recordings_known = true;
};

// Reads the settings file. A missing, unreadable or oversized file, or one
// that is not a regular file (a FIFO, a device), gives the defaults and a
// problem to report; a line that is not a valid setting, or an unknown key,
// is a problem too, but costs that line only: the other lines still count.
SettingsRead read_settings(const std::string &path);

// The text of a new settings file holding every setting.
std::string settings_text(const Settings &settings);

// A key and the value a run gives it, as the file spells them; an empty
// value takes the key out of the file (a key.BUTTON line given up).
struct SettingChange {
    std::string key, value;
};

// The keys whose values differ between the settings a run started with and
// the ones it ends with.
std::vector<SettingChange> settings_changes(const Settings &before, const Settings &now);

// The settings file's text with the changes made: a line that sets a changed
// key gets its new value (or goes, for an empty value), a changed key no line sets is added at the
// end, and every other line (comments, keys this game does not know, keys this run did not change)
// stays as it was, byte for byte.
std::string settings_edited(const std::string &text, const std::vector<SettingChange> &changes);

// Keeps the changes: the file is read again just before it is written, so
// what another game kept meanwhile stays, and the new text replaces it in
// one step (a temporary file in the same folder renamed over it). A symlink
// is followed and its target replaced, in the target's folder. The folder is
// created if needed. Returns "" on success, or what went wrong; a file that
// cannot be read, or is not a regular file, is left as it is.
std::string write_settings_changes(const std::string &path,
                                   const std::vector<SettingChange> &changes);

// Writes every setting (through write_settings_changes).
std::string write_settings(const std::string &path, const Settings &settings);
