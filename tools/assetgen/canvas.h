// RGB pictures for the sprite sheets and backdrops, and the drawing helpers the
// art is made with: rectangles, text pixel maps, dithered gradients, noise and
// a seeded random generator of our own (the output must be the same every run).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
inline bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Rgb a, Rgb b) {
    return !(a == b);
}

// The game's colour key: sheet pixels of exactly this colour are not drawn.
constexpr Rgb KEY{0, 255, 17};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px; // row-major, w * h
};

// A rectangle on a sheet or screen, px.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Image make_image(int w, int h, Rgb fill = KEY);
bool inside(const Image &img, int x, int y);
Rgb get_px(const Image &img, int x, int y);   // KEY outside the picture
void set_px(Image &img, int x, int y, Rgb c); // ignored outside the picture
Rgb mix(Rgb a, Rgb b, float t);               // t 0 gives a, 1 gives b
Rgb scale(Rgb c, float f);

void fill_rect(Image &img, Box b, Rgb c);
void frame_rect(Image &img, Box b, Rgb c); // 1-px border inside the box
void hline(Image &img, int x0, int x1, int y, Rgb c);
void vline(Image &img, int x, int y0, int y1, Rgb c);
void line(Image &img, int x0, int y0, int x1, int y1, Rgb c);
void fill_circle(Image &img, float cx, float cy, float r, Rgb c);
void fill_ellipse(Image &img, float cx, float cy, float rx, float ry, Rgb c);
bool all_key(const Image &img, Box b);

// Raised panel lit from the top left: dark outline, light top/left edge, face,
// shaded bottom/right edge.
void bevel_box(Image &img, Box b, Rgb outline, Rgb light, Rgb face, Rgb shade);

// Text pixel map: one string per row, one character per pixel. A legend maps
// characters to colours; ' ' and '.' leave the pixel untouched. An unknown
// character stops the generator, so a typo cannot slip into a sheet.
using Legend = std::vector<std::pair<char, Rgb>>;
using PixelMap = std::vector<std::string>;
void blit_map(Image &img, int x, int y, const PixelMap &rows, const Legend &legend);

// Copies src (whole or a part) onto dst; keyed skips KEY pixels of src.
void blit(Image &dst, const Image &src, int dx, int dy, bool keyed = true);
void blit_part(Image &dst, int dx, int dy, const Image &src, Box part, bool keyed = true);

// Ordered (Bayer 4x4) dither between the colours of a ramp, so gradients stay
// inside the palette. t runs from 0 (ramp front) to 1 (ramp back).
Rgb dither_pick(const std::vector<Rgb> &ramp, float t, int x, int y);
void dither_vgradient(Image &img, Box b, const std::vector<Rgb> &ramp);
float bayer4(int x, int y); // threshold in [0, 1)

// Seeded generator (splitmix64); never the C library's rand().
struct Rng {
    uint64_t state = 0;
};
uint32_t rng_next(Rng &rng);
float rng_unit(Rng &rng);                // [0, 1)
int rng_range(Rng &rng, int lo, int hi); // lo..hi inclusive

// Smooth value noise in [0, 1] and its fractal sum, deterministic in seed.
float value_noise(uint32_t seed, float x, float y);
float fbm(uint32_t seed, float x, float y, int octaves);

// Integer upscale (nearest neighbour), for review pictures.
Image upscale(const Image &img, int factor);
