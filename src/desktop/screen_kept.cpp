// The kept-games screen: the folder's runs, three choices each, and the
// question before one is deleted.
#include "desktop/screen_kept.h"

#include "desktop/kept_recordings.h"
#include "desktop/screens.h"
#include "present/side_panel.h"
#include "shell/game_view.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// The player browses the kept runs here, and watches, deletes or keeps one. The list, the run
// being asked about, the last problem and the scroll position are shared by the functions below
// and last between frames. kept_games_opened resets them and reads the folder. Drawing then adds
// the choices in a fixed order, and kept_games_choose works back from a choice's number to the run
// and action, so the two must change together. While a question is open, both use its two choices
// instead.
constexpr SDL_Rect BOX = {4, 14, 312, 212};
// The tenth row starts at 52 + 9 * 14 = 178, above the problem line at 198 and Back at 212.
constexpr int32_t ROW_Y = 52, ROW_STEP = 14, ROWS_SHOWN = 10;
// Date, length, best score, then the three choices.
constexpr int32_t COLUMN_X[6] = {10, 78, 114, 170, 208, 248};
// One heading for each column; the empty ones stand over the choices and draw nothing.
const std::vector<std::string> HEADINGS = {"Date", "Length", "Best", "", "", ""};
constexpr int32_t CHOICES_PER_RUN = 3; // Watch, Delete, Keep

std::vector<KeptRun> runs;
// This is an index into runs, so it must be cleared once the list has been read again.
int32_t asking = -1; // the run whose deletion is asked, or -1
std::string problem; // what went wrong last, "" for nothing
int32_t first_shown = 0;

void read_runs() {
    runs = kept_runs(screens_recordings_folder());
}

// 2026-12-30T20-14-40.tsr as 12-30 20:14.
std::string run_date(const std::string &name) {
    return name.substr(5, 5) + " " + name.substr(11, 2) + ":" + name.substr(14, 2);
}

// Both the drawn rows and the screen's text use these cells, so they show the same values.
std::vector<std::string> run_cells(const KeptRun &run) {
    return {run_date(run.name), minutes_of(run.summary.frames),
            run.summary.best > 0 ? panel_score_text(run.summary.best) : "-"};
}

void draw_question(Overlay &overlay, Choices &choices) {
    // The box lies inside BOX, so the cover set by draw_kept_games already includes it.
    const SDL_Rect box = {40, 80, 240, 70};
    framed_box(overlay, box);
    const KeptRun &run = runs[static_cast<size_t>(asking)];
    text_at(overlay, "Delete the run of " + run_date(run.name) + "?", box.x + 10, box.y + 10,
            WHITE);
    text_at(overlay, "Its recording is gone for good.", box.x + 10, box.y + 24, STEEL3);
    // Delete must come first: kept_games_choose takes choice 0 as yes and anything else as no.
    draw_choice(overlay, choices, "Delete", box.x + 20, box.y + 48);
    draw_choice(overlay, choices, "Keep it", box.x + 100, box.y + 48);
}

void delete_run(int32_t index) {
    const std::string path =
        screens_recordings_folder() + "/" + runs[static_cast<size_t>(index)].name;
    if (unlink(path.c_str()) != 0)
        problem = "cannot delete: " + std::string(std::strerror(errno));
    // A run the player kept is let go with it.
    keep_run(screens_recordings_folder(), runs[static_cast<size_t>(index)].name, false);
    // The list is read again even when deleting failed, so it shows what the folder holds.
    read_runs();
}

} // namespace

void kept_games_opened() {
    asking = -1;
    problem.clear();
    first_shown = 0;
    read_runs();
}

