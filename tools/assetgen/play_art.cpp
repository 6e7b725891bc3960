// The pictures of play itself on the play sheet: the ball, the lives bar, the
// launch prompt (a caption over a diamond of four buttons, the right one
// lit), the pause picture and the stage-clear banner.
#include "play_art.h"

#include "lettering.h"
#include "palette.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const SHEET = "Char_00.pce";

// A pixel map that must fill its rectangle exactly.
void put_map(Image &sheet, const Atlas &atlas, const char *element, const PixelMap &rows,
             const Legend &legend) {
    const Box b = atlas_box(atlas, SHEET, element);
    bool fits = static_cast<int>(rows.size()) == b.h;
    for (const std::string &row : rows)
        fits = fits && static_cast<int>(row.size()) == b.w;
    if (!fits) {
        std::fprintf(stderr, "pixel map of %s does not fill its %d x %d box\n", element, b.w, b.h);
        std::exit(1);
    }
    blit_map(sheet, b.x, b.y, rows, legend);
}

// The ball: a bright pearl lit from the top left, its corners keyed out.
const PixelMap BALL = {
    "..ooo..", //
    ".owwho.", //
    "owwhhfo", //
    "owhhffo", //
    "ohhffso", //
    ".offso.", //
    "..ooo..", //
};
const Legend BALL_LEGEND = {
    {'o', pal::INK}, {'w', pal::WHITE}, {'h', pal::CYAN2}, {'f', pal::STEEL3}, {'s', pal::STEEL2}};

// One life: a small green pill standing on the top band.
const PixelMap LIFE_BAR = {
    "ooo", //
    "ghf", //
    "ghf", //
    "hfs", //
    "hfs", //
    "hfs", //
    "hfs", //
    "fss", //
    "fss", //
    "ooo", //
};
const Legend LIFE_LEGEND = {
    {'o', pal::INK}, {'g', pal::WHITE}, {'h', pal::GREEN2}, {'f', pal::GREEN1}, {'s', pal::GREEN0}};

// A round console button seen from above. The plain one is steel; the lit
// one glows gold, the button to press.
const PixelMap BUTTON = {
    "....oooooo....", //
    "..oohhhhhhoo..", //
    ".ohhwwhhhhhfo.", //
    ".ohwwhhhhhffo.", //
    "ohhwhhhhhfffso", //
    "ohhhhhhhffffso", //
    "ohhhhhhffffsso", //
    "ohhhhhffffssso", //
    "ohhhhffffsssso", //
    "ohhfffffssssdo", //
    ".offffsssssdo.", //
    ".osssssssssdo.", //
    "..oossssddoo..", //
    "....oooooo....", //
};
// The letter of the button to press, inked onto the lit button.
const PixelMap BUTTON_LETTER = {
    "kkk.", //
    "k..k", //
    "k..k", //
    "kkk.", //
    "k..k", //
    "k..k", //
    "kkk.", //
};
const Legend BUTTON_PLAIN = {{'o', pal::INK},    {'w', pal::WHITE},  {'h', pal::STEEL3},
                             {'f', pal::STEEL2}, {'s', pal::STEEL1}, {'d', pal::STEEL0}};
const Legend BUTTON_LIT = {{'o', pal::INK},   {'w', pal::WHITE},   {'h', pal::GOLD3},
                           {'f', pal::GOLD2}, {'s', pal::ORANGE1}, {'d', pal::GOLD0}};

// A framed panel with cut corners: dark outline, a two-pixel frame lit from
// the top left, a dark inner line and a face dithered down the ramp.
struct Frame {
    Rgb light, mid, dark;
    std::vector<Rgb> face;
};

void draw_framed_panel(Image &img, Box b, const Frame &f) {
    const int corner = 3; // px cut off each corner
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const int ex = std::min(x, b.w - 1 - x), ey = std::min(y, b.h - 1 - y);
            if (ex + ey < corner)
                continue; // stays key-coloured
            const int depth = std::min(ex, ey);
            Rgb c;
            if (ex + ey == corner || depth == 0 || depth == 3) {
                c = pal::INK;
            } else if (depth <= 2) {
                // Top and left lit, bottom and right in shade.
                const bool horizontal_edge = ey <= ex;
                const bool near_side = horizontal_edge ? y < b.h / 2 : x < b.w / 2;
                c = near_side ? f.light : f.dark;
                if (depth == 2)
                    c = near_side ? f.mid : f.dark;
            } else {
                c = dither_pick(f.face, static_cast<float>(y) / b.h, b.x + x, b.y + y);
            }
            set_px(img, b.x + x, b.y + y, c);
        }
}

// ---- The small lettering ----------------------------------------------------
// Captions under 10 px are drawn in a hand-made pixel font: at that size the
// outline font's smoothing leaves broken strokes. Capitals and digits are
// 5 x 7; lower case stands 5 high on the same base line and q drops 2 below
// it. Letters sit 1 px apart, so the outline between them stays dark.
struct Glyph {
    char ch;
    PixelMap rows; // '#' ink, 7 or 9 rows (the last two below the base line)
};

