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

TextStyle title_text() {
    return lettering("DejaVuSans-Bold.ttf", 11, {pal::GOLD3, pal::GOLD3, pal::GOLD2}, true);
}

TextStyle body_text() {
    return lettering("DejaVuSansCondensed-Bold.ttf", 9, {pal::WHITE, pal::STEEL3}, false);
}

TextStyle note_text() {
    return lettering("DejaVuSansCondensed-Bold.ttf", 9, {pal::STEEL2}, false);
}

TextStyle accent_text(Rgb colour) {
    return lettering("DejaVuSansCondensed-Bold.ttf", 9, {colour}, false);
}

constexpr int LINE_PITCH = 10; // px from one line of panel text to the next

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
    put_scaled(img, play.picture, atlas_box(play.atlas, PLAY_SHEET, element), x, y, 1);
}

// An item capsule from the shared definition, scaled up by `scale`.
void put_item(Image &img, int item, int x, int y, int scale) {
    Image capsule = make_image(ITEM_W, ITEM_H);
    draw_item_sprite(capsule, item, 0, 0);
    put_scaled(img, capsule, Box{0, 0, ITEM_W, ITEM_H}, x, y, scale);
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

// The panel's title in gold at its top left; returns the y below it.
int draw_panel_title(Image &img, int x, int y, const char *title) {
    const Box at = draw_text_at(img, x, y, title, title_text());
    return at.y + at.h + 1;
}

// Text to the right of a panel's picture window: from x 118 in the panel to
// its inner edge.
constexpr int WINDOW_W = 104, TEXT_X = 118, TEXT_W = 190;

// Panel 0, the goal: a small field with real blocks, ball, paddle and a
// falling item, what the player has to do, and the four kinds of block.
void draw_goal_panel(Image &img, const PlaySheet &play, Box b) {
    const Box field{b.x + 6, b.y + 6, WINDOW_W, b.h - 12};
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
    const int path[][2] = {{56, 62}, {53, 57}, {50, 52}, {47, 47}, {44, 42}};
    for (const auto &p : path)
        set_px(img, field.x + p[0], field.y + p[1], pal::STEEL2);
    put_play_sprite(img, play, "ball", field.x + 38, field.y + 33);
    put_item(img, 6, field.x + 70, field.y + 40, 1);
    put_play_sprite(img, play, "paddle", field.x + 40, field.y + field.h - 9);

    const int x = b.x + TEXT_X;
    const int y = draw_panel_title(img, x, b.y + 4, "THE GOAL");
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
    const int ky = y + 42;
    for (const Kind &kind : kinds) {
        put_play_sprite(img, play, kind.element, kx, ky + 2);
        const Box label = draw_text_at(img, kx + 23, ky, kind.label, note_text());
        kx = label.x + label.w + 7;
    }
}

// One row of the controls table.
struct ControlRow {
    const char *action, *handheld, *keyboard;
};

const ControlRow CONTROL_ROWS[] = {
    {"Move the paddle", "LEFT / RIGHT", "Arrow keys"},
    {"Launch the ball", "B", "Space or X"},
    {"Pause / go on", "START", "Enter"},
    {"Laser, steering", "Y,  L / R", "C,  Q / W"},
    {"Volume", "VOL+ / VOL-", "+ / -"},
    {"Leave the game", "SELECT", "Esc"},
};

// Panel 1, the controls: what each button does, on the handheld and on a
// keyboard.
void draw_controls_panel(Image &img, Box b) {
    const int col_hand = b.x + 128, col_key = b.x + 222;
    const int y0 = draw_panel_title(img, b.x + 8, b.y + 4, "CONTROLS");
    draw_text_at(img, col_hand, b.y + 7, "HANDHELD", accent_text(pal::CYAN2));
    draw_text_at(img, col_key, b.y + 7, "KEYBOARD", accent_text(pal::CYAN2));
    int y = y0;
    for (const ControlRow &row : CONTROL_ROWS) {
        draw_lines(img, b.x + 10, y, {row.action}, body_text(), col_hand - b.x - 14);
        draw_lines(img, col_hand, y, {row.handheld}, accent_text(pal::GOLD3),
                   col_key - col_hand - 4);
        draw_lines(img, col_key, y, {row.keyboard}, accent_text(pal::GOLD3),
                   b.x + b.w - 6 - col_key);
        y += LINE_PITCH;
    }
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

// Half an item panel: the capsule at twice its size with its name in its own
// colour, below them what it does and the points a catch is worth.
void draw_item_help(Image &img, Box half, const ItemHelp &help) {
    put_item(img, help.item, half.x, half.y, 2);
    const TextStyle name_style =
        lettering("DejaVuSans-Bold.ttf", 10, {item_colour(help.item)}, true);
    draw_text_at(img, half.x + 45, half.y + 1, help.name, name_style);
    draw_lines(img, half.x + 1, half.y + 17, help.lines, body_text(), half.w - 2);
    const int points_y = half.y + 17 + LINE_PITCH * static_cast<int>(help.lines.size());
    draw_lines(img, half.x + 1, points_y,
               {"Catch it: " + std::to_string(help.points * SCORE_SHOWN_SCALE) + " points"},
               note_text(), half.w - 2);
}

// An item panel: two items side by side, and an optional note below them.
void draw_item_panel(Image &img, Box b, const ItemHelp &left, const ItemHelp &right,
                     const char *note = nullptr) {
    draw_item_help(img, Box{b.x + 7, b.y + 5, 148, b.h - 10}, left);
    draw_item_help(img, Box{b.x + 161, b.y + 5, 148, b.h - 10}, right);
    if (note)
        draw_text_centred(img, Box{b.x + 4, b.y + b.h - 16, b.w - 8, 12}, note,
                          accent_text(pal::GOLD3));
}

// Panel 6, the warp holes: a ball going into one hole and coming out of
// another, and what that does.
void draw_warp_panel(Image &img, const PlaySheet &play, Box b) {
    const Box field{b.x + 6, b.y + 6, WINDOW_W, b.h - 12};
    draw_window(img, field);
    put_play_sprite(img, play, "block, 2 hits left", field.x + 22, field.y + 4);
    put_play_sprite(img, play, "block, 1 hit left", field.x + 42, field.y + 4);
    put_play_sprite(img, play, "block, 3 hits left", field.x + 62, field.y + 4);
    put_play_sprite(img, play, "warp hole, swallowing 2", field.x + 12, field.y + 30);
    put_play_sprite(img, play, "warp hole, open", field.x + 74, field.y + 16);
    // The way in, and the way out in a new direction, dotted.
    for (int i = 0; i < 5; ++i)
        set_px(img, field.x + 38 - 4 * i, field.y + 52 - 3 * i, pal::STEEL2);
    for (int i = 0; i < 6; ++i)
        set_px(img, field.x + 80 - 4 * i, field.y + 36 + 3 * i, pal::STEEL2);
    put_play_sprite(img, play, "ball", field.x + 54, field.y + 50);

    const int x = b.x + TEXT_X;
    const int y = draw_panel_title(img, x, b.y + 4, "WARP HOLES");
    draw_lines(img, x, y,
               {"From stage 5 on, holes swallow the", "ball and throw it out of another",
                "hole, perhaps turned round. After", "a warp the ball flies faster, and",
                "the item in force comes to an end."},
               body_text(), TEXT_W);
}

// Panel 7: lives, score and the pause, in three columns.
void draw_lives_score_pause_panel(Image &img, const PlaySheet &play, Box b) {
    const int col = (b.w - 12) / 3, width = col - 6;
    // Lives: the bars of the side panel.
    int x = b.x + 8;
    int y = draw_panel_title(img, x, b.y + 4, "LIVES");
    for (int i = 0; i < 5; ++i)
        put_play_sprite(img, play, "lives bar", x + 46 + 5 * i, b.y + 6);
    draw_lines(img, x, y, {"2 balls to start,", "up to 5. Lose the", "last: game over."},
               body_text(), width);
    // Score: the side panel's digits.
    x += col;
    y = draw_panel_title(img, x, b.y + 4, "SCORE");
    // A block hit, as the score box shows it.
    const char *digits[] = {"score digit 3", "score digit 0", "score digit 0"};
    for (int i = 0; i < 3; ++i)
        put_play_sprite(img, play, digits[i], x + 50 + 9 * i, b.y + 5);
    draw_lines(img, x, y, {"Block hit 300,", "item 800 to 4500,", "clear 250000."}, body_text(),
               width);
    // Pause.
    x += col;
    y = draw_panel_title(img, x, b.y + 4, "PAUSE");
    draw_lines(img, x, y, {"START pauses, and", "START goes on.", "SELECT then quits."},
               body_text(), width);
}

} // namespace

void draw_howto_art(Image &sheet, const Atlas &atlas) {
    const PlaySheet play{atlas, make_play_sheet(atlas)};
    auto panel = [&](int n) {
        const Box b = atlas_box(atlas, SHEET, "howto panel " + std::to_string(n));
        draw_panel_frame(sheet, b);
        return b;
    };
    draw_background_tile(sheet, atlas_box(atlas, SHEET, "howto background tile"));
    draw_header(sheet, atlas_box(atlas, SHEET, "howto header"));
    draw_footer(sheet, atlas_box(atlas, SHEET, "howto footer caption, left"), STICK_ARROWS,
                "UP / DOWN: PAGES");
    draw_footer(sheet, atlas_box(atlas, SHEET, "howto footer caption, right"), B_BUTTON,
                "B: BACK TO TITLE");

    draw_goal_panel(sheet, play, panel(0));
    draw_controls_panel(sheet, panel(1));
    draw_item_panel(sheet, panel(2),
                    {0, "RESET", 80, {"Back to normal: full paddle,", "normal speed, no laser."}},
                    {1, "SHRINK", 260, {"Your paddle shrinks to", "a third of its width."}});
    draw_item_panel(
        sheet, panel(3),
        {2, "SPEED UP", 220, {"The ball flies faster;", "catch more to go faster."}},
        {3, "REVERSE", 300, {"LEFT and RIGHT swap: the", "paddle goes the other way."}});
    draw_item_panel(
        sheet, panel(4),
        {4, "STEER", 150, {"L turns the ball sideways,", "R up or down (keys Q, W)."}},
        {5, "BARRIER", 450, {"A wall keeps the ball away", "from the blocks for a while."}});
    draw_item_panel(
        sheet, panel(5), {6, "EXTRA LIFE", 100, {"One more ball, up to 5."}},
        {7, "LASER", 120, {"Hold Y (key C) to charge,", "let go to fire at the blocks."}},
        "Items last about 8 seconds: the side panel counts down.");
    draw_warp_panel(sheet, play, panel(6));
    draw_lives_score_pause_panel(sheet, play, panel(7));
}
