// The instruction pages' pictures: the brick background tile, the header,
// the two footer captions and the eight panels that teach the game. Where a
// panel shows something from play it copies the real sprite from the play
// sheet (or, for the items, draws it from their one shared definition), so
// the pages and the game never differ.
#include "title_art.h"

#include "assets.h"
#include "item_sprites.h"
#include "lettering.h"
#include "palette.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const SHEET = "Char_01.pce";
const char *const PLAY_SHEET = "Char_00.pce";

// ---- Lettering ------------------------------------------------------------

// Lettering built whole. (The compiler warns wrongly about a TextStyle filled
// in field by field.)
TextStyle lettering(const char *font, int size, std::vector<Rgb> fill, bool shadow) {
    return TextStyle{font, size, std::move(fill), pal::INK, shadow, pal::INK, false};
}

// Small text is set in the pixel font (sizes up to 12 px; bold from 10 px).
TextStyle title_text() {
    return lettering("DejaVuSans-Bold.ttf", 11, {pal::GOLD3, pal::GOLD3, pal::GOLD2}, false);
}

TextStyle body_text() {
    return lettering("DejaVuSans-Bold.ttf", 9, {pal::WHITE, pal::STEEL3}, false);
}

TextStyle note_text() {
    return lettering("DejaVuSans-Bold.ttf", 9, {pal::STEEL2}, false);
}

TextStyle accent_text(Rgb colour) {
    return lettering("DejaVuSans-Bold.ttf", 9, {colour}, false);
}

// px from one line of panel text to the next: the font's nine rows, the
// outline shared between lines.
constexpr int LINE_PITCH = 9;

// Where the text and sprites of the panel being drawn went, on the sheet, so
// that its layout can be checked against the footer captions (see
// check_footer_rows).
std::vector<Box> &panel_text() {
    static std::vector<Box> boxes;
    return boxes;
}

// draw_text_at, keeping where the text went.
Box text_at(Image &img, int x, int y, const std::string &text, const TextStyle &style) {
    const Box at = draw_text_at(img, x, y, text, style);
    panel_text().push_back(at);
    return at;
}

// Lines of text from x, y down. A line wider than max_w stops the
// generator: panel text must be rewritten to fit, never squeezed.
void draw_lines(Image &img, int x, int y, const std::vector<std::string> &lines,
                const TextStyle &style, int max_w) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const Image t = render_text(lines[i], style);
        if (t.w > max_w) {
            std::fprintf(stderr, "instruction text too wide (%d px, room for %d): %s\n", t.w, max_w,
                         lines[i].c_str());
            std::exit(1);
        }
        blit(img, t, x, y + static_cast<int>(i) * LINE_PITCH);
        panel_text().push_back(Box{x, y + static_cast<int>(i) * LINE_PITCH, t.w, t.h});
    }
}

// ---- Frames ----------------------------------------------------------------

// A rounded plaque lit from the top left: a dark outline, a light and a dark
// edge, a dark inner line and a face dithered down the ramp. The cut corners
// stay key-coloured.
void draw_plaque(Image &img, Box b, const std::vector<Rgb> &face, Rgb light, Rgb dark) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            const int left = x - b.x, top = y - b.y;
            const int right = b.x + b.w - 1 - x, bottom = b.y + b.h - 1 - y;
            const int edge = std::min({left, top, right, bottom});
            const int corner = std::min(left, right) + std::min(top, bottom);
            if (corner < 2)
                continue; // the cut corner
            Rgb c;
            if (edge == 0 || corner == 2)
                c = pal::INK;
            else if (edge == 1 || corner == 3)
                c = (right == 1 || bottom == 1) ? dark : light;
            else if (edge == 2 || corner == 4)
                c = pal::INK_SOFT;
            else
                c = dither_pick(face, static_cast<float>(top) / b.h, x, y);
            set_px(img, x, y, c);
        }
}

// The panel plaque every instruction panel stands on.
void draw_panel_frame(Image &img, Box b) {
    draw_plaque(img, b, {pal::NIGHT3, pal::NIGHT2, pal::NIGHT2, pal::NIGHT1}, pal::STEEL2,
                pal::STEEL0);
}

// A sunken window inside a panel, for a small scene from play.
void draw_window(Image &img, Box b) {
    fill_rect(img, b, pal::INK);
    hline(img, b.x + 1, b.x + b.w - 1, b.y + b.h - 1, pal::NIGHT4);
    vline(img, b.x + b.w - 1, b.y + 1, b.y + b.h - 1, pal::NIGHT4);
    dither_vgradient(img, Box{b.x + 1, b.y + 1, b.w - 2, b.h - 2},
                     {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2});
}

