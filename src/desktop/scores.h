// The best scores: the ten best finished games of the desktop, each with
// the recording that holds it, kept in $XDG_DATA_HOME/tessaroll/scores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t SCORES_KEPT = 10;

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
};

// Reads the table; a missing file is an empty table.
ScoresRead read_scores(const std::string &path);

// Puts a damaged file aside as path.damaged-DATE, so that it is never lost;
// returns the new name, or "" with *problem when it cannot be moved.
std::string set_aside_scores(const std::string &path, const std::string &date,
                             std::string *problem);

// Adds a finished game in its place: a higher score first, an equal score
// after those already there. Returns its rank (1 the best), or 0 when it is
// not among the SCORES_KEPT best or scored nothing.
int32_t add_score(std::vector<ScoreEntry> &table, const ScoreEntry &game);

// The file's text, and the table as --scores prints it.
std::string scores_file_text(const std::vector<ScoreEntry> &table);
std::string scores_table_text(const std::vector<ScoreEntry> &table);

// Writes the table in one step (a new file renamed over the old), making the
// folder if needed. "" or what went wrong.
std::string write_scores(const std::string &path, const std::vector<ScoreEntry> &table);
