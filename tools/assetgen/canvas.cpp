// Drawing helpers for the generated pictures.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Draws into row-major RGB pictures held by the caller. The shape and blit helpers all end in
// set_px, which drops pixels outside the picture, so a shape may hang over an edge without a
// check. Reads through get_px give KEY out there, so the surroundings count as undrawn. The
// dither, random and noise helpers keep no hidden state: the same arguments, and for the generator
// the same Rng state and order of calls, give the same picture.
Image make_image(int w, int h, Rgb fill) {
    Image img;
    img.w = w;
    img.h = h;
    img.px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    return img;
}

bool inside(const Image &img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.w && y < img.h;
}

Rgb get_px(const Image &img, int x, int y) {
    if (!inside(img, x, y))
        return KEY;
    return img.px[static_cast<size_t>(y) * img.w + x];
}

void set_px(Image &img, int x, int y, Rgb c) {
    if (inside(img, x, y))
        img.px[static_cast<size_t>(y) * img.w + x] = c;
}

static uint8_t clamp8(float v) {
    // Clamping comes before the cast because a uint8_t would wrap: 300 would become 44 instead of
    // 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

Rgb mix(Rgb a, Rgb b, float t) {
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t),
            clamp8(a.b + (b.b - a.b) * t)};
}

Rgb scale(Rgb c, float f) {
    return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f)};
}

void fill_rect(Image &img, Box b, Rgb c) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            set_px(img, x, y, c);
}

void frame_rect(Image &img, Box b, Rgb c) {
    // Line ends are inclusive, hence the -1: a box at x 10 with w 5 covers columns 10 to 14.
    hline(img, b.x, b.x + b.w - 1, b.y, c);
    hline(img, b.x, b.x + b.w - 1, b.y + b.h - 1, c);
    vline(img, b.x, b.y, b.y + b.h - 1, c);
    vline(img, b.x + b.w - 1, b.y, b.y + b.h - 1, c);
}

void hline(Image &img, int x0, int x1, int y, Rgb c) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        set_px(img, x, y, c);
}

void vline(Image &img, int x, int y0, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        set_px(img, x, y, c);
}

void line(Image &img, int x0, int y0, int x1, int y1, Rgb c) {
    // Bresenham, so diagonals stay one pixel wide.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so one error term serves both axes. From 0,0 to 4,2 it starts at 4 - 2
    // = 2, and the pixels are 0,0 1,1 2,1 3,2 4,2.
    int err = dx + dy;
    for (;;) {
        set_px(img, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, before either step, so both tests see the same error and one pass can move
        // diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fill_ellipse(Image &img, float cx, float cy, float rx, float ry, Rgb c) {
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests the pixel's centre, hence the 0.5. With cx 5 and rx 2, columns 3 to 6 can
            // pass, an even two on each side.
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f)
                set_px(img, x, y, c);
        }
}

void fill_circle(Image &img, float cx, float cy, float r, Rgb c) {
    fill_ellipse(img, cx, cy, r, r, c);
}

// Pixels outside the picture count as KEY, and an empty box gives true.
bool all_key(const Image &img, Box b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (get_px(img, x, y) != KEY)
                return false;
    return true;
}

void bevel_box(Image &img, Box b, Rgb outline, Rgb light, Rgb face, Rgb shade) {
    fill_rect(img, b, outline);
    if (b.w < 3 || b.h < 3)
        return;
    Box in{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
    fill_rect(img, in, face);
    hline(img, in.x, in.x + in.w - 1, in.y + in.h - 1, shade);
    vline(img, in.x + in.w - 1, in.y, in.y + in.h - 1, shade);
    // The light edges are drawn last and stop one pixel short, so the top right and bottom left
    // corners stay in shade.
    hline(img, in.x, in.x + in.w - 2, in.y, light);
    vline(img, in.x, in.y, in.y + in.h - 2, light);
}

void blit_map(Image &img, int x, int y, const PixelMap &rows, const Legend &legend) {
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::string &row = rows[j];
        for (size_t i = 0; i < row.size(); ++i) {
            char ch = row[i];
            if (ch == ' ' || ch == '.')
                continue;
            // The first entry wins if a character is listed twice.
            auto it = std::find_if(legend.begin(), legend.end(),
                                   [ch](const std::pair<char, Rgb> &e) { return e.first == ch; });
            if (it == legend.end()) {
                std::fprintf(stderr, "pixel map: no colour for '%c' (row %zu)\n", ch, j);
                std::exit(1);
            }
            set_px(img, x + static_cast<int>(i), y + static_cast<int>(j), it->second);
        }
    }
}

