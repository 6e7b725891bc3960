// The side panel's pictures on the play sheet: the framed box, the three
// box labels, the gold divider, the steel top band with the game's logo,
// the decoration at the foot of the panel, and the score digits. All of it
// sits on the panel's pure red.
#include "assets.h"
#include "lettering.h"
#include "palette.h"
#include "stage_art.h"

#include <string>

namespace {

const char *const SHEET = "Char_00.pce";

// Score digits: 6 x 8 glyphs with two-pixel strokes, outlined into 8 x 10.
// They also count the blocks left, so they must read at a glance.
const PixelMap DIGIT_GLYPHS[10] = {
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######"},
    {".####.", "##..##", "....##", "..###.", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "##..##", ".####."},
    {".####.", "##....", "##....", "#####.", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "..##..", "..##..", "..##..", "..##.."},
    {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", ".####."},
};

// Glyph rows top to bottom: white at the top warming to gold.
const Rgb DIGIT_ROWS[8] = {pal::WHITE, pal::WHITE, pal::GOLD3, pal::GOLD3,
                           pal::GOLD2, pal::GOLD2, pal::GOLD2, pal::GOLD1};

void draw_digit(Image &sheet, Box b, int digit) {
    const PixelMap &glyph = DIGIT_GLYPHS[digit];
    auto solid = [&glyph](int x, int y) {
        return x >= 0 && y >= 0 && x < 6 && y < 8 && glyph[y][x] == '#';
    };
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const int gx = x - 1, gy = y - 1;
            if (solid(gx, gy)) {
                set_px(sheet, b.x + x, b.y + y, DIGIT_ROWS[gy]);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || solid(gx + dx, gy + dy);
            if (edge)
                set_px(sheet, b.x + x, b.y + y, pal::INK);
        }
}

// Gold lettering; the small sizes unsmoothed, so they stay crisp.
TextStyle gold_text(int size, bool solid) {
    TextStyle style;
    style.size = size;
    style.fill = {pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2};
    style.solid = solid;
    return style;
}

// A panel box: dark glass in a thin steel frame.
void draw_box(Image &sheet, Box b) {
    PlaqueStyle style;
    style.radius = 3;
    style.frame = 1;
    style.light = pal::STEEL3;
    style.mid = pal::STEEL2;
    style.dark = pal::STEEL0;
    style.face = {pal::NIGHT0, pal::NIGHT1, pal::NIGHT1};
    draw_plaque(sheet, b, style);
}

// A box label: a small tab in the box's top-left corner, its top and left
// edges in the frame's light so the frame seems to run on behind it.
void draw_label(Image &sheet, Box b, const std::string &text) {
    draw_label_tab(sheet, b);
    draw_text_centred(sheet, Box{b.x + 1, b.y + 1, b.w - 2, b.h - 2}, text, gold_text(9, true));
}

// The divider: a gold pillar with a notch every 12 rows; the middle piece is
// broader and carries a cyan gem.
void draw_divider(Image &sheet, Box segment, Box middle) {
    const Rgb pillar[5] = {pal::INK, pal::GOLD3, pal::GOLD2, pal::GOLD1, pal::INK};
    for (int y = 0; y < segment.h; ++y)
        for (int x = 0; x < segment.w; ++x) {
            Rgb c = pillar[x];
            if (y % 12 == 11 && x > 0 && x < 4)
                c = pal::GOLD0;
            set_px(sheet, segment.x + x, segment.y + y, c);
        }
    const Rgb broad[8] = {pal::INK,   pal::GOLD3, pal::GOLD2, pal::GOLD2,
                          pal::GOLD1, pal::GOLD1, pal::GOLD0, pal::INK};
    for (int y = 0; y < middle.h; ++y)
        for (int x = 0; x < middle.w; ++x)
            set_px(sheet, middle.x + x, middle.y + y, broad[x]);
    for (int y : {0, middle.h - 1})
        hline(sheet, middle.x, middle.x + middle.w - 1, middle.y + y, pal::INK);
    // The gem, lit from the top left.
    const Box gem{middle.x + 1, middle.y + 18, 6, 12};
    fill_rect(sheet, gem, pal::INK);
    fill_rect(sheet, Box{gem.x + 1, gem.y + 1, 4, 10}, pal::CYAN1);
    vline(sheet, gem.x + 1, gem.y + 1, gem.y + 9, pal::CYAN2);
    set_px(sheet, gem.x + 1, gem.y + 1, pal::WHITE);
    vline(sheet, gem.x + 4, gem.y + 2, gem.y + 10, pal::CYAN0);
    hline(sheet, gem.x + 2, gem.x + 4, gem.y + 10, pal::CYAN0);
}

// The top band: a bevelled steel bar with rivets and a dark window on the
// right where the lives stand, marked "LIVES". The logo goes over its right
// end.
void draw_top_band(Image &sheet, Box b) {
    const Rgb rows[5] = {pal::INK, pal::STEEL3, pal::STEEL2, pal::STEEL1, pal::INK};
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            Rgb c = y == 0 || y == b.h - 1 ? rows[0]
                    : y == 1               ? rows[1]
                    : y == b.h - 2         ? rows[3]
                                           : dither_pick({pal::STEEL2, pal::STEEL1},
                                                         static_cast<float>(y) / b.h, x, y);
            if (x == 0 || x == b.w - 1)
                c = pal::INK;
            set_px(sheet, b.x + x, b.y + y, c);
        }
    // A gold trim line along the bar.
    hline(sheet, b.x + 2, b.x + b.w - 3, b.y + 3, pal::GOLD1);
    hline(sheet, b.x + 2, b.x + b.w - 3, b.y + b.h - 4, pal::GOLD0);
    // Rivets every 24 px on the left part.
    for (int x = 8; x < 150; x += 24) {
        set_px(sheet, b.x + x, b.y + 11, pal::WHITE);
        set_px(sheet, b.x + x + 1, b.y + 11, pal::STEEL2);
        set_px(sheet, b.x + x, b.y + 12, pal::STEEL2);
        set_px(sheet, b.x + x + 1, b.y + 12, pal::STEEL0);
    }
    // The lives window: the bars stand at screen x 212 to 234, y 13 to 22,
    // which is band x 211 to 233, y 10 to 19.
    const Box window{b.x + 160, b.y + 6, 78, 16};
    fill_rect(sheet, window, pal::INK);
    fill_rect(sheet, Box{window.x + 1, window.y + 1, window.w - 2, window.h - 2}, pal::NIGHT1);
    hline(sheet, window.x + 1, window.x + window.w - 2, window.y + window.h - 1, pal::STEEL3);
    draw_text_centred(sheet, Box{window.x + 2, window.y + 2, 44, window.h - 4}, "LIVES",
                      gold_text(9, true));
    // The rest of the bar to the right of the window carries the logo.
}

// The logo: the game's name in gold. The end of a game shows it on black,
// so its outline is a dark bronze that reads there as well as on the steel.
void draw_top_logo(Image &sheet, Box b) {
    TextStyle style = gold_text(14, false);
    style.outline = pal::GOLD0;
    draw_text_centred(sheet, b, "Tessaroll", style);
}

// The decoration at the foot of the panel: a small gold-framed window on a
// night sky with a moon and a wall of bricks. Its left 14 columns stay clear:
// they lie over the playing field's edge.
void draw_decoration(Image &sheet, Box b) {
    const Box frame{b.x + 14, b.y + 1, b.w - 14, b.h - 1};
    PlaqueStyle style;
    style.radius = 6;
    style.frame = 2;
    style.light = pal::GOLD3;
    style.mid = pal::GOLD2;
    style.dark = pal::GOLD0;
    style.face = {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3};
    draw_plaque(sheet, frame, style);
    // Stars.
    Rng rng{0x5eedu};
    for (int i = 0; i < 14; ++i) {
        const int x = frame.x + rng_range(rng, 6, frame.w - 7);
        const int y = frame.y + rng_range(rng, 6, 20);
        set_px(sheet, x, y, i % 4 == 0 ? pal::WHITE : pal::STEEL2);
    }
    // A crescent moon.
    fill_circle(sheet, frame.x + 62.0f, frame.y + 13.0f, 6.0f, pal::GOLD3);
    fill_circle(sheet, frame.x + 65.0f, frame.y + 11.5f, 5.5f, pal::NIGHT1);
    // A little wall of bricks at the bottom.
    const Rgb colours[3][3] = {{pal::PINK2, pal::PINK1, pal::PINK0},
                               {pal::GOLD3, pal::GOLD2, pal::GOLD0},
                               {pal::GREEN2, pal::GREEN1, pal::GREEN0}};
    for (int r = 0; r < 3; ++r)
        for (int x = frame.x + 5 + (r % 2) * 5; x + 10 <= frame.x + frame.w - 5; x += 10)
            bevel_box(sheet, Box{x, frame.y + 24 + 5 * r, 10, 5}, pal::INK, colours[r][0],
                      colours[r][1], colours[r][2]);
}

} // namespace

