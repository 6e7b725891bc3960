// Reading, ordering and writing the best scores.
#include "desktop/scores.h"

#include "desktop/files.h"
#include "desktop/kept_recordings.h"
#include "desktop/player_files.h"
#include "platform/replay_script.h"
#include "present/side_panel.h"
#include "shell/game_view.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the best scores in a text file, one line per game, highest first. keep_score runs the
// whole path: it locks the folder, reads the table (moving a damaged one aside), inserts the game
// and writes the file back; name_score makes a similar round to put a player's name on a row. The
// lock spans the read and the write, otherwise two games finishing together could lose one of the
// scores. parse_entry and scores_file_text are the two sides of one line format and have to change
// together.
constexpr int32_t SCORE_LIMIT = SCORE_MAX;
constexpr int32_t STAGE_LIMIT = STAGE_COUNT;
// The last frame the game's clock can count.
constexpr int64_t FRAME_LIMIT = UINT32_MAX / SCRIPT_FRAME_MS;
// Ten lines, each with a path of up to 4096 bytes, and the comments.
constexpr off_t SCORES_BYTES = 65536;
constexpr int64_t RULES_LIMIT = 999999;

// A whole decimal number from lo to hi, and nothing else.
bool parse_whole(const std::string &word, int64_t lo, int64_t hi, int32_t *out) {
    // At most ten digits keep std::stoll from overflowing. Signs are refused as non-digits, while
    // leading zeros pass.
    if (word.empty() || word.size() > 10 ||
        word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The value is narrowed to int32_t after the range check, so hi must itself fit in one.
    const int64_t value = std::stoll(word);
    if (value < lo || value > hi)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// 2026-12-15T17:39:01
bool is_date(const std::string &word) {
    // A 0 here stands for any digit, every other character for itself. Later code leans on the
    // fixed width: last_name compares dates as plain strings and scores_table_text cuts them by
    // position.
    const std::string shape = "0000-00-00T00:00:00";
    if (word.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? word[i] < '0' || word[i] > '9' : word[i] != shape[i])
            return false;
    return true;
}

// One line of the file: score, stage, date, frame, the rules version, then
// the recording ("-" for none) and, after a tab, the player's name. A line
// written before rules versions has no version (its game was played by the
// first rules): a recording's name never is a number followed by a space. A
// line written before names has no tab: no name.
bool parse_entry(std::string line, ScoreEntry *entry) {
    // The name is split off first, since its spaces would otherwise run into the recording. A
    // second tab stays in the name, where player_name_fits refuses it.
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) {
        entry->name = line.substr(tab + 1);
        line.erase(tab);
        if (entry->name.empty() || !player_name_fits(entry->name))
            return false;
    }
    std::istringstream words(line);
    std::string score, stage, frame;
    if (!(words >> score >> stage >> entry->date >> frame))
        return false;
    std::string rest;
    // Taken whole rather than word by word, because a recording's path may contain spaces. The
    // text still begins with the space that followed the frame.
    std::getline(words, rest);
    if (rest.size() < 2 || rest[0] != ' ')
        return false;
    rest.erase(0, 1);
    const size_t space = rest.find(' ');
    // True when digits run right up to the first space. For "2 -" both searches give 1, so the
    // version is 2 and "-" remains; for "/a b" they give 2 and 0, so the whole text is the
    // recording.
    if (space != std::string::npos && rest.find_first_not_of("0123456789") == space) {
        if (!parse_whole(rest.substr(0, space), 1, RULES_LIMIT, &entry->rules))
            return false;
        rest.erase(0, space + 1);
    }
    entry->recording = rest == "-" ? "" : rest;
    // The entry may be partly filled when this is false, so a caller has to discard it.
    return recording_name_fits(entry->recording) &&
           parse_whole(score, 1, SCORE_LIMIT, &entry->score) &&
           parse_whole(stage, 1, STAGE_LIMIT, &entry->stage) && is_date(entry->date) &&
           parse_whole(frame, 0, FRAME_LIMIT, &entry->frame);
}

// Every word of the file shaped like a kept recording's name: what a damaged
// table names is kept all the same.
std::vector<std::string> named_recordings(const std::string &text) {
    std::vector<std::string> names;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (is_recording_name(word))
            names.push_back(word);
    return names;
}

} // namespace

