// The desktop's own screens over the window: the best scores, and the hint
// in the corner that names the key opening them.
#include "desktop/screens.h"

#include "assetgen/pixel_font.h"
#include "desktop/scores.h"
#include "play/play_state.h"
#include "present/side_panel.h"
#include "present/sprites.h"
#include "shell/buttons.h"

#include <algorithm>
#include <vector>

namespace {

// The game's colours, as its sheets draw them.
struct Colour {
    Uint8 r, g, b;
};
constexpr Colour INK{14, 10, 26};
constexpr Colour NIGHT1{20, 18, 48};
constexpr Colour STEEL2{132, 142, 168};
constexpr Colour STEEL3{192, 200, 220};
constexpr Colour WHITE{250, 250, 255};
constexpr Colour GOLD2{250, 192, 40};
constexpr Colour RED2{255, 84, 72};

// The best scores' box, in the game's screen pixels.
constexpr SDL_Rect BOX = {16, 20, 288, 200};
constexpr int32_t ROW_Y = 58, ROW_STEP = 13;
// Where each column of the table begins: rank, score, stage, date, recording.
constexpr int32_t COLUMN_X[5] = {24, 46, 94, 126, 214};

std::string scores_path, recordings_folder;
bool known = false; // a player's run, whose files are known
bool open = false;

// What was drawn over the last frame, to know when it changes.
struct Drawn {
    bool open = false;
    std::string hint;
    bool operator!=(const Drawn &other) const { return open != other.open || hint != other.hint; }
};
Drawn drawn;

// The picture over the game's screen, 320 x 240: 0 where the game shows
// through, else 0xff000000 | RGB.
std::vector<Uint32> overlay;
SDL_Rect overlay_rect = {0, 0, 0, 0}; // what it covers

bool screens_reachable(const GameView &game) {
    const bool on_title = game.game_state == STATE_TITLE && !game.title_choice_confirmed;
    return known && (on_title || player_paused(game.game_state, game.play_frozen, game.item_scene));
}

Uint32 packed(Colour c) {
    return 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
}

void fill(SDL_Rect r, Colour c) {
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x)
            overlay[static_cast<size_t>(y * SCREEN_WIDTH + x)] = packed(c);
}

// The text as the font can set it: a character it lacks shows as '?'.
std::string in_font(std::string text) {
    for (char &ch : text)
        if (!pixel_font_has(ch))
            ch = '?';
    return text;
}

// Text in the game's pixel font from x, y (its cap top), cut at right.
void text_at(const std::string &text, int32_t x, int32_t y, Colour c, bool bold = false,
             int32_t right = SCREEN_WIDTH) {
    if (text.empty())
        return;
    const PixelText set = set_pixel_text(in_font(text), bold);
    for (int32_t row = 0; row < PIXEL_FONT_ROWS; ++row)
        for (int32_t col = 0; col < set.w && x + col < right; ++col)
            if (set.on[static_cast<size_t>(row * set.w + col)] && y + row < SCREEN_HEIGHT)
                overlay[static_cast<size_t>((y + row) * SCREEN_WIDTH + x + col)] = packed(c);
}

int32_t text_width(const std::string &text, bool bold = false) {
    return set_pixel_text(in_font(text), bold).w;
}

struct Table {
    std::string problem; // "" when the table was read
    std::vector<std::vector<std::string>> rows;
};

Table best_scores_table() {
    Table table;
    const ScoresRead read = scores_path.empty() ? ScoresRead{} : read_scores(scores_path);
    if (!read.problem.empty()) {
        table.problem = read.problem;
        return table;
    }
    for (size_t i = 0; i < read.table.size(); ++i) {
        const ScoreEntry &e = read.table[i];
        std::string date = e.date.substr(0, 16);
        if (date.size() > 10)
            date[10] = ' ';
        const char *recording = recording_kept(e, recordings_folder) ? "kept"
                                : e.recording.empty()                ? "not recorded"
                                                                     : "not kept";
        table.rows.push_back({std::to_string(i + 1), panel_score_text(e.score),
                              std::to_string(e.stage), date, recording});
    }
    return table;
}

const std::vector<std::string> HEADINGS = {"No.", "Score", "Stage", "Date", "Recording"};

