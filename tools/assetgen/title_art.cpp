// The title screen's pictures: a ball bursting out of a wall of bricks above
// a waiting paddle, the name banner, the menu labels and the cursor.
#include "title_art.h"

#include "lettering.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const char *const SHEET = "Char_01.pce";

// One family of brick colours, lit from the top left.
struct BrickColours {
    Rgb light, face, shade;
};

const BrickColours BRICK_ROWS[] = {
    {pal::PINK2, pal::PINK1, pal::PINK0},     {pal::RED2, pal::RED1, pal::RED0},
    {pal::ORANGE2, pal::ORANGE1, pal::GOLD0}, {pal::GOLD3, pal::GOLD2, pal::GOLD1},
    {pal::GREEN2, pal::GREEN1, pal::GREEN0},  {pal::CYAN2, pal::CYAN1, pal::CYAN0},
    {pal::BLUE2, pal::BLUE1, pal::NIGHT3},    {pal::VIOLET2, pal::VIOLET1, pal::NIGHT3},
};

// A brick with a dark outline, a lit top and left edge, a face with a gloss
// stripe and a shaded bottom and right edge; `depth` px of dark side below
// and to the right make the wall stand out.
void draw_big_brick(Image &img, Box b, const BrickColours &c, int depth) {
    for (int d = depth; d >= 1; --d)
        fill_rect(img, Box{b.x + d, b.y + d, b.w, b.h}, d == depth ? pal::INK : pal::INK_SOFT);
    bevel_box(img, b, pal::INK, c.light, c.face, c.shade);
    hline(img, b.x + 2, b.x + b.w / 2, b.y + 2, mix(c.light, pal::WHITE, 0.5f));
    set_px(img, b.x + 1, b.y + 1, pal::WHITE);
}

// Where the wall stands, in picture coordinates: a ragged slab whose middle
// the ball has just burst through.
bool wall_has_brick(int col, int row, float cx, float cy) {
    const float hole_x = 150.0f, hole_y = 104.0f;
    const float dx = (cx - hole_x) / 34.0f, dy = (cy - hole_y) / 22.0f;
    if (dx * dx + dy * dy < 1.0f)
        return false; // the hole
    // A ragged left edge that falls away towards the bottom.
    const int first_col[] = {2, 2, 1, 2, 2, 3, 3, 4};
    if (col < first_col[row])
        return false;
    // A few bricks already knocked out elsewhere.
    const int gaps[][2] = {{2, 0}, {7, 1}, {5, 6}, {8, 7}, {3, 5}};
    for (const auto &g : gaps)
        if (g[0] == col && g[1] == row)
            return false;
    return true;
}

// The wall: eight rows of bricks in the row colours, every other row set
// half a brick to the right.
void draw_wall(Image &img, Box pic) {
    const int brick_w = 22, brick_h = 11, top = 34;
    for (int row = 0; row < 8; ++row) {
        const int shift = (row % 2) ? brick_w / 2 : 0;
        for (int col = 0; col < 10; ++col) {
            const int x = pic.x + col * brick_w - shift;
            const int y = pic.y + top + row * brick_h;
            if (x + brick_w > pic.x + pic.w - 1 + brick_w / 2)
                continue;
            if (!wall_has_brick(col, row, x - pic.x + brick_w / 2.0f, y - pic.y + brick_h / 2.0f))
                continue;
            const int w = std::min(brick_w, pic.x + pic.w - 3 - x);
            if (w < 6)
                continue;
            draw_big_brick(img, Box{x, y, w, brick_h}, BRICK_ROWS[row], 2);
        }
    }
}

// A brick fragment flying away: a small rotated slab, outlined.
void draw_fragment(Image &img, float cx, float cy, float w, float h, float angle,
                   const BrickColours &c) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    const int reach = static_cast<int>(std::ceil(std::max(w, h))) + 2;
    // First the outline one pixel wider, then the face with its lit edge.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y)
            for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
                const float px = x + 0.5f - cx, py = y + 0.5f - cy;
                const float u = px * ca + py * sa, v = -px * sa + py * ca;
                const float grow = pass == 0 ? 1.0f : 0.0f;
                if (std::fabs(u) > w / 2 + grow || std::fabs(v) > h / 2 + grow)
                    continue;
                Rgb col = pal::INK;
                if (pass == 1)
                    col = v < -h / 2 + 1.2f ? c.light : v > h / 2 - 1.2f ? c.shade : c.face;
                set_px(img, x, y, col);
            }
}

