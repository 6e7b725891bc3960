// The stage intro's pictures on the play sheet: the steel shutter tiles with
// their edge rails, the emblem shown on the closed shutter (cut into nine
// strips), the "STAGE" caption, the stage numbers 1 to 9 (also the side
// panel's stage number) and the two banners before play.
#include "assets.h"
#include "lettering.h"
#include "palette.h"
#include "stage_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char *const SHEET = "Char_00.pce";

constexpr int TILE_W = 60, TILE_H = 10;
constexpr int RAIL_W = 6; // the edge rails double as the intro's border pieces
constexpr int EMBLEM_W = 120, EMBLEM_H = 90, EMBLEM_STRIPS = 9, STRIP_H = 10;

// One slat of the shutter, top to bottom: the dark gap above it, a lit lip,
// the face, its shaded underside and the gap's other edge. When the shutter
// is partly closed only the lowest rows show, so those stay dark and plain.
const Rgb SLAT_ROWS[TILE_H] = {pal::INK,    pal::STEEL3, pal::STEEL2, pal::STEEL2,   pal::STEEL2,
                               pal::STEEL1, pal::STEEL1, pal::STEEL0, pal::INK_SOFT, pal::INK};

// The vertical rail at a shutter edge, outside column first: a rounded bar
// with a bolt in every tile.
const Rgb RAIL_COLUMNS[RAIL_W] = {pal::INK,    pal::STEEL2, pal::STEEL3,
                                  pal::STEEL2, pal::STEEL1, pal::INK};

enum class TileKind { LEFT, MIDDLE, RIGHT };

void draw_shutter_tile(Image &img, Box b, TileKind kind) {
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            Rgb c = SLAT_ROWS[y];
            // A faint brushed texture on the face.
            if (y >= 2 && y <= 5 && ((x * 7 + y * 3) % 11 == 0))
                c = pal::STEEL3;
            // Seams where two tiles meet: lit on the left, dark on the right.
            if (x == 0 && y > 0 && y < TILE_H - 1)
                c = pal::STEEL3;
            if (x == TILE_W - 1 && y > 0 && y < TILE_H - 1)
                c = pal::STEEL0;
            set_px(img, b.x + x, b.y + y, c);
        }
    if (kind == TileKind::MIDDLE)
        return;
    const int rail_x = kind == TileKind::LEFT ? 0 : TILE_W - RAIL_W;
    for (int y = 0; y < TILE_H; ++y)
        for (int i = 0; i < RAIL_W; ++i) {
            // The right rail is the left one mirrored, still lit from the left.
            const int column = kind == TileKind::LEFT ? i : RAIL_W - 1 - i;
            Rgb c = RAIL_COLUMNS[column];
            if (kind == TileKind::RIGHT && (column == 2 || column == 4))
                c = RAIL_COLUMNS[column == 2 ? 4 : 2];
            set_px(img, b.x + rail_x + i, b.y + y, c);
        }
    // A gold bolt on the rail.
    set_px(img, b.x + rail_x + 2, b.y + 4, pal::GOLD3);
    set_px(img, b.x + rail_x + 3, b.y + 4, pal::GOLD2);
    set_px(img, b.x + rail_x + 2, b.y + 5, pal::GOLD2);
    set_px(img, b.x + rail_x + 3, b.y + 5, pal::GOLD0);
}

// A shaded sphere lit from the top left (the ball, drawn large).
void draw_sphere(Image &img, float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r)
                continue;
            float light = -(dx + dy) / (r * 1.41f);
            Rgb c = light > 0.5f ? pal::WHITE : light > -0.1f ? pal::STEEL3 : pal::STEEL2;
            if (light < -0.55f)
                c = pal::STEEL1;
            if (d > r - 1.0f)
                c = pal::INK;
            set_px(img, x, y, c);
        }
}

