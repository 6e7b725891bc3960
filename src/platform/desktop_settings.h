// The desktop's remembered settings: the volume and fullscreen, kept as plain
// key=value lines in $XDG_CONFIG_HOME/tessaroll/settings.
#pragma once

#include <cstdint>
#include <string>

// The volume a desktop game starts at when nothing is remembered, on the
// mixer's 0 to 128 scale; even, like every level VOL+ and VOL- reach.
constexpr int32_t DESKTOP_START_VOLUME = 64;

struct Settings {
    int32_t volume = DESKTOP_START_VOLUME; // 0 to 128
    bool fullscreen = false;
};

inline bool operator==(const Settings &a, const Settings &b) {
    return a.volume == b.volume && a.fullscreen == b.fullscreen;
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
};

// Reads the settings file. A missing, unreadable or malformed file gives the
// defaults and a problem to report; an unknown key is a problem too, but the
// keys that are known still count.
SettingsRead read_settings(const std::string &path);

// The file's text for these settings.
std::string settings_text(const Settings &settings);

// Writes the settings atomically: a temporary file in the same folder, then a
// rename over the old one, creating the folder if needed. Returns "" on
// success, or what went wrong.
std::string write_settings(const std::string &path, const Settings &settings);
