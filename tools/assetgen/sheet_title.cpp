// Char_01: the title sheet (boot logo, title banner and picture, menu,
// instruction pages).
#include "assets.h"
#include "item_sprites.h"
#include "lettering.h"
#include "palette.h"
#include "title_art.h"

#include <cmath>

namespace {

const char *const SHEET = "Char_01.pce";

// A small brick lit from the top left, with a dark mortar line round it.
void draw_brick(Image &img, Box b, Rgb light, Rgb face, Rgb shade) {
    bevel_box(img, b, pal::INK, light, face, shade);
}

// A shaded sphere (the ball) with a white glint at the top left.
void draw_sphere(Image &img, float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r)
                continue;
            float light = -(dx + dy) / (r * 1.41f);
            Rgb c = light > 0.45f ? pal::WHITE : light > -0.1f ? pal::STEEL3 : pal::STEEL2;
            if (d > r - 1.0f)
                c = pal::INK;
            set_px(img, x, y, c);
        }
}

// The studio emblem shown at boot: a gold ring round a night window where a
// ball has just broken through a wall of coloured tiles, with the game's name
// below in bold gold lettering. Shown on black.
void draw_boot_logo(Image &img, const Atlas &atlas) {
    const Box box = atlas_box(atlas, SHEET, "boot logo");
    const float cx = box.x + 49.0f, cy = box.y + 45.0f;
    const float outer = 42.0f, ring_in = 36.5f;
    for (int y = box.y; y < box.y + 90; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > outer)
                continue;
            Rgb c;
            if (d > outer - 1.0f || (d <= ring_in + 1.0f && d > ring_in)) {
                c = pal::INK;
            } else if (d > ring_in) {
                // Rounded gold band: lit on its upper left, shaded lower right.
                float light = -(dx + dy) / (d * 1.41f);
                float across = (d - ring_in) / (outer - 1.0f - ring_in); // 0 inner .. 1 outer
                light += (across - 0.5f) * 0.6f;
                c = light > 0.55f   ? pal::GOLD3
                    : light > -0.1f ? pal::GOLD2
                    : light > -0.6f ? pal::GOLD1
                                    : pal::GOLD0;
            } else {
                float t = (dy + ring_in) / (2 * ring_in);
                c = dither_pick({pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4}, t, x, y);
            }
            set_px(img, x, y, c);
        }

    // Rivets on the ring at the four diagonals.
    for (int k = 0; k < 4; ++k) {
        float a = 0.785398f + k * 1.570796f;
        int rx = static_cast<int>(std::lround(cx + std::cos(a) * 39.3f - 0.5f));
        int ry = static_cast<int>(std::lround(cy + std::sin(a) * 39.3f - 0.5f));
        set_px(img, rx, ry, pal::GOLD0);
        set_px(img, rx - 1, ry - 1, pal::WHITE);
    }

    // Five rows of tiles across the top of the window; whole tiles only.
    struct Row {
        Rgb light, face, shade;
    };
    const Row rows[5] = {{pal::PINK2, pal::PINK1, pal::PINK0},
                         {pal::RED2, pal::RED1, pal::RED0},
                         {pal::ORANGE2, pal::ORANGE1, pal::GOLD0},
                         {pal::GREEN2, pal::GREEN1, pal::GREEN0},
                         {pal::CYAN2, pal::CYAN1, pal::CYAN0}};
    const int tile_w = 11, tile_h = 6;
    for (int r = 0; r < 5; ++r) {
        int y = static_cast<int>(cy) - 32 + r * (tile_h - 1);
        int shift = (r % 2) ? tile_w / 2 : 0;
        for (int x = box.x - tile_w + shift; x < box.x + box.w; x += tile_w - 1) {
            bool fits = true;
            for (int corner = 0; corner < 4; ++corner) {
                float px = x + (corner % 2 ? tile_w : 0) - cx;
                float py = y + (corner / 2 ? tile_h : 0) - cy;
                fits = fits && std::sqrt(px * px + py * py) <= ring_in - 0.5f;
            }
            // The hole the ball has just punched through.
            bool broken =
                (r >= 3 && x > cx - 4 && x < cx + 14) || (r == 4 && x > cx - 16 && x < cx);
            if (fits && !broken)
                draw_brick(img, Box{x, y, tile_w, tile_h}, rows[r].light, rows[r].face,
                           rows[r].shade);
        }
    }

    // The ball flying down through the gap, with a fading trail, and the
    // paddle waiting below.
    const Rgb trail[3] = {pal::NIGHT4, pal::STEEL1, pal::STEEL2};
    for (int i = 0; i < 3; ++i)
        fill_circle(img, cx + 4.0f + i * 2.5f, cy - 4.0f + i * 3.0f, 1.2f + i * 0.5f, trail[i]);
    draw_sphere(img, cx + 13.0f, cy + 7.0f, 4.6f);
    Box paddle{static_cast<int>(cx) - 12, static_cast<int>(cy) + 22, 28, 6};
    fill_rect(img, Box{paddle.x + 1, paddle.y, paddle.w - 2, paddle.h}, pal::INK);
    fill_rect(img, Box{paddle.x, paddle.y + 1, paddle.w, paddle.h - 2}, pal::INK);
    fill_rect(img, Box{paddle.x + 1, paddle.y + 1, paddle.w - 2, paddle.h - 2}, pal::CYAN1);
    hline(img, paddle.x + 2, paddle.x + paddle.w - 3, paddle.y + 1, pal::CYAN2);
    hline(img, paddle.x + 1, paddle.x + paddle.w - 2, paddle.y + paddle.h - 2, pal::CYAN0);
    for (int e = 0; e < 2; ++e) { // end caps
        int ex = e ? paddle.x + paddle.w - 5 : paddle.x + 1;
        fill_rect(img, Box{ex, paddle.y + 1, 4, paddle.h - 2}, pal::STEEL2);
        hline(img, ex + (e ? 0 : 1), ex + 3, paddle.y + 1, pal::WHITE);
        hline(img, ex, ex + 3, paddle.y + paddle.h - 2, pal::STEEL1);
    }

    // The name, in bold gold with a dark outline and drop shadow.
    TextStyle name;
    name.size = 21;
    name.fill = {pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1};
    name.shadow = true;
    name.shadow_colour = pal::GOLD0;
    Box text_area{box.x, box.y + 91, box.w, 20};
    draw_text_centred(img, text_area, "Tessaroll", name);

    // A thin gold rule under the name with a bright centre.
    int rule_y = box.y + 114;
    hline(img, box.x + 14, box.x + box.w - 15, rule_y, pal::INK);
    hline(img, box.x + 15, box.x + box.w - 16, rule_y + 1, pal::GOLD1);
    hline(img, box.x + 30, box.x + box.w - 31, rule_y + 1, pal::GOLD2);
    hline(img, box.x + 40, box.x + box.w - 41, rule_y + 1, pal::GOLD3);
    hline(img, box.x + 14, box.x + box.w - 15, rule_y + 2, pal::INK);
}

} // namespace

Image make_title_sheet(const Atlas &atlas) {
    Image img = make_image(TITLE_SHEET_W, TITLE_SHEET_H);
    draw_boot_logo(img, atlas);
    draw_title_art(img, atlas);
    draw_howto_art(img, atlas);
    fill_empty_rects(img, atlas, SHEET);
    return img;
}
