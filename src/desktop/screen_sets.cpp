// The set-choosing screen: a list of the sets, each drawn as a row with a
// small picture of its first stage, the chosen row framed.
#include "desktop/screen_sets.h"

#include "desktop/assists.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "shell/buttons.h"
#include "shell/game_view.h"

#include <algorithm>
#include <vector>

namespace {

// The screen's box, in the game's screen pixels, and its rows.
constexpr SDL_Rect BOX = {8, 8, 304, 224};
// With no lines above the list there is room for (212 - 30) / 38 = 4 rows, with 30 pixels to
// spare. Three notice lines of 10 pixels use up just that spare, so four rows still fit. Changing
// one of these numbers means checking the others and the cap in notice_lines.
constexpr int32_t LIST_TOP = 30, LIST_BOTTOM = 212, ROW_H = 38, LINE_H = 10;
constexpr int32_t TEXT_X = 62, TEXT_RIGHT = BOX.x + BOX.w - 6;
// A stage's picture: each cell of the field 4 x 2 pixels, a brick of 3 x 1
// in it.
constexpr int32_t CELL_W = 4, CELL_H = 2;
constexpr int32_t PICTURE_W = CELL_W * BLOCK_COLUMNS, PICTURE_H = CELL_H * BLOCK_ROWS;

// The blocks' colours as the play sheet draws them: a hit left green, two
// gold, three red, steel grey.
constexpr Colour BLOCK_COLOURS[] = {
    {10, 10, 28}, {36, 160, 70}, {196, 120, 20}, {196, 28, 40}, {132, 142, 168}};
constexpr Colour NIGHT2{32, 30, 74};
constexpr Colour VIOLET2{190, 140, 255};

// Filled when the screen opens; selected and first_shown are indices into it, so they must be set
// again whenever it is replaced.
std::vector<KnownSet> sets;
size_t selected = 0, first_shown = 0;
bool notice_opened = false; // the screen has opened once for a set refused
std::string refusal;        // said when a set cannot be chosen now

// The text cut into lines of at most width pixels, at spaces.
std::vector<std::string> wrapped(const std::string &text, int32_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // A run of spaces gives empty words, which keep the extra spaces inside a line. After the
        // last word at becomes text.size() + 1, which ends the loop.
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a word wider than the width stand uncut on a line of its
        // own, with no blank line before it.
        if (!line.empty() && text_width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The lines said above the list: a set refused at the start, or why the
// set chosen cannot be played now.
std::vector<std::string> notice_lines() {
    const std::string &notice = stages_notice();
    std::string text = refusal;
    // A refusal just given hides the notice from the start; the notice shows again once move_to
    // clears the refusal.
    if (text.empty() && !notice.empty())
        text = "Refused: " + notice + ". The game's own stages are played.";
    std::vector<std::string> lines = wrapped(text, BOX.w - 16);
    // Three lines are the most that leave four rows of sets: (182 - 3 * 10) / 38 = 4. A longer
    // text loses its end.
    if (lines.size() > 3)
        lines.resize(3);
    return lines;
}

int32_t rows_shown(size_t notice) {
    // Whole rows only: the division drops a row that would be cut at the bottom.
    return (LIST_BOTTOM - LIST_TOP - static_cast<int32_t>(notice) * LINE_H) / ROW_H;
}

bool in_play(const KnownSet &known) {
    // A refused set is ruled out before its link is asked for; the others are matched by link
    // alone, not by path.
    return known.problem.empty() && stage_set_link(known.set) == stage_set_link(stages_in_play());
}

// What a set's third line says: why it is refused, or its first stage.
std::string about(const KnownSet &known) {
    // rfind from position 0 tests for a prefix. With the path "a/b.txt" the problem "a/b.txt: no
    // stages" is cut at 7 + 2 and reads "no stages"; a problem without that prefix is shown whole.
    if (!known.problem.empty()) // said after the file's path
        return known.problem.substr(
            known.problem.rfind(known.path + ": ", 0) == 0 ? known.path.size() + 2 : 0);
    // Relies on a set without a problem holding at least one stage.
    const StageLayout &first = known.set.stages[0];
    int32_t hits = 0;
    // A block's value is the number of hits it takes, so blocks of 1 and 3 add 4; indestructible
    // ones add nothing.
    for (const int32_t block : first.block_layout)
        hits += block < BLOCK_INDESTRUCTIBLE ? block : 0;
    const char *whose = known.path.empty() ? "the game's own"
                        : known.shipped    ? "comes with the game"
                                           : "yours";
    std::string text = std::string(whose) + ", stage 1: " + std::to_string(hits) + " hits";
    if (first.warp_holes_on)
        text += ", warp holes";
    return in_play(known) ? text + " - in play" : text;
}

// The first stage, small, at x, y: the field's blocks in their colours.
void draw_picture(Overlay &overlay, const StageLayout &stage, int32_t x, int32_t y) {
    // One pixel larger on each side than the fill that follows, which leaves a thin border around
    // the picture.
    fill(overlay, {Sint16(x - 1), Sint16(y - 1), Uint16(PICTURE_W + 2), Uint16(PICTURE_H + 2)},
         INK);
    fill(overlay, {Sint16(x), Sint16(y), Uint16(PICTURE_W), Uint16(PICTURE_H)}, BLOCK_COLOURS[0]);
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t block = stage.block_layout[i];
        // Empty cells already have their colour from the fill above. The upper bound also keeps
        // the index inside BLOCK_COLOURS.
        if (block <= BLOCK_EMPTY || block > BLOCK_INDESTRUCTIBLE)
            continue;
        // The layout runs row by row: cell BLOCK_COLUMNS + 2 is column 2 of row 1, drawn 8 pixels
        // right and 2 down.
        const int32_t column = i % BLOCK_COLUMNS, row = i / BLOCK_COLUMNS;
        fill(overlay,
             {Sint16(x + CELL_W * column), Sint16(y + CELL_H * row), Uint16(CELL_W - 1),
              Uint16(CELL_H - 1)},
             BLOCK_COLOURS[block]);
    }
}

void move_to(size_t row) {
    // Callers may pass a row past the end, as selected + 1 does on the last set; it stops at the
    // last one, or at 0 when there are no sets.
    selected = std::min(row, sets.empty() ? 0 : sets.size() - 1);
    // The refusal was about the set left behind. It goes before the rows are counted, since its
    // lines take room from them.
    refusal.clear();
    const size_t shown = static_cast<size_t>(std::max(1, rows_shown(notice_lines().size())));
    // Scrolls only as far as needed: with four rows shown from 0, moving to row 5 makes
    // first_shown 5 + 1 - 4 = 2, so rows 2 to 5 show.
    if (selected < first_shown)
        first_shown = selected;
    else if (selected >= first_shown + shown)
        first_shown = selected + 1 - shown;
    // The selection is not among the things compared to find a changed picture, so the change has
    // to be counted here.
    screen_redraw();
}

// The set chosen: played from the next game, on the title only.
bool choose() {
    // The result tells whether the screen stays: true after a refusal, false when a set was chosen
    // or there is none to choose.
    if (sets.empty())
        return false;
    const KnownSet &known = sets[selected];
    if (!known.problem.empty()) {
        refusal = "This set cannot be played: " + known.problem;
    } else if (game_view().game_state != STATE_TITLE) {
        refusal = "A set is chosen on the title, between games.";
    } else {
        choose_stages_on_screen(known);
        return false;
    }
    screen_redraw();
    return true;
}

} // namespace

void stage_sets_opened() {
    sets = known_stage_sets();
    refusal.clear();
    first_shown = 0;
    size_t playing = 0;
    // With no match the first set is taken, with several the last match.
    for (size_t i = 0; i < sets.size(); ++i)
        if (in_play(sets[i]))
            playing = i;
    move_to(playing);
}

void draw_stage_sets(Overlay &overlay, Choices &choices) {
    const bool one_button = assists_in_force().one_button;
    // The set chosen follows the scan's highlight when the scan has moved
    // it, and leads it when a key or a click has; Back follows the sets.
    static int32_t seen = -1;
    const int32_t at = static_cast<int32_t>(selected);
    // An unchanged highlight with a different selection means a key or click moved the selection:
    // with both at 1, a move to 2 finds highlighted still equal to seen and pulls it to 2. If
    // highlighted differs from seen, the selection follows it. The value sets.size() is Back,
    // which leaves the selection alone.
    if (choices.highlighted != at && choices.highlighted < static_cast<int32_t>(sets.size())) {
        if (choices.highlighted == seen)
            choices.highlighted = at;
        else
            move_to(static_cast<size_t>(choices.highlighted));
    }
    seen = choices.highlighted;
    framed_box(overlay, BOX);
    const std::string title = "STAGE SETS";
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 7, GOLD2, true);
    // Read after the highlight is settled, because move_to may clear the refusal and change the
    // number of lines.
    const std::vector<std::string> notice = notice_lines();
    for (size_t k = 0; k < notice.size(); ++k)
        text_at(overlay, notice[k], BOX.x + 8, LIST_TOP + static_cast<int32_t>(k) * LINE_H, RED2);
    // stage_sets_click works out the same top from the same lines; the two must agree or clicks
    // land on the wrong row.
    const int32_t list_top = LIST_TOP + static_cast<int32_t>(notice.size()) * LINE_H;
    const size_t shown = static_cast<size_t>(std::max(1, rows_shown(notice.size())));
    for (size_t i = first_shown; i < sets.size() && i < first_shown + shown; ++i) {
        const KnownSet &known = sets[i];
        const int32_t y = list_top + static_cast<int32_t>(i - first_shown) * ROW_H;
        const bool back_highlighted =
            one_button && choices.highlighted == static_cast<int32_t>(sets.size());
        if (i == selected && !back_highlighted) {
            // The gold fill comes first and the dark one, a pixel smaller on each side, covers all
            // but its outline.
            fill(overlay, {Sint16(BOX.x + 4), Sint16(y), Uint16(BOX.w - 8), Uint16(ROW_H - 2)},
                 GOLD2);
            fill(overlay, {Sint16(BOX.x + 5), Sint16(y + 1), Uint16(BOX.w - 10), Uint16(ROW_H - 4)},
                 NIGHT2);
        }
        const bool refused = !known.problem.empty();
        // The same size and place as the border draw_picture lays down, so the rows line up though
        // no stage is drawn.
        if (refused)
            fill(overlay,
                 {Sint16(BOX.x + 9), Sint16(y + 1), Uint16(PICTURE_W + 2), Uint16(PICTURE_H + 2)},
                 INK);
        else
            draw_picture(overlay, known.set.stages[0], BOX.x + 10, y + 2);
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
        const std::string name =
            refused ? known.path.substr(known.path.rfind('/') + 1) : known.set.name;
        text_at(overlay, name, TEXT_X, y + 4,
                refused          ? STEEL2
                : in_play(known) ? GOLD2
                                 : WHITE,
                !refused, TEXT_RIGHT);
        if (!refused)
            text_at(overlay, "by " + known.set.author, TEXT_X, y + 4 + LINE_H + 1, STEEL3, false,
                    TEXT_RIGHT);
        // A refused set has no author line, so its reason moves up into that place: 15 pixels
        // below the row's top instead of 26.
        text_at(overlay, about(known), TEXT_X, y + 4 + (refused ? 1 : 2) * (LINE_H + 1),
                refused ? RED2 : STEEL2, false, TEXT_RIGHT);
    }
    if (sets.size() > shown)
        text_at(overlay, std::to_string(selected + 1) + " of " + std::to_string(sets.size()),
                TEXT_RIGHT - 40, BOX.y + 7, STEEL3);
    if (one_button) {
        // Every set needs its entry, even one scrolled out of sight, because stage_sets_choose
        // takes a choice's number as the set's index.
        for (size_t i = 0; i < sets.size(); ++i) {
            // Meaningless for a set above the first one shown, but then it is not used.
            const int32_t y = list_top + static_cast<int32_t>(i - first_shown) * ROW_H;
            if (i < first_shown || i >= first_shown + shown)
                hidden_choice(choices);
            else
                choices.at.push_back(
                    {Sint16(BOX.x + 4), Sint16(y), Uint16(BOX.w - 8), Uint16(ROW_H - 2)});
        }
        // Comes after all the sets, so that its number is sets.size().
        draw_choice(overlay, choices, "Back", BOX.x + 10, BOX.y + BOX.h - 14);
    } else {
        text_at(overlay, "Up, Down: a set   Enter: play it   Escape: back", BOX.x + 8,
                BOX.y + BOX.h - 14, STEEL3);
    }
    overlay.covers = BOX;
}

