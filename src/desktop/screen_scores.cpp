// The best-scores screen: the table as the player's scores file holds it.
#include "desktop/screen_scores.h"

#include "desktop/scores.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "present/side_panel.h"
#include "shell/buttons.h"

#include <vector>

namespace {

// The best scores' box, in the game's screen pixels.
constexpr SDL_Rect BOX = {16, 20, 288, 200};
// Row r is drawn at 58 + 13 * r: the tenth sits at 175, above the stage set's line at 194 and the
// closing hint at 206.
constexpr int32_t ROW_Y = 58, ROW_STEP = 13;
// Where each column of the table begins: rank, score, stage, date, recording.
constexpr int32_t COLUMN_X[5] = {24, 46, 94, 126, 214};

// The rows as text, shared by the drawn screen and best_scores_screen_text so that both show the
// same cells.
struct Table {
    std::string problem; // "" when the table was read
    std::vector<std::vector<std::string>> rows;
};

// Reads the scores anew at each call, so a change in the file shows at the next drawing. With no
// scores path nothing is read; on a problem the rows stay empty.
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
        // Keeps the first 16 characters and blanks the one at index 10: "2001-02-03T04:05:06"
        // becomes "2001-02-03 04:05". A shorter or empty date passes through unharmed.
        std::string date = e.date.substr(0, 16);
        if (date.size() > 10)
            date[10] = ' ';
        // An entry that names no recording is told apart from one whose recording is named but no
        // longer kept.
        const char *recording = recording_kept(e, screens_recordings_folder()) ? "kept"
                                : e.recording.empty()                          ? "not recorded"
                                                                               : "not kept";
        // The rank is the entry's place in the table as read, counted from 1. The cells must stay
        // in the order of HEADINGS and COLUMN_X.
        table.rows.push_back({std::to_string(i + 1), panel_score_text(e.score),
                              std::to_string(e.stage), date, recording});
    }
    return table;
}

// One heading for each of the five places in COLUMN_X, which is indexed by the same number.
const std::vector<std::string> HEADINGS = {"No.", "Score", "Stage", "Date", "Recording"};

} // namespace

void draw_best_scores(Overlay &overlay) {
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
    // A problem is tested first, since the rows are empty then too and would wrongly say that no
    // game was finished.
    if (!table.problem.empty()) {
        text_at(overlay, "The best scores cannot be read:", COLUMN_X[0], ROW_Y, RED2);
        text_at(overlay, table.problem, COLUMN_X[0], ROW_Y + ROW_STEP, RED2, false, right);
    } else if (table.rows.empty()) {
        text_at(overlay, "No finished game yet.", COLUMN_X[0], ROW_Y, WHITE);
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const int32_t y = ROW_Y + static_cast<int32_t>(r) * ROW_STEP;
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            // Column 4 is the recording; whatever is not exactly "kept" is drawn dimmer, so the
            // word here must match the one in best_scores_table.
            const bool missing = c == 4 && table.rows[r][c] != "kept";
            text_at(overlay, table.rows[r][c], COLUMN_X[c], y, missing ? STEEL2 : WHITE, false,
                    right);
        }
    }
    text_at(overlay, "Escape or B: back", COLUMN_X[0], BOX.y + BOX.h - 14, STEEL3);
    overlay.covers = BOX;
}

// False for the ways back: Escape as a key, whatever button it stands for, and B or Select as
// buttons. Other presses give true and change nothing.
bool best_scores_take(SDLKey key, int32_t button) {
    return !(key == SDLK_ESCAPE || button == BUTTON_B || button == BUTTON_SELECT);
}

// Builds its own table, so it does not depend on the screen having been drawn. The stage set's
// line and the hints are left out.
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
    for (const auto &row : table.rows)
        line(row);
    return text;
}
