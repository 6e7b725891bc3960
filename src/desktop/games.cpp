// The games of a run as the desktop sees them go by: where each began, and
// at its end a note in the recording and its score in the best scores; the
// best score in the window's title while the title screen is up.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/files.h"
#include "desktop/parts.h"
#include "desktop/player_files.h"
#include "desktop/scores.h"
#include "desktop/screen_sets.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "present/side_panel.h"
#include "shell/game_view.h"
#include "shell/rules.h"

#include <cstdio>
#include <ctime>

namespace {

std::string scores_path;              // "" when no scores are kept
std::vector<std::string> other_lists; // the best scores of games played with other assists
int32_t best = 0;                     // the best score kept, 0 when none
int32_t game_began = -1;              // the frame the game running began in, or -1
int32_t games = 0;                    // games begun in this run
std::string last_game;                // how the last game ended, for the recording's end
std::string caption = "Tessaroll";
Assists game_help; // the most help the game running has had

// Now, local time, as the best scores write it: 2026-12-15T17:39:01.
std::string local_date(const char *format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// What the table named when the game started, a damaged table's names too,
// and whether they could be read.
std::vector<std::string> named_at_start;
bool names_known = true;

void tell(const std::vector<std::string> &told) {
    for (const std::string &line : told)
        std::fprintf(stderr, "tessaroll: %s\n", printable(line).c_str());
}

// A finished game into the best scores, if it is among them. The recording
// is written out first, so the game the table names is in it.
void keep_score() {
    const GameView now = game_view();
    const ScoreEntry game{now.score,  now.stage_index,           local_date("%Y-%m-%dT%H:%M:%S"),
                          game_began, desktop_whole_recording(), rules_version};
    // A game helped more at some time than it began with (the options
    // changed in its pause) goes to the list of that most help.
    const std::string path =
        scores_file_in(folder_of(scores_path), stage_set_list_name(stages_in_play()),
                       assists_list_name(game_help));
    const ScoreKept kept =
        ::keep_score(path, game, local_date("%Y-%m-%dT%H-%M-%S"), desktop_flush_recording);
    tell(kept.told);
    if (!kept.table.empty() && path == scores_path)
        best = kept.table.front().score;
}

} // namespace

void desktop_keep_scores(const std::string &path, const std::vector<std::string> &others) {
    scores_path = path;
    other_lists = others;
    if (scores_path.empty())
        return;
    std::vector<std::string> told;
    const ScoresRead read =
        read_scores_setting_aside(scores_path, local_date("%Y-%m-%dT%H-%M-%S"), &told);
    tell(told);
    named_at_start = read.named;
    names_known = read.names_known;
    if (!read.problem.empty())
        std::fprintf(stderr, "tessaroll: no score is kept while %s cannot be read\n",
                     printable(scores_path).c_str());
    best = read.table.empty() ? 0 : read.table.front().score;
}

void desktop_take_stages_choice() {
    KnownSet chosen;
    if (!take_stages_choice(&chosen) ||
        stage_set_link(chosen.set) == stage_set_link(stages_in_play()))
        return;
    const StageSet &set = chosen.set;
    set_stages_in_play(set, chosen.path);
    put_stage_set_in_place(set);
    desktop_record_stages(set);
    if (scores_path.empty())
        return;
    const std::string home = folder_of(scores_path);
    const std::string now =
        scores_file_in(home, stage_set_list_name(set), assists_list_name(assists_in_force()));
    std::vector<std::string> others;
    for (const std::string &file : scores_files_in(home))
        if (file != now)
            others.push_back(file);
    desktop_keep_scores(now, others);
    screens_know_files(now, screens_recordings_folder());
}

bool desktop_named_recordings(std::vector<std::string> *names) {
    if (scores_path.empty())
        return true;
    const ScoresRead read = read_scores(scores_path);
    if (!names_known || !read.names_known)
        return false;
    *names = named_at_start;
    names->insert(names->end(), read.named.begin(), read.named.end());
    for (const ScoreEntry &entry : read.table)
        names->push_back(entry.recording);
    // The other lists' games are kept too; one that cannot be read keeps all.
    for (const std::string &other : other_lists) {
        const ScoresRead list = read_scores(other);
        if (!list.names_known)
            return false;
        names->insert(names->end(), list.named.begin(), list.named.end());
        for (const ScoreEntry &entry : list.table)
            names->push_back(entry.recording);
    }
    return true;
}

void desktop_games_frame(int32_t frame, int32_t state_before) {
    const GameView now = game_view();
    if (state_before == STATE_TITLE && now.game_state == STATE_STAGE_INTRO) {
        game_began = frame;
        game_help = assists_in_force();
        ++games;
        desktop_record_comment("game " + std::to_string(games) + " begins in frame " +
                               std::to_string(frame));
    }
    game_help = most_help(game_help, assists_in_force());
    if (state_before != STATE_GAME_END && now.game_state == STATE_GAME_END && game_began >= 0) {
        desktop_record_comment("game " + std::to_string(games) + " ends in frame " +
                               std::to_string(frame) + ": score " + std::to_string(now.score) +
                               ", stage " + std::to_string(now.stage_index) + " reached, " +
                               std::to_string(frame - game_began + 1) + " frames");
        last_game = "score " + std::to_string(now.score) + ", stage " +
                    std::to_string(now.stage_index) + " reached";
        if (!scores_path.empty())
            keep_score();
        game_began = -1;
    }
    if (now.game_state == STATE_TITLE)
        stage_sets_frame(now);
    // On the title, the set in play (but the game's own) and its best score.
    std::string wanted = "Tessaroll";
    if (now.game_state == STATE_TITLE && !built_in_set_in_play())
        wanted += ": " + printable(stages_in_play().name);
    if (now.game_state == STATE_TITLE && best > 0)
        wanted += " (best score " + panel_score_text(best) + ")";
    if (wanted != caption) {
        caption = wanted;
        desktop_set_caption(caption);
    }
}

std::string desktop_run_summary(int32_t frames) {
    std::string text = "the run ends after " + std::to_string(frames) + " frames, ";
    const GameView now = game_view();
    if (game_began >= 0)
        return text + "in game " + std::to_string(games) + ", unfinished: score " +
               std::to_string(now.score) + ", stage " + std::to_string(now.stage_index) +
               " reached";
    if (games == 0)
        return text + "no game played";
    return text + std::to_string(games) + (games == 1 ? " game" : " games") +
           "; the last: " + last_game;
}