// The big ball: a sphere lit from the top left with a hard white glint, a
// cool rim light on its lower right and a dark outline.
void draw_big_ball(Image &img, float cx, float cy, float r) {
    const std::vector<Rgb> ramp = {pal::STEEL0, pal::STEEL1, pal::STEEL2, pal::STEEL3, pal::WHITE};
    const float lx = -0.55f, ly = -0.62f, lz = 0.56f;
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f)
                continue;
            const float nz = std::sqrt(1.0f - d2);
            const float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
            const float glint = std::pow(std::max(0.0f, diffuse), 24.0f);
            const float rim = std::max(0.0f, dx * 0.6f + dy * 0.7f) * (1.0f - nz);
            Rgb c = dither_pick(ramp, 0.12f + diffuse * 0.78f, x, y);
            if (rim > 0.45f)
                c = pal::CYAN1;
            if (glint > 0.55f)
                c = pal::WHITE;
            if (std::sqrt(d2) > 1.0f - 1.3f / r)
                c = pal::INK;
            set_px(img, x, y, c);
        }
}

// Speed lines streaming back from the ball towards the hole it came
// through: light streaks with a dark edge, of uneven lengths.
void draw_speed_lines(Image &img, float bx, float by, float r, float dir_x, float dir_y) {
    const float len = std::hypot(dir_x, dir_y);
    const float ux = dir_x / len, uy = dir_y / len; // from the ball backwards
    const float offsets[] = {-0.75f, -0.35f, 0.05f, 0.45f, 0.8f};
    const float lengths[] = {16.0f, 30.0f, 40.0f, 26.0f, 14.0f};
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 5; ++k) {
            const float side = offsets[k] * r;
            const float start = std::sqrt(std::max(0.0f, r * r - side * side)) - 2.0f;
            for (float t = start; t < start + lengths[k]; t += 0.5f) {
                const float x = bx + ux * t - uy * side, y = by + uy * t + ux * side;
                const Rgb c = t < start + lengths[k] * 0.45f ? pal::WHITE : pal::STEEL2;
                if (pass == 0)
                    fill_circle(img, x, y, 1.9f, pal::INK);
                else
                    fill_circle(img, x, y, 0.9f, c);
            }
        }
}

// A four-pointed glint.
void draw_sparkle(Image &img, int x, int y, int arm) {
    for (int d = -arm - 1; d <= arm + 1; ++d) {
        set_px(img, x + d, y, pal::INK);
        set_px(img, x, y + d, pal::INK);
    }
    for (int d = -arm; d <= arm; ++d) {
        const Rgb c = std::abs(d) <= arm / 2 ? pal::WHITE : pal::GOLD3;
        set_px(img, x + d, y, c);
        set_px(img, x, y + d, c);
    }
    set_px(img, x - 1, y - 1, pal::INK);
    set_px(img, x + 1, y - 1, pal::INK);
    set_px(img, x - 1, y + 1, pal::INK);
    set_px(img, x + 1, y + 1, pal::INK);
}

// The paddle, large: a blue capsule with steel end caps.
void draw_big_paddle(Image &img, Box b) {
    const int r = b.h / 2;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            // Distance outside the capsule's straight middle.
            const float cx = std::clamp(x + 0.5f, b.x + r + 0.0f, b.x + b.w - r + 0.0f);
            const float dx = x + 0.5f - cx, dy = y + 0.5f - (b.y + r + 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r)
                continue;
            const bool cap = x < b.x + r + 8 || x >= b.x + b.w - r - 8;
            const float v = dy / r; // -1 top .. 1 bottom
            Rgb c;
            if (cap)
                c = v < -0.55f  ? pal::WHITE
                    : v < 0.0f  ? pal::STEEL3
                    : v < 0.55f ? pal::STEEL2
                                : pal::STEEL1;
            else
                c = v < -0.55f ? pal::CYAN2
                    : v < 0.1f ? pal::CYAN1
                    : v < 0.6f ? pal::BLUE1
                               : pal::CYAN0;
            if (d > r - 1.2f)
                c = pal::INK;
            set_px(img, x, y, c);
        }
    // Seams between the caps and the body.
    for (int side = 0; side < 2; ++side) {
        const int x = side ? b.x + b.w - r - 9 : b.x + r + 8;
        vline(img, x, b.y + 1, b.y + b.h - 2, pal::INK);
    }
}