// ---- Sprites from play -------------------------------------------------------

// The play sheet as the game gets it, to copy the real sprites from.
struct PlaySheet {
    const Atlas &atlas;
    Image picture;
};

// Copies a part of a picture (keyed) to x, y, each pixel as a square of
// `scale` px.
void put_scaled(Image &img, const Image &src, Box part, int x, int y, int scale) {
    for (int sy = 0; sy < part.h; ++sy)
        for (int sx = 0; sx < part.w; ++sx) {
            const Rgb c = get_px(src, part.x + sx, part.y + sy);
            if (c != KEY)
                fill_rect(img, Box{x + sx * scale, y + sy * scale, scale, scale}, c);
        }
}

// A play-sheet sprite at x, y.
void put_play_sprite(Image &img, const PlaySheet &play, const char *element, int x, int y) {
    const Box part = atlas_box(play.atlas, PLAY_SHEET, element);
    put_scaled(img, play.picture, part, x, y, 1);
    panel_text().push_back(Box{x, y, part.w, part.h});
}

// An item capsule from the shared definition, scaled up by `scale`.
void put_item(Image &img, int item, int x, int y, int scale) {
    Image capsule = make_image(ITEM_W, ITEM_H);
    draw_item_sprite(capsule, item, 0, 0);
    put_scaled(img, capsule, Box{0, 0, ITEM_W, ITEM_H}, x, y, scale);
    panel_text().push_back(Box{x, y, ITEM_W * scale, ITEM_H * scale});
}

// The lit colour of an item's capsule, for its name.
Rgb item_colour(int item) {
    for (const auto &entry : item_sprites().at(static_cast<size_t>(item)).legend)
        if (entry.first == 'h')
            return entry.second;
    return pal::WHITE;
}

// ---- The page furniture -----------------------------------------------------

// The background tile: dark bricks, three to a row and every other row set
// half a brick over, so 90 x 60 repeats without a seam.
void draw_background_tile(Image &img, Box b) {
    const int brick_w = 30, brick_h = 10;
    Rng rng{0x48545054u};
    for (int row = 0; row < b.h / brick_h; ++row) {
        const int shift = (row % 2) ? brick_w / 2 : 0;
        for (int col = -1; col < b.w / brick_w; ++col) {
            const bool lighter = rng_range(rng, 0, 3) == 0;
            const Rgb face = lighter ? pal::NIGHT2 : pal::NIGHT1;
            for (int y = 0; y < brick_h; ++y)
                for (int x = 0; x < brick_w; ++x) {
                    // Wrap inside the tile so the shifted rows meet their far side.
                    const int px = ((col * brick_w + shift + x) % b.w + b.w) % b.w;
                    Rgb c = face;
                    if (y == brick_h - 1 || x == brick_w - 1)
                        c = pal::NIGHT0; // mortar
                    else if (y == 0 || x == 0)
                        c = lighter ? pal::NIGHT3 : pal::NIGHT2;
                    else if (bayer4(px, row * brick_h + y) < 0.12f)
                        c = pal::NIGHT0;
                    set_px(img, b.x + px, b.y + row * brick_h + y, c);
                }
        }
    }
}

// The header: a steel-edged bar across the screen with the pages' title
// between two bricks.
void draw_header(Image &img, Box b) {
    dither_vgradient(img, b, {pal::NIGHT4, pal::NIGHT3, pal::NIGHT2, pal::NIGHT1});
    hline(img, b.x, b.x + b.w - 1, b.y, pal::STEEL2);
    hline(img, b.x, b.x + b.w - 1, b.y + b.h - 2, pal::STEEL0);
    hline(img, b.x, b.x + b.w - 1, b.y + b.h - 1, pal::INK);
    const TextStyle style = lettering("DejaVuSans-Bold.ttf", 15,
                                      {pal::GOLD3, pal::GOLD3, pal::GOLD2, pal::ORANGE2}, true);
    const Box text = draw_text_centred(img, Box{b.x, b.y + 1, b.w, b.h - 3}, "HOW TO PLAY", style);
    const int brick_y = text.y + text.h / 2 - 4;
    bevel_box(img, Box{text.x - 30, brick_y, 20, 7}, pal::INK, pal::CYAN2, pal::CYAN1, pal::CYAN0);
    bevel_box(img, Box{text.x + text.w + 10, brick_y, 20, 7}, pal::INK, pal::RED2, pal::RED1,
              pal::RED0);
}

