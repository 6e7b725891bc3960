// The recordings the desktop keeps without being asked: every run in
// $XDG_DATA_HOME/tessaroll/recordings, named by its start time, the last few
// runs kept and every run that holds a game of the best scores.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Runs kept when the settings do not say (keep_recordings=N).
constexpr int32_t DEFAULT_KEPT_RECORDINGS = 20;
constexpr int32_t MAX_KEPT_RECORDINGS = 100000;

// $XDG_DATA_HOME/tessaroll, or ~/.local/share/tessaroll when that is unset
// or not absolute; "" when neither folder is known.
std::string game_data_home(const char *xdg_data_home, const char *home);

// A kept recording's name for a run started at this local time, such as
// 2026-12-15T17-39-01.tsr; attempt 2 on are 2026-12-15T17-39-01-2.tsr and
// on, for runs started in the same second.
std::string recording_name(const std::tm &started, int32_t attempt);

// Whether a file of the folder is one of its recordings, by its name.
bool is_recording_name(const std::string &name);

// The recordings of the folder to remove so that the newest `keep` remain,
// besides those the best scores name: names sort by start time.
std::vector<std::string> recordings_to_remove(std::vector<std::string> names, int32_t keep,
                                              const std::vector<std::string> &in_scores);

// Removes those from the folder. "" or what went wrong.
std::string remove_old_recordings(const std::string &folder, int32_t keep,
                                  const std::vector<std::string> &in_scores);

// mkdir -p, new folders private to the user. False, with errno, when the
// folder cannot be had.
bool make_private_folders(const std::string &folder);
