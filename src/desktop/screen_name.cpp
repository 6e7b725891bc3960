// The name-entry screen: the name, and the letters to pick from in rows.
#include "desktop/screen_name.h"

#include "desktop/assists.h"
#include "desktop/player_files.h"
#include "desktop/screens.h"
#include "present/side_panel.h"
#include "shell/buttons.h"

#include <cstdio>

namespace {

constexpr SDL_Rect BOX = {30, 30, 260, 180};
// The letters in four whole rows, then Space, Delete and Done in a row of
// their own.
const std::string LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.'!";
// The 40 letters fill four rows of ten. Ten cells of 22 pixels take 220, which fits the box's 260
// with the 22 pixel inset used when drawing.
constexpr int32_t COLUMNS = 10, CELL_W = 22, CELL_H = 16;
// The choices after the letters are numbered on from them: Space 40, Delete 41, Done 42.
// draw_name_entry must add its choices in this same order, as name_entry_choose tells them apart
// by number alone.
const int32_t SPACE_CHOICE = static_cast<int32_t>(LETTERS.size());
const int32_t DELETE_CHOICE = SPACE_CHOICE + 1;
const int32_t DONE_CHOICE = DELETE_CHOICE + 1;

// Set by ask_name and held until done() hands them to name_score, so the name goes to the table
// and game the screen was opened for.
std::string scores_path;
ScoreEntry game;
std::string name;

// A character past NAME_LONGEST is dropped without a word.
void typed(char c) {
    if (name.size() < NAME_LONGEST)
        name += c;
}

// An empty name is not written. A failure to keep the name is only printed to stderr, and the
// screen closes either way.
void done() {
    if (!name.empty()) {
        const std::string problem = name_score(scores_path, game, name);
        if (!problem.empty())
            std::fprintf(stderr, "tessaroll: the name is not kept: %s\n",
                         printable(problem).c_str());
    }
    screen_back();
}

// A key's character for a name, or 0.
char key_char(SDLKey key) {
    // SDL's letter keys run in order from a to z, so the offset carries over: the C key gives 'A'
    // + 2, 'C'. Names typed are in capitals, like LETTERS.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<char>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<char>('0' + (key - SDLK_0));
    if (key >= SDLK_KP0 && key <= SDLK_KP9)
        return static_cast<char>('0' + (key - SDLK_KP0));
    // These SDL key codes equal their ASCII characters, so a cast is enough.
    if (key == SDLK_SPACE || key == SDLK_MINUS || key == SDLK_PERIOD || key == SDLK_QUOTE)
        return static_cast<char>(key);
    return 0;
}

} // namespace

void ask_name(const std::string &path, const ScoreEntry &kept) {
    if (screens_scores_path().empty())
        return; // no screens in this run
    scores_path = path;
    game = kept;
    // The last name given is filled in, so Done alone accepts it.
    name = last_name(read_scores(path).table);
    show_screen(Screen::NAME_ENTRY);
}

const std::string &name_entered() {
    return name;
}

void draw_name_entry(Overlay &overlay, Choices &choices) {
    framed_box(overlay, BOX);
    overlay.covers = BOX;
    const std::string title = "A BEST SCORE: " + panel_score_text(game.score);
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 8, GOLD2, true);
    text_at(overlay, "Your name:", BOX.x + 12, BOX.y + 28, STEEL3);
    const SDL_Rect field = {Sint16(BOX.x + 74), Sint16(BOX.y + 25), 90, 13};
    fill(overlay, field, INK);
    text_at(overlay, name, field.x + 3, field.y + 2, WHITE);
    fill(overlay, {Sint16(field.x + 4 + text_width(name)), Sint16(field.y + 10), 5, 1}, GOLD2);
    choices.columns = COLUMNS;
    // Letter 13, 'N', falls in column 3 of row 1.
    for (size_t i = 0; i < LETTERS.size(); ++i) {
        const int32_t col = static_cast<int32_t>(i) % COLUMNS,
                      row = static_cast<int32_t>(i) / COLUMNS;
        draw_choice(overlay, choices, std::string(1, LETTERS[i]), BOX.x + 22 + col * CELL_W,
                    BOX.y + 50 + row * CELL_H);
    }
    const int32_t y = BOX.y + 50 + 4 * CELL_H + 4;
    draw_choice(overlay, choices, "Space", BOX.x + 22, y);
    // Delete and Done start at the grid's columns 3 and 6, leaving room for the words.
    draw_choice(overlay, choices, "Delete", BOX.x + 22 + 3 * CELL_W, y);
    draw_choice(overlay, choices, "Done", BOX.x + 22 + 6 * CELL_W, y);
    text_at(overlay, "Type, or pick letters; Enter: done", BOX.x + 12, BOX.y + BOX.h - 28, STEEL3);
    text_at(overlay, "Escape or B: no name", BOX.x + 12, BOX.y + BOX.h - 15, STEEL3);
}

void name_entry_choose(int32_t choice) {
    if (choice < SPACE_CHOICE)
        typed(LETTERS[static_cast<size_t>(choice)]);
    else if (choice == SPACE_CHOICE)
        typed(' ');
    else if (choice == DELETE_CHOICE && !name.empty())
        name.pop_back();
    else if (choice == DONE_CHOICE)
        done();
}

bool name_entry_take(const ScreenPress &press) {
    // The one button picks the letter highlighted, whatever key it is.
    if (assists_in_force().one_button && press.intent == Intent::CHOOSE && press.key != SDLK_RETURN)
        return false;
    // Start ends the name only from the pad, when no key came with it. A keyboard key that stands
    // for Start goes on and is typed as a letter.
    if (press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER ||
        (press.key == SDLK_UNKNOWN && press.button == BUTTON_START)) {
        done();
        return true;
    }
    if (press.key == SDLK_BACKSPACE) {
        // Backspace is taken even when the name is empty, so it does nothing else.
        if (!name.empty())
            name.pop_back();
        return true;
    }
    // Typing: every letter and digit key, whatever game button it stands for.
    if (const char c = key_char(press.key)) {
        typed(c);
        return true;
    }
    return false;
}