// The large title picture: the wall, the burst, the ball and the paddle. The
// lower left stays clear for the menu labels drawn over it, and the top row
// (shared with the banner's last row) stays key-coloured.
void draw_title_picture(Image &img, Box pic) {
    draw_wall(img, pic);
    const BrickColours &red = BRICK_ROWS[1], &gold = BRICK_ROWS[3], &green = BRICK_ROWS[4],
                       &cyan = BRICK_ROWS[5], &pink = BRICK_ROWS[0];
    // Fragments blown out of the hole.
    struct Fragment {
        float x, y, w, h, angle;
        const BrickColours *colours;
    };
    const Fragment fragments[] = {
        {104, 120, 12, 6, 0.5f, &gold}, {62, 118, 9, 5, -0.7f, &green},
        {182, 168, 11, 6, 0.9f, &cyan}, {192, 136, 8, 5, -0.3f, &red},
        {170, 192, 8, 4, 1.2f, &pink},  {112, 192, 7, 4, 0.3f, &gold},
        {88, 100, 7, 4, 0.8f, &red},    {200, 192, 6, 4, -1.0f, &green},
    };
    for (const Fragment &f : fragments)
        draw_fragment(img, pic.x + f.x, pic.y + f.y, f.w, f.h, f.angle, *f.colours);
    draw_speed_lines(img, pic.x + 140.0f, pic.y + 146.0f, 23.0f, 0.35f, -1.0f);
    draw_big_ball(img, pic.x + 140.0f, pic.y + 146.0f, 23.0f);
    draw_big_paddle(img, Box{pic.x + 62, pic.y + 208, 132, 16});
    const int sparkles[][3] = {
        {200, 122, 3}, {186, 20, 2}, {44, 106, 2}, {136, 204, 3}, {108, 134, 2}};
    for (const auto &s : sparkles)
        draw_sparkle(img, pic.x + s[0], pic.y + s[1], s[2]);
    // The shared top row belongs to neither picture.
    hline(img, pic.x, pic.x + pic.w - 1, pic.y, KEY);
}

// Bold lettering with a dark outline and drop shadow. (Built whole: the
// compiler warns wrongly about a TextStyle filled in field by field here.)
TextStyle bold_lettering(int size, std::vector<Rgb> fill) {
    return TextStyle{"DejaVuSans-Bold.ttf", size, std::move(fill), pal::INK, true, pal::INK, false};
}

// The banner: the game's name in large gold letters, a brick at each end.
void draw_title_banner(Image &img, Box b) {
    const TextStyle name = bold_lettering(
        30, {pal::GOLD3, pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1});
    // Rows 0 to 28 only: the banner's last row is the title picture's first.
    const Box area{b.x + 30, b.y, b.w - 60, b.h - 1};
    const Box text = draw_text_centred(img, area, "Tessaroll", name);
    const int brick_y = text.y + text.h / 2 - 5;
    draw_big_brick(img, Box{text.x - 26, brick_y, 18, 9}, BRICK_ROWS[5], 1);
    draw_big_brick(img, Box{text.x + text.w + 7, brick_y, 18, 9}, BRICK_ROWS[1], 1);
}

// The menu labels: bold white-to-gold letters, left-aligned in their boxes
// so they line up beside the cursor, all at the largest size at which every
// label fits its box.
struct MenuLabel {
    const char *element; // atlas element
    const char *text;
};

const MenuLabel MENU_LABELS[] = {
    {"menu label, start game", "START"},
    {"menu label, instructions", "HOW TO PLAY"},
    {"menu label, leave game", "EXIT"},
};

bool menu_labels_fit(const Atlas &atlas, const TextStyle &style) {
    for (const MenuLabel &label : MENU_LABELS) {
        const Image t = render_text(label.text, style);
        const Box b = atlas_box(atlas, SHEET, label.element);
        if (t.w > b.w || t.h > b.h)
            return false;
    }
    return true;
}

void draw_menu_labels(Image &img, const Atlas &atlas) {
    TextStyle style = bold_lettering(16, {pal::WHITE, pal::WHITE, pal::GOLD3, pal::GOLD2});
    while (style.size > 6 && !menu_labels_fit(atlas, style))
        --style.size;
    for (const MenuLabel &label : MENU_LABELS) {
        const Image t = render_text(label.text, style);
        const Box b = atlas_box(atlas, SHEET, label.element);
        blit(img, t, b.x, b.y + (b.h - t.h) / 2);
    }
}

// The cursor: a gold arrowhead pointing at the highlighted label.
const PixelMap CURSOR = {
    ".............", //
    ".............", //
    "oo...........", //
    "ohoo.........", //
    "ohhhoo.......", //
    "ohgghhoo.....", //
    "ohgggghhoo...", //
    "ohgggggghhoo.", //
    "ohgggggggghho", //
    "ohggggggggggo", //
    "ohggggggddsso", //
    "ohggggddssoo.", //
    "ohggddssoo...", //
    "ohddssoo.....", //
    "ohssoo.......", //
    "osoo.........", //
    "oo...........", //
    ".............", //
    ".............", //
};

const Legend CURSOR_LEGEND = {
    {'o', pal::INK}, {'h', pal::GOLD3}, {'g', pal::GOLD2}, {'d', pal::GOLD1}, {'s', pal::GOLD0}};

} // namespace

void draw_title_art(Image &sheet, const Atlas &atlas) {
    draw_title_picture(sheet, atlas_box(atlas, SHEET, "large title picture"));
    draw_title_banner(sheet, atlas_box(atlas, SHEET, "title banner"));
    draw_menu_labels(sheet, atlas);
    const Box cursor = atlas_box(atlas, SHEET, "menu cursor");
    blit_map(sheet, cursor.x, cursor.y, CURSOR, CURSOR_LEGEND);
}