std::string scores_file_in(const std::string &home, const std::string &set_list,
                           const std::string &assists_list) {
    if (home.empty())
        return "";
    // Set list a and assists list b give scores-a-b; one of them alone gives scores-a or scores-b,
    // and neither gives plain scores. Different lists thus keep separate tables.
    std::string lists = set_list;
    if (!assists_list.empty())
        lists += (lists.empty() ? "" : "-") + assists_list;
    return home + "/scores" + (lists.empty() ? "" : "-" + lists);
}

std::vector<std::string> scores_files_in(const std::string &home) {
    std::vector<std::string> files;
    // The prefix scores- also covers the set-aside copies of those tables; only the copies of the
    // plain table need the scores.damaged- test.
    for (const std::string &name : names_in_folder(home))
        if (name == "scores" || name.rfind("scores-", 0) == 0 ||
            name.rfind("scores.damaged-", 0) == 0)
            files.push_back(home + "/" + name);
    return files;
}

bool recording_name_fits(const std::string &name) {
    if (name.empty())
        return true;
    // A newline or a tab in the name would break the line that parse_entry reads back.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    // A kept recording of the folder by its bare name, or a --record file by
    // its whole path.
    if (name[0] == '/')
        return true;
    return name.find('/') == std::string::npos && name != "." && name != "..";
}

ScoresRead read_scores(const std::string &path) {
    ScoresRead read;
    std::string text;
    const int err = read_regular_file(path, SCORES_BYTES, &text, nullptr);
    // No file yet is no problem: the result is an empty table that keep_score may write.
    if (err == ENOENT)
        return read;
    if (err == EINVAL) {
        read.problem = "not a regular file";
        return read;
    }
    if (err == EFBIG) {
        read.damaged = true; // a file of the player's all the same: set aside, not lost
        // The text was not searched, so the empty list of names does not mean that the table names
        // no recording.
        read.names_known = false;
        read.problem = "larger than " + std::to_string(SCORES_BYTES) + " bytes, not a table";
        return read;
    }
    if (err) {
        read.problem = std::strerror(err);
        read.names_known = false;
        return read;
    }
    // Gathered before the lines are checked, so that the names outlast the clearing of a damaged
    // table.
    read.named = named_recordings(text);
    std::istringstream file(text);
    std::string line;
    // Comments and blank lines are counted too, so the number in the message is the line's place
    // in the file.
    for (int32_t number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a table edited elsewhere
        if (line.empty() || line[0] == '#')
            continue;
        // Best first, and no more than the table holds.
        ScoreEntry entry;
        // Equal scores may follow one another. A malformed line, one too many or a score above its
        // predecessor condemns the whole table, because add_score depends on the descending order.
        if (!parse_entry(line, &entry) || read.table.size() == SCORES_KEPT ||
            (!read.table.empty() && read.table.back().score < entry.score)) {
            read.damaged = true;
            read.problem = "line " + std::to_string(number) + " is not a score of the table";
            read.table.clear();
            return read;
        }
        read.table.push_back(entry);
    }
    return read;
}

std::string set_aside_scores(const std::string &path, const std::string &date,
                             std::string *problem) {
    // A symlinked table is set aside where it points, so that the link stays.
    std::string target;
    int err = 0;
    if (!followed_path(path, &target, &err)) {
        *problem = std::strerror(err);
        return "";
    }
    const std::string aside = target + ".damaged-" + date;
    // The new name lies in the same folder, so the rename needs no copying. A missing table gets
    // past followed_path and fails here.
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
        *problem = std::strerror(errno);
        return "";
    }
    return aside;
}