// dst and src may be the same picture, but the areas must not overlap: pixels are copied one at a
// time, so later reads would see earlier writes.
void blit_part(Image &dst, int dx, int dy, const Image &src, Box part, bool keyed) {
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) {
            // Without this, an unkeyed copy would paint the KEY that get_px returns outside src.
            if (!inside(src, part.x + x, part.y + y))
                continue;
            Rgb c = get_px(src, part.x + x, part.y + y);
            if (keyed && c == KEY)
                continue;
            set_px(dst, dx + x, dy + y, c);
        }
}

void blit(Image &dst, const Image &src, int dx, int dy, bool keyed) {
    blit_part(dst, dx, dy, src, Box{0, 0, src.w, src.h}, keyed);
}

float bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The mask repeats the table every four pixels, and the half step keeps thresholds between
    // 1/32 and 31/32.
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

// The ramp must hold at least one colour.
Rgb dither_pick(const std::vector<Rgb> &ramp, float t, int x, int y) {
    int n = static_cast<int>(ramp.size());
    if (n == 1)
        return ramp[0];
    // With three colours and t 0.6, f is 1.2: ramp[1], with ramp[2] at the 3 of every 16 pixels
    // whose threshold is below 0.2.
    float f = std::clamp(t, 0.0f, 1.0f) * (n - 1);
    int i = static_cast<int>(std::floor(f));
    float frac = f - i;
    // At t 1 there is no next colour to read.
    if (i >= n - 1)
        return ramp[n - 1];
    return frac > bayer4(x, y) ? ramp[i + 1] : ramp[i];
}

void dither_vgradient(Image &img, Box b, const std::vector<Rgb> &ramp) {
    for (int y = b.y; y < b.y + b.h; ++y) {
        // The first row gets 0 and the last exactly 1; a single row would divide by zero.
        float t = b.h > 1 ? static_cast<float>(y - b.y) / (b.h - 1) : 0.0f;
        for (int x = b.x; x < b.x + b.w; ++x)
            set_px(img, x, y, dither_pick(ramp, t, x, y));
    }
}

uint32_t rng_next(Rng &rng) {
    // Only this addition changes the state; the mixing below works on a copy.
    uint64_t z = (rng.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float rng_unit(Rng &rng) {
    // Keeps 24 bits, which a float holds exactly; all 32 could round up to 1.0.
    return (rng_next(rng) >> 8) * (1.0f / 16777216.0f);
}

int rng_range(Rng &rng, int lo, int hi) {
    // hi must not be below lo; hi = lo - 1 would make the divisor zero.
    return lo + static_cast<int>(rng_next(rng) % static_cast<uint32_t>(hi - lo + 1));
}

static float lattice(uint32_t seed, int x, int y) {
    // The unsigned casts let negative coordinates wrap in a defined way.
    uint32_t h = seed * 0x27D4EB2Du ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / 16777215.0f;
}

float value_noise(uint32_t seed, float x, float y) {
    // floor, not a plain cast, puts -0.5 in cell -1, so cells stay even across zero.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Eases the weights so the slope is zero at lattice points and cell borders show no crease:
    // 0.25 becomes about 0.16.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = lattice(seed, xi, yi), b = lattice(seed, xi + 1, yi);
    float c = lattice(seed, xi, yi + 1), d = lattice(seed, xi + 1, yi + 1);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

float fbm(uint32_t seed, float x, float y, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed, so the layers do not repeat one lattice.
        sum += amp * value_noise(seed + o * 101u, x, y);
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Dividing by the summed weights, 0.875 for three octaves, keeps the result in 0 to 1. octaves
    // must be at least 1.
    return sum / norm;
}

Image upscale(const Image &img, int factor) {
    Image out = make_image(img.w * factor, img.h * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.px[static_cast<size_t>(y) * out.w + x] = get_px(img, x / factor, y / factor);
    return out;
}