void draw_best_scores() {
    fill(BOX, STEEL2);
    fill({BOX.x + 1, BOX.y + 1, Uint16(BOX.w - 2), Uint16(BOX.h - 2)}, NIGHT1);
    const std::string title = "BEST SCORES";
    text_at(title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 8, GOLD2, true);
    for (size_t c = 0; c < HEADINGS.size(); ++c)
        text_at(HEADINGS[c], COLUMN_X[c], ROW_Y - 16, STEEL3);
    const Table table = best_scores_table();
    const int32_t right = BOX.x + BOX.w - 4;
    if (!table.problem.empty()) {
        text_at("The best scores cannot be read:", COLUMN_X[0], ROW_Y, RED2);
        text_at(table.problem, COLUMN_X[0], ROW_Y + ROW_STEP, RED2, false, right);
    } else if (table.rows.empty()) {
        text_at("No finished game yet.", COLUMN_X[0], ROW_Y, WHITE);
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const int32_t y = ROW_Y + static_cast<int32_t>(r) * ROW_STEP;
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            const bool missing = c == 4 && table.rows[r][c] != "kept";
            text_at(table.rows[r][c], COLUMN_X[c], y, missing ? STEEL2 : WHITE, false, right);
        }
    }
    text_at("Escape or B: back", COLUMN_X[0], BOX.y + BOX.h - 14, STEEL3);
}

// The hint's box, in the bottom right corner.
SDL_Rect hint_rect(const std::string &hint) {
    const int32_t w = text_width(hint) + 6;
    return {Sint16(SCREEN_WIDTH - w - 2), Sint16(SCREEN_HEIGHT - 13), Uint16(w), 11};
}

void draw_hint(const std::string &hint) {
    const SDL_Rect at = hint_rect(hint);
    fill(at, INK);
    text_at(hint, at.x + 3, at.y + 2, GOLD2);
}

// The overlay for what is drawn now, and the rectangle it covers.
void make_overlay() {
    overlay.assign(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
    if (drawn.open) {
        draw_best_scores();
        overlay_rect = BOX;
    } else if (!drawn.hint.empty()) {
        draw_hint(drawn.hint);
        overlay_rect = hint_rect(drawn.hint);
    } else {
        overlay_rect = {0, 0, 0, 0};
    }
}

} // namespace

void screens_know_files(const std::string &scores, const std::string &recordings) {
    scores_path = scores;
    recordings_folder = recordings;
    known = true;
}

bool screen_open() {
    return open;
}

bool screens_take_key(SDLKey key, const GameView &game) {
    if (!open) {
        if (key != SDLK_F1 || !screens_reachable(game))
            return false;
        open = true;
        return true;
    }
    const int32_t button = button_for_key(key, game);
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN)
        return false; // the volume is the player's on every screen
    if (key == SDLK_ESCAPE || button == BUTTON_B || button == BUTTON_SELECT)
        open = false;
    return true;
}

bool screens_take_pad_button(int32_t button) {
    if (!open)
        return false;
    if (button == BUTTON_B || button == BUTTON_SELECT)
        open = false;
    return true;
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
    for (const auto &row : table.rows)
        line(row);
    return text;
}

std::string screens_hint(const GameView &game) {
    return !open && screens_reachable(game) ? "F1: best scores" : "";
}

bool screens_will_change(const GameView &game) {
    const Drawn now{open && screens_reachable(game), screens_hint(game)};
    return overlay.empty() || now != drawn;
}

bool screens_changed(const GameView &game) {
    if (open && !screens_reachable(game))
        open = false; // the game has moved on beneath it
    const Drawn now{open, screens_hint(game)};
    if (overlay.empty())
        make_overlay(); // nothing drawn yet
    if (!(now != drawn))
        return false;
    drawn = now;
    make_overlay();
    return true;
}

int32_t screens_over_window(SDL_Surface *window, int32_t scale, int32_t left, int32_t top,
                            SDL_Rect *bands, int32_t count, int32_t max_bands) {
    // A frame that changed nothing left the screens drawn as they were.
    if (overlay_rect.w == 0 || count == 0 || window->format->BytesPerPixel != 4)
        return count;
    const bool same_format = window->format->Rmask == 0xff0000 && window->format->Gmask == 0xff00 &&
                             window->format->Bmask == 0xff;
    if (SDL_MUSTLOCK(window))
        SDL_LockSurface(window);
    const SDL_Rect r = overlay_rect;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const Uint32 c = overlay[static_cast<size_t>(y * SCREEN_WIDTH + x)];
            if (c == 0)
                continue;
            const Uint32 pixel =
                same_format ? c & 0xffffff
                            : SDL_MapRGB(window->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
            for (int32_t dy = 0; dy < scale; ++dy) {
                Uint32 *out = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(window->pixels) +
                                                         (top + y * scale + dy) * window->pitch) +
                              left + x * scale;
                std::fill(out, out + scale, pixel);
            }
        }
    }
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
    const SDL_Rect band = {Sint16(left + r.x * scale), Sint16(top + r.y * scale),
                           Uint16(r.w * scale), Uint16(r.h * scale)};
    if (count < max_bands) {
        bands[count++] = band;
    } else {
        bands[0] = {0, 0, Uint16(window->w), Uint16(window->h)};
        count = 1;
    }
    return count;
}
