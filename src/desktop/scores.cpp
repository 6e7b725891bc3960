// Reading, ordering and writing the best scores.
#include "desktop/scores.h"

#include "desktop/files.h"
#include "desktop/kept_recordings.h"
#include "platform/replay_script.h"
#include "shell/game_view.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int32_t SCORE_LIMIT = SCORE_MAX;
constexpr int32_t STAGE_LIMIT = STAGE_COUNT;
// The last frame the game's clock can count.
constexpr int64_t FRAME_LIMIT = UINT32_MAX / SCRIPT_FRAME_MS;

// A whole decimal number from lo to hi, and nothing else.
bool parse_whole(const std::string &word, int64_t lo, int64_t hi, int32_t *out) {
    if (word.empty() || word.size() > 10 ||
        word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int64_t value = std::stoll(word);
    if (value < lo || value > hi)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// 2026-12-15T17:39:01
bool is_date(const std::string &word) {
    const std::string shape = "0000-00-00T00:00:00";
    if (word.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? word[i] < '0' || word[i] > '9' : word[i] != shape[i])
            return false;
    return true;
}

// One line of the file: score, stage, date, frame, then the recording to the
// end of the line ("-" for none).
bool parse_entry(const std::string &line, ScoreEntry *entry) {
    std::istringstream words(line);
    std::string score, stage, frame;
    if (!(words >> score >> stage >> entry->date >> frame))
        return false;
    std::string rest;
    std::getline(words, rest);
    if (rest.size() < 2 || rest[0] != ' ')
        return false;
    entry->recording = rest.substr(1) == "-" ? "" : rest.substr(1);
    return parse_whole(score, 1, SCORE_LIMIT, &entry->score) &&
           parse_whole(stage, 1, STAGE_LIMIT, &entry->stage) && is_date(entry->date) &&
           parse_whole(frame, 0, FRAME_LIMIT, &entry->frame);
}

} // namespace

ScoresRead read_scores(const std::string &path) {
    ScoresRead read;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno != ENOENT)
            read.problem = std::strerror(errno);
        return read;
    }
    std::string line;
    for (int32_t number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        // Best first, and no more than the table holds.
        ScoreEntry entry;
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
    const std::string aside = path + ".damaged-" + date;
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        *problem = std::strerror(errno);
        return "";
    }
    return aside;
}

int32_t add_score(std::vector<ScoreEntry> &table, const ScoreEntry &game) {
    if (game.score <= 0)
        return 0;
    size_t at = 0;
    while (at < table.size() && table[at].score >= game.score)
        ++at;
    if (at >= static_cast<size_t>(SCORES_KEPT))
        return 0;
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), game);
    if (table.size() > static_cast<size_t>(SCORES_KEPT))
        table.resize(SCORES_KEPT);
    return static_cast<int32_t>(at) + 1;
}

std::string scores_file_text(const std::vector<ScoreEntry> &table) {
    std::string text = "# Tessaroll's best scores, written by the game: score, stage reached, "
                       "date, the frame\n# where the game began in its recording, the "
                       "recording (- for none).\n";
    for (const ScoreEntry &e : table)
        text += std::to_string(e.score) + " " + std::to_string(e.stage) + " " + e.date + " " +
                std::to_string(e.frame) + " " + (e.recording.empty() ? "-" : e.recording) + "\n";
    return text;
}

std::string scores_table_text(const std::vector<ScoreEntry> &table) {
    if (table.empty())
        return "No finished game yet.\n";
    std::string text = " #   score  stage  date              recording\n";
    for (size_t i = 0; i < table.size(); ++i) {
        const ScoreEntry &e = table[i];
        std::string date = e.date.substr(0, 16);
        date[10] = ' ';
        char row[96];
        std::snprintf(row, sizeof row, "%2zu  %6d  %5d  %s  ", i + 1, e.score, e.stage,
                      date.c_str());
        text += row + (e.recording.empty() ? std::string("(not recorded)") : e.recording) + "\n";
    }
    return text;
}

std::string write_scores(const std::string &path, const std::vector<ScoreEntry> &table) {
    const std::string folder = folder_of(path);
    if (!make_private_folders(folder))
        return "cannot create " + folder + ": " + std::strerror(errno);
    bool made = false; // the player's own only, whatever the old file's permissions
    const int err = replace_file(path, scores_file_text(table), ".scores.", 0, &made);
    if (!made)
        return "cannot write in " + folder + ": " + std::strerror(err);
    if (!err)
        return "";
    return "cannot write " + path + ": " + std::strerror(err);
}