void draw_kept_games(Overlay &overlay, Choices &choices) {
    framed_box(overlay, BOX);
    overlay.covers = BOX;
    const std::string title = "KEPT GAMES";
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 8, GOLD2, true);
    if (asking >= 0) {
        choices.columns = 1;
        draw_question(overlay, choices);
        return;
    }
    // Three to a row makes Up and Down move by a whole run.
    choices.columns = CHOICES_PER_RUN;
    for (size_t c = 0; c < HEADINGS.size(); ++c)
        text_at(overlay, HEADINGS[c], COLUMN_X[c], ROW_Y - 16, STEEL3);
    if (runs.empty())
        text_at(overlay, "No game kept yet.", COLUMN_X[0], ROW_Y, WHITE);
    // The rows shown follow the highlight.
    const int32_t row_at = choices.highlighted / CHOICES_PER_RUN;
    if (row_at < first_shown)
        first_shown = row_at;
    // Highlight 31 is on run 10, so with first_shown 0 the list moves to show runs 1 to 10. Back
    // counts as the row after the last run, and the size test keeps it from scrolling the list.
    if (row_at >= first_shown + ROWS_SHOWN && row_at < static_cast<int32_t>(runs.size()))
        first_shown = row_at - ROWS_SHOWN + 1;
    for (int32_t r = 0; r < static_cast<int32_t>(runs.size()); ++r) {
        const KeptRun &run = runs[static_cast<size_t>(r)];
        if (r < first_shown || r >= first_shown + ROWS_SHOWN) {
            // Runs out of sight still add their three choices, or the numbers of those after them
            // would shift.
            for (int32_t c = 0; c < CHOICES_PER_RUN; ++c)
                hidden_choice(choices);
            continue;
        }
        const int32_t y = ROW_Y + (r - first_shown) * ROW_STEP;
        const std::vector<std::string> cells = run_cells(run);
        for (size_t c = 0; c < cells.size(); ++c)
            text_at(overlay, cells[c], COLUMN_X[c], y, WHITE);
        // The run being made is kept as the newest, and never deleted.
        const bool this_run = run.name == screens_current_run();
        draw_choice(overlay, choices, "Watch", COLUMN_X[3], y);
        // The grey is only a sign: the choice can still be highlighted, and kept_games_choose
        // refuses it.
        draw_choice(overlay, choices, "Delete", COLUMN_X[4], y, this_run ? STEEL2 : WHITE);
        draw_choice(overlay, choices, run.kept_by_player ? "Kept" : "Keep", COLUMN_X[5], y,
                    this_run             ? STEEL2
                    : run.kept_by_player ? GOLD2
                                         : WHITE);
    }
    if (!problem.empty())
        text_at(overlay, problem, COLUMN_X[0], BOX.y + BOX.h - 28, RED2, false, BOX.x + BOX.w - 4);
    // Back is added last, so its number is three times the number of runs, or 0 for an empty list.
    draw_choice(overlay, choices, "Back", COLUMN_X[0], BOX.y + BOX.h - 14);
}

void kept_games_choose(int32_t choice) {
    problem.clear();
    if (asking >= 0) {
        if (choice == 0)
            delete_run(asking);
        // Either answer closes the question, and after a deletion the index would no longer name
        // the same run.
        asking = -1;
        return;
    }
    // Choice 7 is run 2 with remainder 1, its Delete. With five runs, Back is 15, which gives 5
    // and is past the end.
    const int32_t run = choice / CHOICES_PER_RUN;
    if (run >= static_cast<int32_t>(runs.size())) {
        screen_back();
        return;
    }
    const KeptRun &kept = runs[static_cast<size_t>(run)];
    // Watch, remainder 0, stays open for the run being recorded.
    if (kept.name == screens_current_run() && choice % CHOICES_PER_RUN != 0) {
        problem = "This run is being recorded: it is kept.";
        return;
    }
    switch (choice % CHOICES_PER_RUN) {
    case 0:
        // Watching starts at the frame of the run's first game, or at 0 when it lists none.
        screens_watch(screens_recordings_folder() + "/" + kept.name,
                      kept.summary.game_starts.empty() ? 0 : kept.summary.game_starts[0]);
        break;
    case 1:
        // Nothing is deleted yet; the next choice answers the question.
        asking = run;
        break;
    default:
        problem = keep_run(screens_recordings_folder(), kept.name, !kept.kept_by_player);
        // Reading again shows the new mark, but replaces the list that kept refers into, so kept
        // must not be used after this.
        read_runs();
        break;
    }
}

bool kept_games_take(const ScreenPress &press) {
    // Back from the question answers it: nothing is deleted.
    if (asking >= 0 && press.intent == Intent::BACK) {
        asking = -1;
        return true;
    }
    // False leaves the press to the caller.
    return false;
}

std::string kept_games_screen_text() {
    std::string text;
    // An open question replaces the list here, as it does in the drawing.
    if (asking >= 0)
        return "Delete the run of " + run_date(runs[static_cast<size_t>(asking)].name) + "?\n";
    for (const KeptRun &run : runs) {
        for (const std::string &cell : run_cells(run))
            text += cell + "  ";
        text += run.kept_by_player ? "kept\n" : "\n";
    }
    return text;
}