// The game's emblem, 120 x 90: a gold-framed night plaque with a wall of
// coloured bricks, the name, and a ball over the paddle. The end of a game
// shows it again, so it says nothing about a stage.
Image make_emblem() {
    Image e = make_image(EMBLEM_W, EMBLEM_H);
    PlaqueStyle plaque;
    plaque.radius = 10;
    plaque.frame = 3;
    plaque.light = pal::GOLD3;
    plaque.mid = pal::GOLD2;
    plaque.dark = pal::GOLD0;
    plaque.face = {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4};
    draw_plaque(e, Box{0, 0, EMBLEM_W, EMBLEM_H}, plaque);

    // Two rows of bricks, the lower one offset by half a brick.
    const Rgb brick_rows[2][3] = {{pal::PINK2, pal::PINK1, pal::PINK0},
                                  {pal::CYAN2, pal::CYAN1, pal::CYAN0}};
    for (int r = 0; r < 2; ++r) {
        const int y = 10 + 6 * r;
        for (int x = 12 + (r ? 6 : 0); x + 12 <= EMBLEM_W - 12; x += 12)
            bevel_box(e, Box{x, y, 12, 6}, pal::INK, brick_rows[r][0], brick_rows[r][1],
                      brick_rows[r][2]);
    }

    TextStyle name;
    name.size = 22;
    name.fill = {pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1};
    name.shadow = true;
    name.shadow_colour = pal::GOLD0;
    draw_text_centred(e, Box{8, 27, EMBLEM_W - 16, 26}, "Tessaroll", name);

    // A gold rule, then the ball above a paddle.
    hline(e, 20, EMBLEM_W - 21, 56, pal::INK);
    hline(e, 21, EMBLEM_W - 22, 57, pal::GOLD1);
    hline(e, 36, EMBLEM_W - 37, 57, pal::GOLD2);
    hline(e, 20, EMBLEM_W - 21, 58, pal::INK);
    draw_sphere(e, 66.0f, 67.5f, 4.5f);
    const Rgb trail[3] = {pal::NIGHT4, pal::STEEL1, pal::STEEL2};
    for (int i = 0; i < 3; ++i)
        fill_circle(e, 50.0f + i * 4.0f, 62.5f + i * 1.5f, 1.0f + i * 0.5f, trail[i]);
    const Box paddle{44, 76, 32, 6};
    fill_rect(e, Box{paddle.x + 1, paddle.y, paddle.w - 2, paddle.h}, pal::INK);
    fill_rect(e, Box{paddle.x, paddle.y + 1, paddle.w, paddle.h - 2}, pal::INK);
    fill_rect(e, Box{paddle.x + 1, paddle.y + 1, paddle.w - 2, paddle.h - 2}, pal::CYAN1);
    hline(e, paddle.x + 2, paddle.x + paddle.w - 3, paddle.y + 1, pal::CYAN2);
    hline(e, paddle.x + 1, paddle.x + paddle.w - 2, paddle.y + paddle.h - 2, pal::CYAN0);
    for (int end = 0; end < 2; ++end) {
        const int x = end ? paddle.x + paddle.w - 6 : paddle.x + 1;
        fill_rect(e, Box{x, paddle.y + 1, 5, paddle.h - 2}, pal::STEEL2);
        hline(e, x + (end ? 0 : 1), x + 4, paddle.y + 1, pal::WHITE);
        hline(e, x, x + 4, paddle.y + paddle.h - 2, pal::STEEL1);
    }
    return e;
}

// Display lettering of the intro: bold gold with a dark outline and shadow.
TextStyle caption_style(int size) {
    TextStyle s;
    s.size = size;
    s.fill = {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1};
    s.shadow = true;
    s.shadow_colour = pal::GOLD0;
    return s;
}

// Where each stage number may stand in its rectangle. The side panel draws
// number 1 at x 290, y 149 and the others at x 279 to 281, y 150, into the
// third box, whose dark face right of the "STAGE" label (which ends at x 289)
// spans x 291 to 316 and y 162 to 184. These are those spans in each
// rectangle's own columns and rows.
struct NumberRoom {
    int left, right; // first and last column
    int bottom;      // last row: the number stands on it
};
const NumberRoom NUMBER_ROOM[9] = {
    {1, 25, 35},  {12, 37, 34}, {11, 36, 34}, {11, 36, 34}, {11, 36, 34},
    {11, 36, 34}, {10, 35, 34}, {10, 35, 34}, {10, 35, 34},
};
constexpr int NUMBER_HEIGHT = 23; // rows 162 to 184 on screen

// The caption word's last row: level with numbers 3 and 6 to 9 in the
// intro, which draws numbers 1, 2, 4 and 5 one row lower than the others.
constexpr int WORD_BOTTOM = 34;

// The caption word and the nine numbers share one lettering size, so the
// numbers read as the word's own; the size is the largest at which every
// number fits its room in the side panel's box.
void draw_caption_and_numbers(Image &sheet, const Atlas &atlas) {
    Box number_boxes[9];
    for (int n = 1; n <= 9; ++n)
        number_boxes[n - 1] = atlas_box(atlas, SHEET, "stage number " + std::to_string(n));
    const Box word_box = atlas_box(atlas, SHEET, "stage caption word");

    int size = 52;
    for (;; --size) {
        bool fits = render_text("STAGE", caption_style(size)).w <= word_box.w;
        for (int n = 1; n <= 9 && fits; ++n) {
            const NumberRoom &room = NUMBER_ROOM[n - 1];
            const Image digit = render_text(std::to_string(n), caption_style(size));
            fits = digit.w <= room.right - room.left + 1 && digit.h <= NUMBER_HEIGHT;
        }
        if (fits || size <= 8)
            break;
    }
    // The word stands at the right edge of its box and each number at the
    // left of its room, so the two keep as close as the side panel lets
    // them in the intro.
    const Image word = render_text("STAGE", caption_style(size));
    blit(sheet, word, word_box.x + word_box.w - word.w, word_box.y + WORD_BOTTOM + 1 - word.h);
    for (int n = 1; n <= 9; ++n) {
        const NumberRoom &room = NUMBER_ROOM[n - 1];
        const Box b = number_boxes[n - 1];
        const Image digit = render_text(std::to_string(n), caption_style(size));
        blit(sheet, digit, b.x + room.left, b.y + room.bottom + 1 - digit.h);
    }
}

