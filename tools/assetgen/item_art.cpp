// The side panel's item pictures: a banner for each item with its capsule and
// name, the small labels above the banner and the countdown, the countdown's
// big digits and point; and the barrier tile that walls off the field.
#include "item_art.h"

#include "item_sprites.h"
#include "lettering.h"
#include "palette.h"
#include "stage_art.h"

#include <string>

namespace {

const char *const SHEET = "Char_00.pce";

// The banner's caption for each item, in the game's item order.
const char *const ITEM_NAMES[8] = {"RESET", "SHRINK",  "SPEED UP",   "REVERSE",
                                   "STEER", "BARRIER", "EXTRA LIFE", "LASER"};

Rgb legend_colour(const Legend &legend, char c) {
    for (const auto &entry : legend)
        if (entry.first == c)
            return entry.second;
    return pal::WHITE;
}

// A banner: a dark plaque framed in the item's own colours, the capsule as
// it falls at the top and the item's name under it.
void draw_item_banner(Image &sheet, Box b, int item) {
    const ItemSprite &sprite = item_sprites().at(static_cast<size_t>(item));
    const Rgb light = legend_colour(sprite.legend, 'h');
    const Rgb face = legend_colour(sprite.legend, 'f');
    const Rgb shade = legend_colour(sprite.legend, 's');
    PlaqueStyle plaque;
    plaque.radius = 4;
    plaque.frame = 2;
    plaque.light = light;
    plaque.mid = face;
    plaque.dark = shade;
    plaque.face = {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2};
    draw_plaque(sheet, b, plaque);
    // Two gold sparks beside the capsule.
    const int cx = b.x + (b.w - ITEM_W) / 2, cy = b.y + 4;
    for (int side : {-1, 1}) {
        const int sx = side < 0 ? cx - 6 : cx + ITEM_W + 5;
        set_px(sheet, sx, cy + 3, pal::GOLD3);
        set_px(sheet, sx - 1, cy + 3, pal::GOLD1);
        set_px(sheet, sx + 1, cy + 3, pal::GOLD1);
        set_px(sheet, sx, cy + 2, pal::GOLD1);
        set_px(sheet, sx, cy + 4, pal::GOLD1);
    }
    draw_item_sprite(sheet, item, cx, cy);
    TextStyle name;
    name.size = 9;
    name.fill = {pal::WHITE, pal::WHITE, light, light};
    name.solid = true;
    draw_text_centred(sheet, Box{b.x + 3, b.y + 13, b.w - 6, b.h - 16}, ITEM_NAMES[item], name);
}

// A hand-made 5-px-high capital font for the two tiny labels; '#' is ink.
struct Glyph {
    char c;
    PixelMap rows;
};

const Glyph TINY_FONT[] = {
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {' ', {"..", "..", "..", "..", ".."}},
};

const Glyph &tiny_glyph(char c) {
    for (const Glyph &g : TINY_FONT)
        if (g.c == c)
            return g;
    return TINY_FONT[sizeof TINY_FONT / sizeof TINY_FONT[0] - 1];
}

int tiny_width(const std::string &text) {
    int w = -1;
    for (char c : text)
        w += static_cast<int>(tiny_glyph(c).rows[0].size()) + 1;
    return w;
}

// A label on the side panel's tab, with the text in gold, white on top.
void draw_tiny_label(Image &sheet, Box b, const std::string &text) {
    draw_label_tab(sheet, b);
    const Rgb rows[5] = {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::GOLD1};
    int x = b.x + (b.w - tiny_width(text)) / 2;
    for (char c : text) {
        const PixelMap &g = tiny_glyph(c).rows;
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < static_cast<int>(g[y].size()); ++i)
                if (g[y][i] == '#')
                    set_px(sheet, x + i, b.y + 1 + y, rows[y]);
        x += static_cast<int>(g[0].size()) + 1;
    }
}

// The countdown digits: bold white-to-orange numerals, the same size for
// every digit, each on a dark tile with a light frame that fills its
// rectangle, so the three digits stand on dark boxes over the red panel.
void draw_countdown_digits(Image &sheet, const Atlas &atlas) {
    PlaqueStyle tile;
    tile.radius = 3;
    tile.frame = 1;
    tile.light = pal::STEEL3;
    tile.mid = pal::STEEL2;
    tile.dark = pal::STEEL1;
    tile.face = {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2};
    constexpr int TILE_INSET = 3; // px from the tile's edge to the numeral
    TextStyle style;
    style.fill = {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1};
    style.shadow = true;
    style.shadow_colour = pal::GOLD0;
    Box boxes[10];
    for (int d = 0; d <= 9; ++d)
        boxes[d] = atlas_box(atlas, SHEET, "countdown digit " + std::to_string(d));
    for (style.size = 30;; --style.size) {
        bool fits = true;
        for (int d = 0; d <= 9 && fits; ++d) {
            const Image digit = render_text(std::to_string(d), style);
            fits = digit.w <= boxes[d].w - 2 * TILE_INSET + 2 &&
                   digit.h <= boxes[d].h - 2 * TILE_INSET + 2;
        }
        if (fits || style.size <= 8)
            break;
    }
    for (int d = 0; d <= 9; ++d) {
        const Image digit = render_text(std::to_string(d), style);
        const Box &b = boxes[d];
        draw_plaque(sheet, b, tile);
        blit(sheet, digit, b.x + (b.w - digit.w) / 2, b.y + b.h - TILE_INSET + 1 - digit.h);
    }
}

// The point between the countdown's tens and units, at their baseline.
const PixelMap COUNTDOWN_POINT = {
    ".oo.", //
    "oGgo", //
    "ogho", //
    ".oo.", //
};

// One length of the barrier: a cyan force rail between steel clamps. The
// tiles stand edge to edge, so each carries a clamp at both ends.
//   o outline, 3 2 1 0 steel from light to dark, W white core, C c z cyan
const PixelMap BARRIER_TILE = {
    "oooooooooooooooooooo", //
    "o3Wo.CCCCCCCCCC.o31o", //
    "o22oCWWCCWWCCWWCo21o", //
    "o21occccccccccccco1o", //
    "o21oczzczzczzczzco1o", //
    "o11o.cccccccccc.o10o", //
    "oooooooooooooooooooo", //
};

const Legend METAL_AND_GLOW = {
    {'o', pal::INK},    {'0', pal::STEEL0}, {'1', pal::STEEL1}, {'2', pal::STEEL2},
    {'3', pal::STEEL3}, {'W', pal::WHITE},  {'C', pal::CYAN2},  {'c', pal::CYAN1},
    {'z', pal::CYAN0},  {'G', pal::GOLD3},  {'g', pal::GOLD2},  {'h', pal::GOLD1},
};

} // namespace

void draw_item_art(Image &sheet, const Atlas &atlas) {
    const std::vector<ItemSprite> &items = item_sprites();
    for (size_t i = 0; i < items.size(); ++i)
        draw_item_banner(sheet, atlas_box(atlas, SHEET, "item banner, " + items[i].name),
                         static_cast<int>(i));
    draw_tiny_label(sheet, atlas_box(atlas, SHEET, "item banner label"), "NEW ITEM");
    draw_tiny_label(sheet, atlas_box(atlas, SHEET, "countdown label"), "TIME LEFT");
    draw_countdown_digits(sheet, atlas);
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "countdown point"), COUNTDOWN_POINT,
                   METAL_AND_GLOW, "countdown point");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "barrier tile"), BARRIER_TILE, METAL_AND_GLOW,
                   "barrier tile");
}