const std::vector<Glyph> &small_font() {
    static const std::vector<Glyph> font = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
        {'i', {"#", ".", "#", "#", "#", "#", "#"}},
        {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
        {'q', {".....", ".....", ".####", "#...#", "#...#", "#..##", ".##.#", "....#", "....#"}},
        {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
        {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
        {'t', {".#..", ".#..", "###.", ".#..", ".#..", ".#.#", "..#."}},
        {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    };
    return font;
}

const Glyph &small_glyph(char ch) {
    for (const Glyph &g : small_font())
        if (g.ch == ch)
            return g;
    std::fprintf(stderr, "small font: no glyph for '%c'\n", ch);
    std::exit(1);
}

constexpr int SMALL_SPACE = 3, SMALL_CAP = 7;

// Draws the text centred in the box, with a 1-px ink outline all round: the
// top three rows of each letter in `top`, the rest in `body`.
void draw_small_text(Image &img, Box box, const std::string &text, Rgb top, Rgb body) {
    int w = 0, h = SMALL_CAP;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            w += 1;
        if (text[i] == ' ') {
            w += SMALL_SPACE - 1;
            continue;
        }
        const Glyph &g = small_glyph(text[i]);
        w += static_cast<int>(g.rows[0].size());
        h = std::max(h, static_cast<int>(g.rows.size()));
    }
    Image t = make_image(w + 2, h + 2);
    int x = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
            x += 1;
        if (text[i] == ' ') {
            x += SMALL_SPACE - 1;
            continue;
        }
        const Glyph &g = small_glyph(text[i]);
        for (size_t r = 0; r < g.rows.size(); ++r)
            for (size_t c = 0; c < g.rows[r].size(); ++c)
                if (g.rows[r][c] == '#') {
                    const int px = x + static_cast<int>(c), py = 1 + static_cast<int>(r);
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (get_px(t, px + dx, py + dy) == KEY)
                                set_px(t, px + dx, py + dy, pal::INK);
                }
        for (size_t r = 0; r < g.rows.size(); ++r)
            for (size_t c = 0; c < g.rows[r].size(); ++c)
                if (g.rows[r][c] == '#')
                    set_px(t, x + static_cast<int>(c), 1 + static_cast<int>(r), r < 3 ? top : body);
        x += static_cast<int>(g.rows[0].size());
    }
    // The capitals' box is centred; a descender hangs below it.
    const int cap_h = SMALL_CAP + 2;
    if (t.w > box.w || cap_h > box.h) {
        std::fprintf(stderr, "small text \"%s\" does not fit its %d x %d box\n", text.c_str(),
                     box.w, box.h);
        std::exit(1);
    }
    blit(img, t, box.x + (box.w - t.w) / 2, box.y + (box.h - cap_h) / 2);
}

TextStyle display(int size, std::vector<Rgb> fill) {
    TextStyle style;
    style.size = size;
    style.fill = std::move(fill);
    style.shadow = true;
    return style;
}

void draw_launch_prompt(Image &sheet, const Atlas &atlas) {
    const Box caption = atlas_box(atlas, SHEET, "launch prompt caption");
    draw_small_text(sheet, caption, "PRESS", pal::GOLD3, pal::GOLD2);
    put_map(sheet, atlas, "launch prompt button", BUTTON, BUTTON_PLAIN);
    put_map(sheet, atlas, "launch prompt button, lit", BUTTON, BUTTON_LIT);
    const Box lit = atlas_box(atlas, SHEET, "launch prompt button, lit");
    blit_map(sheet, lit.x + 5, lit.y + 3, BUTTON_LETTER, {{'k', pal::INK}});
}

// The player's pause: "PAUSE" in large letters and the two ways on. The
// game draws it at x 76, so its last 5 columns would lie over the divider
// strip at x 239 to 243: they stay key-coloured and the divider shows.
constexpr int PAUSE_OVER_DIVIDER = 5; // px

void draw_pause_picture(Image &sheet, const Atlas &atlas) {
    Box b = atlas_box(atlas, SHEET, "pause picture");
    b.w -= PAUSE_OVER_DIVIDER;
    draw_framed_panel(
        sheet, b, {pal::STEEL3, pal::STEEL2, pal::STEEL0, {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3}});
    draw_text_centred(sheet, Box{b.x + 8, b.y + 6, b.w - 16, 38}, "PAUSE",
                      display(34, {pal::WHITE, pal::STEEL3, pal::CYAN2, pal::CYAN1}));
    // The face runs down to row 66; the descender of q reaches it.
    draw_small_text(sheet, Box{b.x + 8, b.y + 43, b.w - 16, 9}, "START  resume", pal::GOLD3,
                    pal::GOLD2);
    draw_small_text(sheet, Box{b.x + 8, b.y + 54, b.w - 16, 9}, "SELECT  quit", pal::WHITE,
                    pal::STEEL3);
}

// The stage-clear banner: gold on a warm plaque, with the bonus beneath.
void draw_clear_banner(Image &sheet, const Atlas &atlas) {
    const Box b = atlas_box(atlas, SHEET, "stage-clear banner");
    draw_framed_panel(sheet, b,
                      {pal::GOLD3, pal::GOLD2, pal::GOLD0, {pal::RED0, pal::PINK0, pal::RED0}});
    draw_text_centred(
        sheet, Box{b.x + 6, b.y + 5, b.w - 12, 24}, "STAGE CLEAR",
        display(22, {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::ORANGE2, pal::ORANGE1}));
    // The panel shows ten times the score, so the 25000 bonus reads 250000.
    draw_small_text(sheet, Box{b.x + 6, b.y + 31, b.w - 12, 10}, "BONUS 250000", pal::WHITE,
                    pal::GOLD3);
}

} // namespace

void draw_play_art(Image &sheet, const Atlas &atlas) {
    put_map(sheet, atlas, "ball", BALL, BALL_LEGEND);
    put_map(sheet, atlas, "lives bar", LIFE_BAR, LIFE_LEGEND);
    draw_launch_prompt(sheet, atlas);
    draw_pause_picture(sheet, atlas);
    draw_clear_banner(sheet, atlas);
}