// Stick arrows pointing up and down, for the page-turning caption.
const PixelMap STICK_ARROWS = {
    "...o...", //
    "..ogo..", //
    ".oggho.", //
    "ooghhoo", //
    "..ogo..", //
    "..ooo..", //
    ".......", //
    "..ooo..", //
    "..ogo..", //
    "ooghhoo", //
    ".oggho.", //
    "..ogo..", //
    "...o...", //
};

// A round B button.
const PixelMap B_BUTTON = {
    "...ooooo...", //
    "..ohhhhho..", //
    ".ohhwwwhho.", //
    "ohhhwhhwhho", //
    "ohhhwwwhhso", //
    "ohhhwhhwhso", //
    "ohhhwwwhsso", //
    ".ohhhhhsso.", //
    "..osssssso.", //
    "...ooooo...", //
};

const Legend BUTTON_LEGEND = {
    {'o', pal::INK}, {'g', pal::GOLD3}, {'h', pal::GOLD2}, {'s', pal::GOLD0}, {'w', pal::INK}};

// A footer caption: a small plaque with a button picture and its meaning.
void draw_footer(Image &img, Box b, const PixelMap &icon, const char *text) {
    draw_plaque(img, b, {pal::NIGHT3, pal::NIGHT2, pal::NIGHT1}, pal::STEEL2, pal::STEEL0);
    const int icon_h = static_cast<int>(icon.size());
    const int icon_w = static_cast<int>(icon[0].size());
    blit_map(img, b.x + 6, b.y + (b.h - icon_h) / 2, icon, BUTTON_LEGEND);
    const Image t = render_text_fit(text, body_text(), b.w - icon_w - 14, b.h - 4);
    blit(img, t, b.x + icon_w + 10, b.y + (b.h - t.h) / 2);
}

// ---- The panels -----------------------------------------------------------------

// The panel's title in gold at its top left; returns the y of the next line.
int draw_panel_title(Image &img, int x, int y, const char *title) {
    const Box at = text_at(img, x, y, title, title_text());
    return at.y + LINE_PITCH;
}

// Text to the right of a panel's picture window: from x 118 in the panel to
// its inner edge.
constexpr int WINDOW_W = 104, TEXT_X = 118, TEXT_W = 190;

// Panel 0, the goal: a small field with real blocks, ball, paddle and a
// falling item under the title, what the player has to do, and the four
// kinds of block. The item and the paddle sit low in the field, where the
// left footer caption hides them whole when the panel stands at the foot of
// page 6.
void draw_goal_panel(Image &img, const PlaySheet &play, Box b) {
    draw_panel_title(img, b.x + 10, b.y + 3, "THE GOAL");
    const Box field{b.x + 6, b.y + 14, WINDOW_W, b.h - 20};
    draw_window(img, field);
    const char *rows[] = {"block, indestructible", "block, 3 hits left", "block, 2 hits left",
                          "block, 1 hit left"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const bool gone = (r == 3 && (c == 1 || c == 2)) || (r == 2 && c == 2);
            const bool steel = r == 0 && (c == 0 || c == 4);
            if (!gone)
                put_play_sprite(img, play, steel ? rows[0] : rows[r == 0 ? 1 : r],
                                field.x + 2 + 20 * c, field.y + 4 + 7 * r);
        }
    // The ball on its way up to the gap it has made, its path dotted.
    const int path[][2] = {{54, 40}, {51, 44}, {48, 48}, {45, 52}};
    for (const auto &p : path)
        set_px(img, field.x + p[0], field.y + p[1], pal::STEEL2);
    put_play_sprite(img, play, "ball", field.x + 57, field.y + 30);
    put_item(img, 6, field.x + 70, field.y + 41, 1);
    put_play_sprite(img, play, "paddle", field.x + 34, field.y + 51);

    const int x = b.x + TEXT_X;
    const int y = b.y + 4;
    draw_lines(img, x, y,
               {"Bounce the ball off your paddle", "and break every block to clear the",
                "stage. Clear all 9 stages to win!", "Catch the items some blocks hide."},
               body_text(), TEXT_W);
    struct Kind {
        const char *element, *label;
    };
    const Kind kinds[] = {{"block, 1 hit left", "1"},
                          {"block, 2 hits left", "2"},
                          {"block, 3 hits left", "3 HITS"},
                          {"block, indestructible", "STEEL"}};
    int kx = x;
    const int ky = y + 4 * LINE_PITCH + 2;
    for (const Kind &kind : kinds) {
        put_play_sprite(img, play, kind.element, kx, ky + 1);
        const Box label = text_at(img, kx + 23, ky, kind.label, note_text());
        kx = label.x + label.w + 7;
    }
}

