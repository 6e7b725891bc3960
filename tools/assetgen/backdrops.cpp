// Backdrops: the title scene (Char_b0) and the nine stage pictures, three per
// file (Char_b1..b3), built procedurally from seeded noise and the palette.
#include "assets.h"
#include "palette.h"
#include "stage_art.h"

#include <algorithm>
#include <cmath>

namespace {

// A night sky with soft haze: the gradient is nudged by fractal noise and
// dithered, so it stays within the sky ramp.
void draw_sky(Image &img, Box b, const std::vector<Rgb> &ramp, uint32_t seed, float haze) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            float t = static_cast<float>(y - b.y) / b.h;
            float n = fbm(seed, x / 48.0f, y / 28.0f, 4) - 0.5f;
            set_px(img, x, y, dither_pick(ramp, t + haze * n, x, y));
        }
}

// Seeded stars: mostly single pixels, a few brighter with a small cross.
void draw_stars(Image &img, Box b, int count, uint32_t seed) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i) {
        int x = b.x + rng_range(rng, 0, b.w - 1), y = b.y + rng_range(rng, 0, b.h - 1);
        int kind = rng_range(rng, 0, 19);
        // Fewer and dimmer stars low in the sky.
        float low = static_cast<float>(y - b.y) / b.h;
        if (rng_unit(rng) < low * 0.8f)
            continue;
        if (kind < 12) {
            set_px(img, x, y, pal::STEEL1);
        } else if (kind < 18) {
            set_px(img, x, y, pal::STEEL3);
        } else {
            set_px(img, x - 1, y, pal::STEEL1);
            set_px(img, x + 1, y, pal::STEEL1);
            set_px(img, x, y - 1, pal::STEEL1);
            set_px(img, x, y + 1, pal::STEEL1);
            set_px(img, x, y, pal::WHITE);
        }
    }
}

// A ridge line from fractal noise, filled down to the bottom of the box.
void draw_ridge(Image &img, Box b, float base, float height, float scale, uint32_t seed, Rgb fill,
                Rgb rim) {
    for (int x = b.x; x < b.x + b.w; ++x) {
        float n = fbm(seed, x / scale, 0.5f, 4);
        int top = static_cast<int>(std::lround(base - height * n));
        for (int y = top; y < b.y + b.h; ++y)
            set_px(img, x, y, y == top ? rim : fill);
    }
}

// A crescent moon lit from the top left: a disc with a second disc cut away.
void draw_moon(Image &img, float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            float ex = dx - r * 0.42f, ey = dy - r * 0.18f;
            float e = std::sqrt(ex * ex + ey * ey);
            if (d > r || e < r * 0.88f)
                continue;
            Rgb c = pal::GOLD3;
            if (e < r * 0.88f + 1.2f)
                c = pal::GOLD2; // the inner edge of the crescent
            else if (d > r - 1.5f && dx + dy < 0)
                c = pal::WHITE;
            set_px(img, x, y, c);
        }
}

// A tiled floor that recedes to a vanishing point on the horizon.
// Each tile edge is one pixel wide; the far rows melt into haze.
void draw_tile_floor(Image &img, Box b, int vanish_x, const std::vector<Rgb> &floor_ramp,
                     const std::vector<Rgb> &line_ramp) {
    const float depth_k = 60.0f, width_k = 34.0f;
    for (int y = b.y; y < b.y + b.h; ++y) {
        int dy = y - b.y + 1;
        float z = depth_k / dy, z_next = depth_k / (dy + 1);
        bool row_line = std::floor(z) != std::floor(z_next);
        float near = static_cast<float>(dy) / b.h; // 0 far .. 1 near
        for (int x = b.x; x < b.x + b.w; ++x) {
            float u0 = (x - vanish_x) * z / width_k, u1 = (x + 1 - vanish_x) * z / width_k;
            bool col_line = std::floor(u0) != std::floor(u1);
            Rgb c = dither_pick(floor_ramp, near, x, y);
            if (dy > 5 && (row_line || col_line))
                c = dither_pick(line_ramp, near * 1.4f, x, y);
            set_px(img, x, y, c);
        }
    }
}

} // namespace

// The title scene: a calm night over a tiled plain, moonlit, with hills on
// the horizon. The menu sits on the left and the title picture on the right,
// so the left part stays quiet and dark enough for the labels.
Image make_title_backdrop() {
    Image img = make_image(SCREEN_W, SCREEN_H, pal::NIGHT0);
    const int horizon = 168;
    draw_sky(img, Box{0, 0, SCREEN_W, horizon},
             {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4, pal::DUSK}, 11u,
             0.35f);
    draw_stars(img, Box{0, 0, SCREEN_W, horizon - 30}, 170, 12u);
    draw_moon(img, 46.0f, 58.0f, 15.0f);
    draw_ridge(img, Box{0, 120, SCREEN_W, horizon - 120}, horizon - 4.0f, 34.0f, 60.0f, 13u,
               pal::NIGHT2, pal::NIGHT3);
    draw_ridge(img, Box{0, 140, SCREEN_W, horizon - 140}, horizon + 1.0f, 16.0f, 26.0f, 14u,
               pal::NIGHT1, pal::NIGHT2);
    draw_tile_floor(img, Box{0, horizon, SCREEN_W, SCREEN_H - horizon}, 160,
                    {pal::NIGHT2, pal::NIGHT1, pal::NIGHT0}, {pal::NIGHT2, pal::NIGHT3});
    return img;
}

Image make_stage_backdrop(int family) {
    Image img = make_image(STAGE_W, STAGE_SHEET_H, pal::NIGHT0);
    for (int s = 0; s < 3; ++s)
        draw_stage_picture(img, Box{0, s * STAGE_PITCH, STAGE_W, STAGE_H},
                           3 * (family - 1) + s + 1);
    return img;
}