bool stage_sets_take(SDLKey key, int32_t button) {
    if (key == SDLK_ESCAPE || button == BUTTON_B || button == BUTTON_SELECT) {
        set_stages_notice(""); // said once
        return false;
    }
    // At the first set the row stays 0; subtracting from an unsigned 0 would wrap and land on the
    // last set.
    if (button == BUTTON_UP || button == BUTTON_L)
        move_to(selected > 0 ? selected - 1 : 0);
    else if (button == BUTTON_DOWN || button == BUTTON_R)
        move_to(selected + 1);
    else if ((button == BUTTON_START || button == BUTTON_A) && !choose()) {
        set_stages_notice("");
        return false;
    }
    // A refused choice and a button with no meaning here both leave the screen open.
    return true;
}

bool stage_sets_click(int32_t x, int32_t y, int32_t mouse_button) {
    if (mouse_button == SDL_BUTTON_RIGHT)
        return stage_sets_take(SDLK_ESCAPE, -1);
    if (mouse_button == SDL_BUTTON_WHEELUP || mouse_button == SDL_BUTTON_WHEELDOWN) {
        const bool up = mouse_button == SDL_BUTTON_WHEELUP;
        move_to(up ? (selected > 0 ? selected - 1 : 0) : selected + 1);
        return true;
    }
    const int32_t list_top = LIST_TOP + static_cast<int32_t>(notice_lines().size()) * LINE_H;
    // Heights above the list are turned away before the division, which rounds toward zero: 5
    // pixels above would give -5 / 38 = 0, the first row.
    if (mouse_button != SDL_BUTTON_LEFT || x < BOX.x || x >= BOX.x + BOX.w || y < list_top)
        return true;
    // With the list at 30 and first_shown 1, a click at y 110 gives 80 / 38 = 2, so row 3.
    const size_t row = first_shown + static_cast<size_t>((y - list_top) / ROW_H);
    const size_t shown = static_cast<size_t>(std::max(1, rows_shown(notice_lines().size())));
    if (row >= sets.size() || row >= first_shown + shown)
        return true;
    // The first click only selects; a click on the set already selected plays it.
    if (row != selected) {
        move_to(row);
        return true;
    }
    return stage_sets_take(SDLK_RETURN, BUTTON_START);
}

