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

// Removes those from the folder, and never a run the player keeps (below).
// "" or what went wrong.
std::string remove_old_recordings(const std::string &folder, int32_t keep,
                                  const std::vector<std::string> &in_scores);

// mkdir -p, new folders private to the user. False, with errno, when the
// folder cannot be had.
bool make_private_folders(const std::string &folder);

// The runs the player keeps past the rotation, named a line each in the
// folder's KEEP_LIST; and one kept or let go again. "" or what went wrong.
constexpr const char *KEEP_LIST = "kept-by-player";
std::vector<std::string> runs_kept_by_player(const std::string &folder);
std::string keep_run(const std::string &folder, const std::string &name, bool keep);

// What a recording tells of its run, from its lines and the comments it was
// made with: its length, where each game began, and the best score.
struct RunSummary {
    int32_t frames = 0;               // the last frame, plus one
    std::vector<int32_t> game_starts; // the frame each game began in
    int32_t best = 0;                 // the best score of a game that ended, 0 for none
};
RunSummary summarise_run(const std::string &text);

// m:ss of frames at the harness's 26 ms, as a run's length is shown.
std::string minutes_of(int32_t frames);

// The folder's recordings, newest first, with what each holds; a file that
// cannot be read shows as an empty run.
struct KeptRun {
    std::string name;
    RunSummary summary;
    bool kept_by_player = false;
};
std::vector<KeptRun> kept_runs(const std::string &folder);