// One row of the controls table.
struct ControlRow {
    const char *action, *handheld, *keyboard;
};

// The controls in two groups, playing and the game itself. Between them the
// panel runs behind the footer captions at the foot of page 7, so only a
// rule lies there.
const ControlRow PLAY_CONTROLS[] = {
    {"Move the paddle", "LEFT / RIGHT", "Arrow keys"},
    {"Launch the ball", "B", "Space or X"},
    {"Laser / steer", "Y / L R", "C / Q W"},
};
const ControlRow GAME_CONTROLS[] = {
    {"Pause / go on", "START", "Enter"},
    {"Leave Tessaroll", "SELECT", "Esc"},
};
constexpr int GAME_CONTROLS_Y = 62; // px into the panel

// Panel 1, the controls: what each button does, on the handheld and on a
// keyboard.
void draw_controls_panel(Image &img, Box b) {
    const int col_hand = b.x + 128, col_key = b.x + 222;
    draw_panel_title(img, b.x + 10, b.y + 3, "CONTROLS");
    text_at(img, col_hand, b.y + 3, "HANDHELD", accent_text(pal::CYAN2));
    text_at(img, col_key, b.y + 3, "KEYBOARD", accent_text(pal::CYAN2));
    auto rows = [&](const ControlRow *first, const ControlRow *last, int y, int pitch) {
        for (const ControlRow *row = first; row != last; ++row, y += pitch) {
            draw_lines(img, b.x + 10, y, {row->action}, body_text(), col_hand - b.x - 14);
            draw_lines(img, col_hand, y, {row->handheld}, accent_text(pal::GOLD3),
                       col_key - col_hand - 4);
            draw_lines(img, col_key, y, {row->keyboard}, accent_text(pal::GOLD3),
                       b.x + b.w - 6 - col_key);
        }
    };
    rows(std::begin(PLAY_CONTROLS), std::end(PLAY_CONTROLS), b.y + 3 + LINE_PITCH, LINE_PITCH);
    hline(img, b.x + 10, b.x + b.w - 11, b.y + 50, pal::NIGHT1);
    hline(img, b.x + 10, b.x + b.w - 11, b.y + 51, pal::NIGHT3);
    rows(std::begin(GAME_CONTROLS), std::end(GAME_CONTROLS), b.y + GAME_CONTROLS_Y, LINE_PITCH + 1);
}

// What an item does, for its half of an item panel.
// The score box shows ten times the score, so every number a player reads
// here is given the same way.
constexpr int SCORE_SHOWN_SCALE = 10;

struct ItemHelp {
    int item; // index in the shared item list
    const char *name;
    int points;
    std::vector<std::string> lines;
};

// Where the parts of an item's half go, in px from the half's top: its
// heading (the capsule as it falls in play, and its name in its own colour),
// what it does, and the points a catch is worth.
struct ItemLayout {
    int lines_y, points_y;
};

// Half an item panel.
void draw_item_help(Image &img, Box half, const ItemHelp &help, const ItemLayout &layout) {
    put_item(img, help.item, half.x, half.y + 2, 1);
    const TextStyle name_style =
        lettering("DejaVuSans-Bold.ttf", 10, {item_colour(help.item)}, false);
    text_at(img, half.x + 24, half.y, help.name, name_style);
    draw_lines(img, half.x + 1, half.y + layout.lines_y, help.lines, body_text(), half.w - 2);
    draw_lines(img, half.x + 1, half.y + layout.points_y,
               {"Catch it: " + std::to_string(help.points * SCORE_SHOWN_SCALE) + " points"},
               note_text(), half.w - 2);
}

// An item panel: two items, one at each side under the footer captions'
// columns, and an optional note below them. The middle is left to a quiet
// line.
void draw_item_panel(Image &img, Box b, const ItemHelp &left, const ItemHelp &right,
                     const ItemLayout &layout, const char *note = nullptr) {
    draw_item_help(img, Box{b.x + 9, b.y + 4, 112, b.h - 8}, left, layout);
    draw_item_help(img, Box{b.x + 203, b.y + 4, 106, b.h - 8}, right, layout);
    const int rule_end = b.y + (note ? layout.points_y + 10 : b.h - 9);
    vline(img, b.x + 161, b.y + 8, rule_end, pal::NIGHT1);
    vline(img, b.x + 162, b.y + 8, rule_end, pal::NIGHT3);
    if (note)
        panel_text().push_back(draw_text_centred(img, Box{b.x + 4, b.y + b.h - 19, b.w - 8, 11},
                                                 note, accent_text(pal::GOLD3)));
}

