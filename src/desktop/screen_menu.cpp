// The menu's rows: each a screen, those not built left out, the stage
// editor on the title, and Back.
#include "desktop/screen_menu.h"

#include "desktop/screens.h"
#include "shell/game_view.h"

#include <vector>

namespace {

struct MenuRow {
    const char *label;
    Screen screen;       // NONE: back to the game, or the editor
    bool editor = false; // the stage editor, in the window
};
constexpr MenuRow MENU_ROWS[] = {
    {"Best scores", Screen::BEST_SCORES}, {"Kept games", Screen::KEPT_GAMES},
    {"Options", Screen::OPTIONS},         {"Stage sets", Screen::STAGE_SETS},
    {"Edit stages", Screen::NONE, true},  {"Back", Screen::NONE},
};

constexpr int32_t ROW_STEP = 16;

// The rows shown: the screens built, the editor where it is reached, and
// Back.
std::vector<MenuRow> rows_shown() {
    std::vector<MenuRow> rows;
    for (const MenuRow &row : MENU_ROWS)
        if (row.editor ? screens_edit_reachable(game_view())
                       : row.screen == Screen::NONE || screen_built(row.screen))
            rows.push_back(row);
    return rows;
}

} // namespace

void draw_menu(Overlay &overlay, Choices &choices) {
    const std::vector<MenuRow> rows = rows_shown();
    const int32_t h = 40 + static_cast<int32_t>(rows.size()) * ROW_STEP;
    const SDL_Rect box = {90, Sint16((SCREEN_HEIGHT - h) / 2), 140, Uint16(h)};
    framed_box(overlay, box);
    const std::string title = "MENU";
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, box.y + 8, GOLD2, true);
    for (size_t i = 0; i < rows.size(); ++i)
        draw_choice(overlay, choices, rows[i].label, box.x + 24,
                    box.y + 28 + static_cast<int32_t>(i) * ROW_STEP);
    overlay.covers = box;
}

void menu_choose(int32_t choice) {
    const std::vector<MenuRow> rows = rows_shown();
    if (choice < 0 || choice >= static_cast<int32_t>(rows.size()))
        return;
    if (rows[static_cast<size_t>(choice)].editor)
        screens_edit_stages();
    else if (rows[static_cast<size_t>(choice)].screen == Screen::NONE)
        screen_back();
    else
        show_screen(rows[static_cast<size_t>(choice)].screen);
}