// A banner before play: a framed night plaque with one line of lettering.
void draw_banner(Image &sheet, Box b, const std::string &text, const TextStyle &style,
                 const PlaqueStyle &plaque) {
    draw_plaque(sheet, b, plaque);
    draw_text_centred(sheet, Box{b.x + 6, b.y + 5, b.w - 12, b.h - 10}, text, style);
}

} // namespace

void draw_plaque(Image &img, Box b, const PlaqueStyle &style) {
    const float r = static_cast<float>(style.radius);
    const float cx = b.x + b.w / 2.0f, cy = b.y + b.h / 2.0f;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            // Depth of the pixel inside the rounded outline.
            const float px = x + 0.5f, py = y + 0.5f;
            const float dx = std::max({b.x + r - px, 0.0f, px - (b.x + b.w - r)});
            const float dy = std::max({b.y + r - py, 0.0f, py - (b.y + b.h - r)});
            float depth;
            if (dx > 0 && dy > 0)
                depth = r - std::sqrt(dx * dx + dy * dy);
            else
                depth = std::min({px - b.x, b.x + b.w - px, py - b.y, b.y + b.h - py});
            if (depth <= 0)
                continue;
            Rgb c;
            if (depth < 1.0f) {
                c = pal::INK;
            } else if (depth < 1.0f + style.frame) {
                // Lit on the top and left sides, dark on the bottom and right.
                const float side = (px - cx) / b.w + (py - cy) / b.h;
                c = side < -0.15f ? style.light : side > 0.15f ? style.dark : style.mid;
            } else if (depth < 2.0f + style.frame) {
                c = pal::INK;
            } else {
                c = dither_pick(style.face, static_cast<float>(y - b.y) / b.h, x, y);
            }
            set_px(img, x, y, c);
        }
}

void draw_intro_art(Image &sheet, const Atlas &atlas) {
    draw_shutter_tile(sheet, atlas_box(atlas, SHEET, "shutter tile, left"), TileKind::LEFT);
    draw_shutter_tile(sheet, atlas_box(atlas, SHEET, "shutter tile, middle"), TileKind::MIDDLE);
    draw_shutter_tile(sheet, atlas_box(atlas, SHEET, "shutter tile, right"), TileKind::RIGHT);

    // The emblem in nine 10-row strips, 11 rows apart on the sheet; the
    // game shows them 10 apart, so the picture closes up again on screen.
    const Image emblem = make_emblem();
    for (int j = 0; j < EMBLEM_STRIPS; ++j) {
        const Box strip = atlas_box(atlas, SHEET,
                                    "emblem strip " + std::to_string(j) + " / end message line " +
                                        std::to_string(j));
        blit_part(sheet, strip.x, strip.y, emblem, Box{0, STRIP_H * j, EMBLEM_W, STRIP_H});
    }

    draw_caption_and_numbers(sheet, atlas);

    PlaqueStyle plaque;
    plaque.radius = 8;
    plaque.frame = 2;
    plaque.light = pal::STEEL3;
    plaque.mid = pal::STEEL2;
    plaque.dark = pal::STEEL0;
    plaque.face = {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3};
    TextStyle ready = caption_style(24);
    ready.fill = {pal::WHITE, pal::STEEL3, pal::CYAN2, pal::CYAN1};
    ready.shadow_colour = pal::CYAN0;
    draw_banner(sheet, atlas_box(atlas, SHEET, "intro banner 1"), "GET READY", ready, plaque);

    PlaqueStyle hot = plaque;
    hot.light = pal::GOLD3;
    hot.mid = pal::GOLD2;
    hot.dark = pal::GOLD0;
    hot.face = {pal::RED0, pal::PINK0, pal::RED0};
    TextStyle go = caption_style(40);
    go.fill = {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::ORANGE2, pal::ORANGE1, pal::RED1};
    draw_banner(sheet, atlas_box(atlas, SHEET, "intro banner 2"), "GO!", go, hot);
}