// The two layouts: the short item panels, and the tall one whose heading
// the footer captions hide on page 2.
constexpr ItemLayout SHORT_ITEMS{14, 38};
constexpr ItemLayout TALL_ITEMS{20, 39};

// Panel 6, the warp holes: a ball going into one hole and coming out of
// another, and what that does. The title stands below the panel's top rows,
// which show at the foot of page 3 beside the footer captions.
void draw_warp_panel(Image &img, const PlaySheet &play, Box b) {
    draw_panel_title(img, b.x + 10, b.y + 12, "WARP HOLES");
    const Box field{b.x + 6, b.y + 22, WINDOW_W, 29};
    draw_window(img, field);
    put_play_sprite(img, play, "block, 2 hits left", field.x + 22, field.y + 2);
    put_play_sprite(img, play, "block, 1 hit left", field.x + 42, field.y + 2);
    put_play_sprite(img, play, "block, 3 hits left", field.x + 62, field.y + 2);
    put_play_sprite(img, play, "warp hole, swallowing 2", field.x + 8, field.y + 10);
    put_play_sprite(img, play, "warp hole, open", field.x + 78, field.y + 10);
    // The way in, and the way out in a new direction, dotted.
    for (int i = 0; i < 3; ++i)
        set_px(img, field.x + 35 - 4 * i, field.y + 22 - 2 * i, pal::STEEL2);
    for (int i = 0; i < 4; ++i)
        set_px(img, field.x + 62 + 4 * i, field.y + 11 + 2 * i, pal::STEEL2);
    put_play_sprite(img, play, "ball", field.x + 47, field.y + 10);

    draw_lines(img, b.x + TEXT_X, b.y + 12,
               {"From stage 5 on, a hole swallows the", "ball and throws it out of another,",
                "perhaps turned round and faster; the", "item in force then comes to an end."},
               body_text(), TEXT_W);
}

// Panel 7: lives, score and the pause, in three columns.
void draw_lives_score_pause_panel(Image &img, const PlaySheet &play, Box b) {
    const int col = (b.w - 12) / 3, width = col - 6;
    // Lives: the bars of the side panel.
    int x = b.x + 10;
    int y = draw_panel_title(img, x, b.y + 3, "LIVES");
    for (int i = 0; i < 5; ++i)
        put_play_sprite(img, play, "lives bar", x + 40 + 5 * i, b.y + 3);
    draw_lines(img, x, y, {"You start with 2", "balls, hold up to 5.", "Lose them all: over."},
               body_text(), width);
    // Score: the side panel's digits.
    x += col;
    y = draw_panel_title(img, x, b.y + 3, "SCORE");
    // A block hit, as the score box shows it.
    const char *digits[] = {"score digit 3", "score digit 0", "score digit 0"};
    for (int i = 0; i < 3; ++i)
        put_play_sprite(img, play, digits[i], x + 40 + 9 * i, b.y + 3);
    draw_lines(img, x, y, {"A block hit: 300.", "A stage clear:", "250000 and more."}, body_text(),
               width);
    // Pause.
    x += col;
    y = draw_panel_title(img, x, b.y + 3, "PAUSE");
    draw_lines(img, x, y, {"START pauses and", "START goes on;", "SELECT then ends it."},
               body_text(), width);
}

// On a still page the column of panels runs on behind the two footer
// captions: the game draws the page's panels from y 30, 3 px apart, starting
// with the page's own, and the captions (113 x 19) at x 11 and x 204, y 220;
// the screen's last row, y 239, shows under them. So that no text or sprite
// reads as cut off, each one on every page lies wholly above the captions
// with 3 px to spare, or wholly hidden behind a caption, or wholly between
// the two with 3 px to spare, or wholly below the screen.
constexpr int COLUMN_TOP = 30, PANEL_GAP = 3, PANEL_SCREEN_X = 2;
constexpr int FOOTER_Y = 220, FOOTER_W = 113, FOOTER_H = 19;
constexpr int FOOTER_X[2] = {11, 204};
constexpr int FOOTER_CLEARANCE = 3;

