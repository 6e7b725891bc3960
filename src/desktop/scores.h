// The best scores: the ten best finished games of the desktop, each with
// the recording that holds it, kept in $XDG_DATA_HOME/tessaroll/scores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t SCORES_KEPT = 10;

// The best scores' file in the folder home for games on a stage set and with
// assists, named by their lists ("" for the game's own stages, "" for no
// help): "scores" for the normal game, else "scores-" and the names in use
// joined by "-", the set's first.
std::string scores_file_in(const std::string &home, const std::string &set_list,
                           const std::string &assists_list);

// Every best-scores file in home ("scores" and "scores-*", the damaged ones
// set aside too), whose recordings are kept.
std::vector<std::string> scores_files_in(const std::string &home);

struct ScoreEntry {
    int32_t score = 0;
    int32_t stage = 0;     // the stage reached, 1 to 9
    std::string date;      // local time the game ended, such as 2026-12-15T17:39:01
    int32_t frame = 0;     // where the game began in its recording
    std::string recording; // a kept recording's name, a path (--record), or ""
    int32_t rules = 1;     // the rules version the game was played by
};

inline bool operator==(const ScoreEntry &a, const ScoreEntry &b) {
    return a.score == b.score && a.stage == b.stage && a.date == b.date && a.frame == b.frame &&
           a.recording == b.recording && a.rules == b.rules;
}

struct ScoresRead {
    std::vector<ScoreEntry> table; // best first
    bool damaged = false;          // the file is there but not a table
    std::string problem;           // what is wrong with it
    // Every kept recording's name the file holds, a damaged file's too, and
    // whether the file could be read for them at all (unreadable or too
    // large, it may name any): the old recordings removed are never these.
    std::vector<std::string> named;
    bool names_known = true;
};

// Whether a recording's name can stand in the table: no control bytes (a
// newline would break the file), and either a bare name in the recordings
// folder or a whole path (--record). "" (none) fits.
bool recording_name_fits(const std::string &name);

// Reads the table; a missing file is an empty table. A FIFO, a device or a
// folder is not read, nor a file larger than a table can be.
ScoresRead read_scores(const std::string &path);

// Puts a damaged file aside as path.damaged-DATE (beside the file a symlink
// points to, the link staying), so that it is never lost;
// returns the new name, or "" with *problem when it cannot be moved.
std::string set_aside_scores(const std::string &path, const std::string &date,
                             std::string *problem);

// Adds a finished game in its place: a higher score first, an equal score
// after those already there. Returns its rank (1 the best), or 0 when it is
// not among the SCORES_KEPT best or scored nothing.
int32_t add_score(std::vector<ScoreEntry> &table, const ScoreEntry &game);

// Whether a game's recording can be watched: a bare name, of a regular file
// in the recordings folder. A whole path (--record) is never kept: what it
// names may be a pipe or moved since.
bool recording_kept(const ScoreEntry &game, const std::string &folder);

// The file's text, and the table as --scores prints it: each score as the
// game's panel shows it (ten times the number kept), and the recording when
// it is kept in recordings_folder, else "(not kept)".
std::string scores_file_text(const std::vector<ScoreEntry> &table);
std::string scores_table_text(const std::vector<ScoreEntry> &table,
                              const std::string &recordings_folder);

// Writes the table in one step (a new file renamed over the old), making the
// folder if needed; a symlink is followed and its target replaced. "" or
// what went wrong.
std::string write_scores(const std::string &path, const std::vector<ScoreEntry> &table);

// Reads the table, putting a damaged file aside (DATE names it) so that a
// new table begins; what the player is told is added to *told.
ScoresRead read_scores_setting_aside(const std::string &path, const std::string &date,
                                     std::vector<std::string> *told);

// A finished game into the table at path, if it is among the best: two
// games ending together take turns under the folder's lock, each reading the
// table again and writing it with its own game. before_write (may be null)
// runs just before the table is written, so that the recording it names is
// out first. A table that cannot be read is not written over.
struct ScoreKept {
    int32_t rank = 0;              // 1 the best, 0 when not kept
    std::vector<ScoreEntry> table; // as it stands now
    std::vector<std::string> told; // lines for the player
};
ScoreKept keep_score(const std::string &path, const ScoreEntry &game, const std::string &date,
                     void (*before_write)());