void stage_sets_choose(int32_t choice) {
    if (choice >= 0 && choice < static_cast<int32_t>(sets.size())) {
        // choose() works on the selected set, so the selection has to move first.
        move_to(static_cast<size_t>(choice));
        if (choose())
            return; // refused: said, and the screen stays
    }
    // Reached by Back as well as by a set chosen. No result is returned to the caller, so the
    // screen is closed here.
    set_stages_notice("");
    screen_back();
}

std::string stage_sets_screen_text() {
    std::string text;
    for (const std::string &line : notice_lines())
        text += line + "\n";
    // Lists every set, including those scrolled out of the drawn list.
    for (size_t i = 0; i < sets.size(); ++i) {
        const KnownSet &known = sets[i];
        text += (i == selected ? "> " : "  ") +
                (known.problem.empty() ? known.set.name + " by " + known.set.author : known.path) +
                ": " + about(known) + "\n";
    }
    return text;
}

void stage_sets_frame(const GameView &game) {
    if (notice_opened || stages_notice().empty() || game.game_state != STATE_TITLE || screen_open())
        return;
    // Set only when the screen really opens, so a notice waits while another screen is open or the
    // game is off the title; after that the screen no longer opens by itself.
    notice_opened = true;
    show_screen(Screen::STAGE_SETS);
}