int32_t add_score(std::vector<ScoreEntry> &table, const ScoreEntry &game) {
    if (game.score <= 0)
        return 0;
    size_t at = 0;
    // Ties go below the games already there: 500 joining 900, 500, 300 stops at index 2 and gets
    // rank 3.
    while (at < table.size() && table[at].score >= game.score)
        ++at;
    if (at >= static_cast<size_t>(SCORES_KEPT))
        return 0;
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), game);
    // The insertion can leave one row too many; the lowest one drops out.
    if (table.size() > static_cast<size_t>(SCORES_KEPT))
        table.resize(SCORES_KEPT);
    return static_cast<int32_t>(at) + 1;
}

std::string scores_file_text(const std::vector<ScoreEntry> &table) {
    std::string text = "# Tessaroll's best scores, written by the game: score, stage reached, "
                       "date, the frame\n# where the game began in its recording, the "
                       "rules version it was played by,\n# the recording (- for none), after a tab "
                       "the player's name.\n";
    // The version and the "-" are written even when they say little, so that fields are found by
    // position. The tab comes only with a name, since parse_entry refuses an empty one after it.
    for (const ScoreEntry &e : table)
        text += std::to_string(e.score) + " " + std::to_string(e.stage) + " " + e.date + " " +
                std::to_string(e.frame) + " " + std::to_string(e.rules) + " " +
                (e.recording.empty() ? "-" : e.recording) + (e.name.empty() ? "" : "\t" + e.name) +
                "\n";
    return text;
}