bool clear_of_footers(Box s) {
    const int bottom = s.y + s.h, right = s.x + s.w;
    if (s.y >= SCREEN_H || bottom <= FOOTER_Y - FOOTER_CLEARANCE)
        return true;
    for (int fx : FOOTER_X)
        if (s.x >= fx && right <= fx + FOOTER_W && s.y >= FOOTER_Y && bottom <= FOOTER_Y + FOOTER_H)
            return true; // hidden
    return s.x >= FOOTER_X[0] + FOOTER_W + FOOTER_CLEARANCE &&
           right <= FOOTER_X[1] - FOOTER_CLEARANCE && bottom <= FOOTER_Y + FOOTER_H;
}

// Stops the generator if a text or sprite just drawn for panel n would show
// cut by the footer captions or the screen's foot on some page.
void check_footer_rows(const Box (&panels)[8], int n) {
    for (int page = 0; page < 8; ++page) {
        int y = COLUMN_TOP;
        for (int k = 0; k < 8 && y < SCREEN_H; ++k) {
            const int q = (page + k) % 8;
            if (q == n)
                for (const Box &t : panel_text()) {
                    const Box on_screen{PANEL_SCREEN_X + t.x - panels[n].x, y + t.y - panels[n].y,
                                        t.w, t.h};
                    if (!clear_of_footers(on_screen)) {
                        std::fprintf(stderr,
                                     "instruction panel %d: text or sprite at x %d to %d, rows "
                                     "%d to %d is cut by the footer on page %d\\n",
                                     n, t.x - panels[n].x, t.x + t.w - 1 - panels[n].x,
                                     t.y - panels[n].y, t.y + t.h - 1 - panels[n].y, page);
                        std::exit(1);
                    }
                }
            y += panels[q].h + PANEL_GAP;
        }
    }
}

} // namespace

void draw_howto_art(Image &sheet, const Atlas &atlas) {
    const PlaySheet play{atlas, make_play_sheet(atlas)};
    Box panels[8];
    for (int n = 0; n < 8; ++n)
        panels[n] = atlas_box(atlas, SHEET, "howto panel " + std::to_string(n));
    // Each panel on its plaque, its text checked against the footer rows.
    auto panel = [&](int n, const std::function<void(Box)> &draw) {
        panel_text().clear();
        draw_panel_frame(sheet, panels[n]);
        draw(panels[n]);
        check_footer_rows(panels, n);
    };
    draw_background_tile(sheet, atlas_box(atlas, SHEET, "howto background tile"));
    draw_header(sheet, atlas_box(atlas, SHEET, "howto header"));
    draw_footer(sheet, atlas_box(atlas, SHEET, "howto footer caption, left"), STICK_ARROWS,
                "UP / DOWN: PAGES");
    draw_footer(sheet, atlas_box(atlas, SHEET, "howto footer caption, right"), B_BUTTON,
                "B: BACK TO TITLE");

    panel(0, [&](Box b) { draw_goal_panel(sheet, play, b); });
    panel(1, [&](Box b) { draw_controls_panel(sheet, b); });
    panel(2, [&](Box b) {
        draw_item_panel(sheet, b, {0, "RESET", 80, {"Full paddle, normal", "ball, no laser."}},
                        {1, "SHRINK", 260, {"Your paddle shrinks", "to a third its width."}},
                        SHORT_ITEMS);
    });
    panel(3, [&](Box b) {
        draw_item_panel(
            sheet, b, {2, "SPEED UP", 220, {"The ball flies faster;", "catch more, faster."}},
            {3, "REVERSE", 300, {"LEFT moves right,", "RIGHT moves left."}}, SHORT_ITEMS);
    });
    panel(4, [&](Box b) {
        draw_item_panel(
            sheet, b, {4, "STEER", 150, {"L turns the ball aside,", "R up or down (Q, W)."}},
            {5, "BARRIER", 450, {"A wall keeps the ball", "away from the blocks."}}, SHORT_ITEMS);
    });
    panel(5, [&](Box b) {
        draw_item_panel(sheet, b, {6, "EXTRA LIFE", 100, {"One more ball, up to 5."}},
                        {7, "LASER", 120, {"Hold Y (key C), then", "let go to fire."}}, TALL_ITEMS,
                        "Each item lasts about 8 seconds: watch the countdown.");
    });
    panel(6, [&](Box b) { draw_warp_panel(sheet, play, b); });
    panel(7, [&](Box b) { draw_lives_score_pause_panel(sheet, play, b); });
}
