// The best-scores screen: the table as the player's scores file holds it.
#include "desktop/screen_scores.h"

#include "desktop/scores.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "present/side_panel.h"

#include <vector>

namespace {

// The best scores' box, in the game's screen pixels.
constexpr SDL_Rect BOX = {4, 14, 312, 212};
constexpr int32_t ROW_Y = 52, ROW_STEP = 14;
// Where each column of the table begins: rank, name, score, stage, date,
// recording.
constexpr int32_t COLUMN_X[6] = {10, 28, 104, 152, 178, 250};
const std::vector<std::string> HEADINGS = {"No.", "Name", "Score", "St.", "Date", "Recording"};
constexpr const char *WATCH = "Watch";

struct Row {
    std::vector<std::string> cells;
    std::string watch_file; // the kept recording, "" when it cannot be watched
    int32_t frame = 0;      // where the game began in it
};

struct Table {
    std::string problem; // "" when the table was read
    std::vector<Row> rows;
};

// A game's recording: kept (watched), gone from the folder, recorded
// elsewhere (--record), or never recorded.
std::string recording_mark(const ScoreEntry &e) {
    if (recording_kept(e, screens_recordings_folder()))
        return WATCH;
    if (e.recording.empty())
        return "not recorded";
    return e.recording[0] == '/' ? "not kept" : "gone";
}

Table best_scores_table() {
    Table table;
    const std::string &scores_path = screens_scores_path();
    const ScoresRead read = scores_path.empty() ? ScoresRead{} : read_scores(scores_path);
    if (!read.problem.empty()) {
        table.problem = read.problem;
        return table;
    }
    for (size_t i = 0; i < read.table.size(); ++i) {
        const ScoreEntry &e = read.table[i];
        std::string date = e.date.substr(5, 11);
        if (date.size() > 5)
            date[5] = ' ';
        Row row{{std::to_string(i + 1), e.name.empty() ? "-" : e.name, panel_score_text(e.score),
                 std::to_string(e.stage), date, recording_mark(e)},
                "",
                e.frame};
        if (row.cells[5] == WATCH)
            row.watch_file = screens_recordings_folder() + "/" + e.recording;
        table.rows.push_back(row);
    }
    return table;
}

// The games that can be watched, in the table's order: the choices before
// Back.
std::vector<Row> watchable(const Table &table) {
    std::vector<Row> rows;
    for (const Row &row : table.rows)
        if (!row.watch_file.empty())
            rows.push_back(row);
    return rows;
}

} // namespace

void draw_best_scores(Overlay &overlay, Choices &choices) {
    framed_box(overlay, BOX);
    const std::string title = "BEST SCORES";
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 8, GOLD2, true);
    // A set's own table says which.
    if (!built_in_set_in_play())
        text_at(overlay, "Stage set: " + stage_set_title(stages_in_play()), COLUMN_X[0],
                BOX.y + BOX.h - 26, GOLD2, false, BOX.x + BOX.w - 4);
    for (size_t c = 0; c < HEADINGS.size(); ++c)
        text_at(overlay, HEADINGS[c], COLUMN_X[c], ROW_Y - 16, STEEL3);
    const Table table = best_scores_table();
    const int32_t right = BOX.x + BOX.w - 4;
    if (!table.problem.empty()) {
        text_at(overlay, "The best scores cannot be read:", COLUMN_X[0], ROW_Y, RED2);
        text_at(overlay, table.problem, COLUMN_X[0], ROW_Y + ROW_STEP, RED2, false, right);
    } else if (table.rows.empty()) {
        text_at(overlay, "No finished game yet.", COLUMN_X[0], ROW_Y, WHITE);
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const int32_t y = ROW_Y + static_cast<int32_t>(r) * ROW_STEP;
        const Row &row = table.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (c == 5 && !row.watch_file.empty())
                draw_choice(overlay, choices, WATCH, COLUMN_X[c], y);
            else
                text_at(overlay, row.cells[c], COLUMN_X[c], y, c == 5 ? STEEL2 : WHITE, false,
                        c + 1 < row.cells.size() ? COLUMN_X[c + 1] - 4 : right);
        }
    }
    draw_choice(overlay, choices, "Back", COLUMN_X[0], BOX.y + BOX.h - 14);
    overlay.covers = BOX;
}

void best_scores_choose(int32_t choice) {
    const std::vector<Row> rows = watchable(best_scores_table());
    if (choice < static_cast<int32_t>(rows.size()))
        screens_watch(rows[static_cast<size_t>(choice)].watch_file,
                      rows[static_cast<size_t>(choice)].frame);
    else
        screen_back();
}

std::string best_scores_screen_text() {
    const Table table = best_scores_table();
    std::string text;
    auto line = [&text](const std::vector<std::string> &cells) {
        for (size_t c = 0; c < cells.size(); ++c)
            text += (c ? "  " : "") + cells[c];
        text += "\n";
    };
    line(HEADINGS);
    if (!table.problem.empty())
        text += "The best scores cannot be read: " + table.problem + "\n";
    for (const Row &row : table.rows)
        line(row.cells);
    return text;
}