bool recording_kept(const ScoreEntry &game, const std::string &folder) {
    // A name with a slash is a file given by its path, not one of this folder's, so it does not
    // count as kept.
    if (game.recording.empty() || game.recording.find('/') != std::string::npos || folder.empty())
        return false;
    struct stat st {};
    return stat((folder + "/" + game.recording).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string scores_table_text(const std::vector<ScoreEntry> &table,
                              const std::string &recordings_folder) {
    if (table.empty())
        return "No finished game yet.\n";
    std::string text = " #  name            score  stage  date              recording\n";
    for (size_t i = 0; i < table.size(); ++i) {
        const ScoreEntry &e = table[i];
        // 2026-12-15T17:39:01 is shown as 2026-12-15 17:39; index 10 is the T, so the date must
        // have the shape is_date checks.
        std::string date = e.date.substr(0, 16);
        date[10] = ' ';
        char row[128];
        std::snprintf(row, sizeof row, "%2zu  %-*s  %s  %5d  %s  ", i + 1, int(NAME_LONGEST),
                      printable(e.name).c_str(), panel_score_text(e.score).c_str(), e.stage,
                      date.c_str());
        // Joined on after the row instead of going through snprintf, because a recording's path
        // can be longer than the 128-byte buffer.
        std::string recording = "(not recorded)";
        if (recording_kept(e, recordings_folder))
            recording = printable(e.recording);
        else if (!e.recording.empty())
            recording = "(not kept)";
        text += row + recording + "\n";
    }
    return text;
}

std::string write_scores(const std::string &path, const std::vector<ScoreEntry> &table) {
    // A symlinked table is replaced where the link points; the link stays.
    std::string target;
    int err = 0;
    if (!followed_path(path, &target, &err))
        return "cannot follow " + path + ": " + std::strerror(err);
    err = 0;
    // The folder of the followed target, not of the path, since that is where the file is
    // replaced.
    const std::string folder = folder_of(target);
    if (!make_private_folders(folder))
        return "cannot create " + folder + ": " + std::strerror(errno);
    bool made = false; // the player's own only, whatever the old file's permissions
    err = replace_file(target, scores_file_text(table), ".scores.", 0, &made);
    // While made is still false the failure is reported against the folder, afterwards against the
    // table's own path.
    if (!made)
        return "cannot write in " + folder + ": " + std::strerror(err);
    if (!err)
        return "";
    return "cannot write " + path + ": " + std::strerror(err);
}

ScoresRead read_scores_setting_aside(const std::string &path, const std::string &date,
                                     std::vector<std::string> *told) {
    ScoresRead read = read_scores(path);
    if (read.damaged) {
        std::string problem;
        const std::string aside = set_aside_scores(path, date, &problem);
        if (aside.empty()) {
            told->push_back(path + ": " + read.problem +
                            ", and it cannot be moved aside: " + problem);
            // The problem stays set, which keeps keep_score from writing over the file.
            return read;
        }
        told->push_back(path + ": " + read.problem + "; it is kept as " + aside +
                        ", a new table begins");
        // With both marks cleared keep_score sees a usable empty table and starts it anew. The
        // names found in the old table stay in read.named.
        read.damaged = false;
        read.problem.clear();
    } else if (!read.problem.empty()) {
        told->push_back(path + ": " + read.problem);
    }
    return read;
}

ScoreKept keep_score(const std::string &path, const ScoreEntry &game, const std::string &date,
                     void (*before_write)()) {
    ScoreKept kept;
    std::string target;
    int err = 0;
    const bool followed = followed_path(path, &target, &err);
    const std::string folder = folder_of(followed ? target : path);
    // lock_folder can only open a folder that exists. The result is not needed here, as
    // write_scores repeats the step and reports its error.
    make_private_folders(folder);
    const int lock = lock_folder(folder);
    // Read only once the lock has been tried for, so that a score another game has just written is
    // in the table.
    ScoresRead read = read_scores_setting_aside(path, date, &kept.told);
    const std::string what = "score " + std::to_string(game.score) + " not kept: ";
    if (!read.problem.empty()) {
        // A table that cannot be read is not written over.
        if (game.score > 0)
            kept.told.push_back(what + path + " cannot be read as the best scores");
    } else if ((kept.rank = add_score(read.table, game)) > 0) {
        // Runs only for a game that earned a rank, and before the new table reaches the disk.
        if (before_write)
            before_write();
        const std::string problem = write_scores(path, read.table);
        if (!problem.empty()) {
            kept.told.push_back(what + problem);
            // Rank 0 covers both a score too low for the table and one that could not be written.
            kept.rank = 0;
        }
    }
    unlock_folder(lock);
    kept.table = read.table;
    return kept;
}

bool player_name_fits(const std::string &name) {
    // The limit is in bytes, not characters. An empty name fits and means that there is none.
    if (name.size() > NAME_LONGEST)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::string name_score(const std::string &path, const ScoreEntry &game, const std::string &name) {
    if (!player_name_fits(name))
        return "the name does not fit";
    std::string target;
    int err = 0;
    const bool followed = followed_path(path, &target, &err);
    const int lock = lock_folder(folder_of(followed ? target : path));
    // Unlike keep_score, this leaves a damaged table where it is and returns its problem.
    ScoresRead read = read_scores(path);
    std::string problem = read.problem;
    if (problem.empty()) {
        // Stands only if no row matches; otherwise the result of the write replaces it, empty on
        // success.
        problem = "the game is no longer among the best scores";
        for (ScoreEntry &e : read.table) {
            ScoreEntry unnamed = e;
            // The names are made equal before comparing, so a row that has been given another name
            // since is still recognised as this game.
            unnamed.name = game.name;
            if (unnamed == game) {
                e.name = name;
                problem = write_scores(path, read.table);
                break;
            }
        }
    }
    unlock_folder(lock);
    return problem;
}

std::string last_name(const std::vector<ScoreEntry> &table) {
    const ScoreEntry *last = nullptr;
    // Dates of the fixed shape sort as text in order of time. On equal dates the row nearer the
    // top stays, because only a later date replaces it.
    for (const ScoreEntry &e : table)
        if (!e.name.empty() && (!last || e.date > last->date))
            last = &e;
    return last ? last->name : "";
}