void draw_label_tab(Image &sheet, Box b) {
    fill_rect(sheet, b, pal::NIGHT2);
    hline(sheet, b.x, b.x + b.w - 1, b.y, pal::STEEL3);
    vline(sheet, b.x, b.y, b.y + b.h - 1, pal::STEEL3);
    hline(sheet, b.x + 1, b.x + b.w - 1, b.y + b.h - 1, pal::INK);
    vline(sheet, b.x + b.w - 1, b.y + 1, b.y + b.h - 1, pal::INK);
}

void draw_side_panel_art(Image &sheet, const Atlas &atlas) {
    draw_box(sheet, atlas_box(atlas, SHEET, "side panel box"));
    draw_label(sheet, atlas_box(atlas, SHEET, "side panel label, box 1"), "SCORE");
    draw_label(sheet, atlas_box(atlas, SHEET, "side panel label, box 2"), "BLOCKS");
    draw_label(sheet, atlas_box(atlas, SHEET, "side panel label, box 3"), "STAGE");
    draw_divider(sheet, atlas_box(atlas, SHEET, "divider segment"),
                 atlas_box(atlas, SHEET, "divider middle piece"));
    draw_top_band(sheet, atlas_box(atlas, SHEET, "top band"));
    draw_top_logo(sheet, atlas_box(atlas, SHEET, "top logo"));
    draw_decoration(sheet, atlas_box(atlas, SHEET, "side panel decoration"));
    for (int d = 0; d <= 9; ++d)
        draw_digit(sheet, atlas_box(atlas, SHEET, "score digit " + std::to_string(d)), d);
}
