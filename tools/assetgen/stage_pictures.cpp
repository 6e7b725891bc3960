// The nine stage pictures, 242 x 240 each, in three families of three: a
// night over the land (stages 1 to 3), the deep sea (4 to 6) and open space
// (7 to 9). Every picture is darkest at the top, where the blocks stand, and
// dark and calm below, where the ball and paddle are: the scenery takes none
// of the colours of the ball, paddle, blocks or items, every pixel the ball
// can cross stays dim enough for the ball to stand out three to one, and a
// shadow lies round each warp hole so a resting hole stands out as well.
#include "assets.h"
#include "item_sprites.h"
#include "palette.h"
#include "stage_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using Ramp = std::vector<Rgb>;

// The deep-sea colours, darkest first.
constexpr Rgb SEA0{6, 16, 30};
constexpr Rgb SEA1{10, 30, 52};
constexpr Rgb SEA2{14, 48, 74};
constexpr Rgb SEA3{22, 72, 98};
constexpr Rgb SEA4{40, 104, 122};
constexpr Rgb SAND0{30, 30, 40};
constexpr Rgb SAND1{46, 42, 48};
constexpr Rgb SAND2{66, 58, 56};
constexpr Rgb SAND3{86, 76, 66};
constexpr Rgb KELP0{10, 46, 40};
constexpr Rgb KELP1{18, 64, 54};

// Aurora over the snow: a cold blue-teal veil, far from the green blocks.
constexpr Rgb AURORA0{18, 40, 62};
constexpr Rgb AURORA1{28, 62, 88};
constexpr Rgb AURORA2{44, 90, 112};
constexpr Rgb SNOW0{30, 34, 60};
constexpr Rgb SNOW1{46, 52, 84};
constexpr Rgb SNOW2{64, 72, 106};

// Space: nebula violets and roses, the planet's ochres.
constexpr Rgb NEBULA0{34, 14, 50};
constexpr Rgb NEBULA1{64, 22, 82};
constexpr Rgb NEBULA2{96, 34, 100};
constexpr Rgb NEBULA3{128, 56, 118};
constexpr Rgb OCHRE0{56, 34, 28};
constexpr Rgb OCHRE1{92, 60, 38};
constexpr Rgb OCHRE2{126, 88, 56};
constexpr Rgb OCHRE3{150, 112, 76};

// Scenery lights: dim stars, pale moonlight, warm windows, a red lamp.
constexpr Rgb STAR_DIM{54, 58, 88};
constexpr Rgb STAR{86, 92, 124};
constexpr Rgb STAR_GLINT{108, 112, 142};
constexpr Rgb MOON0{96, 90, 74};
constexpr Rgb MOON1{116, 108, 86};
constexpr Rgb WINDOW0{86, 60, 30};
constexpr Rgb WINDOW1{110, 78, 36};
constexpr Rgb LAMP_RED{104, 28, 36};
constexpr Rgb TOWER_LAMP{72, 78, 104};
constexpr Rgb TOWER_SILL{40, 42, 60};
constexpr Rgb HAZE_VIOLET{70, 50, 96};

// Muted corals and crystals, sunk in the water's and the cave's dark.
constexpr Rgb CORAL_ROSE0{60, 26, 54};
constexpr Rgb CORAL_ROSE1{84, 40, 70};
constexpr Rgb CORAL_RUST0{64, 30, 30};
constexpr Rgb CORAL_RUST1{88, 46, 40};
constexpr Rgb CORAL_SAND0{56, 48, 30};
constexpr Rgb CORAL_SAND1{76, 64, 40};
constexpr Rgb CORAL_MAUVE0{44, 34, 70};
constexpr Rgb CORAL_MAUVE1{62, 50, 92};
constexpr Rgb CRYSTAL_TEAL[3] = {{20, 52, 62}, {34, 74, 84}, {52, 96, 104}};
constexpr Rgb CRYSTAL_MAUVE[3] = {{46, 30, 70}, {66, 44, 94}, {86, 62, 116}};
constexpr Rgb CRYSTAL_ROSE[3] = {{60, 26, 56}, {82, 40, 74}, {104, 58, 92}};

// A 242 x 240 picture being drawn: local coordinates inside its box.
struct Scene {
    Image &img;
    Box b;
    void set(int x, int y, Rgb c) const {
        if (x >= 0 && y >= 0 && x < b.w && y < b.h)
            set_px(img, b.x + x, b.y + y, c);
    }
    Rgb get(int x, int y) const { return get_px(img, b.x + x, b.y + y); }
    // Sets every pixel from a function of its local coordinates.
    void paint(const std::function<Rgb(int, int)> &colour) const {
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                set(x, y, colour(x, y));
    }
};

// As dither_pick, but in flat bands of the ramp's colours with a narrow
// dithered seam between them: a calm gradient with few pixel-to-pixel
// changes, for the skies and clouds behind the blocks.
Rgb banded_pick(const Ramp &ramp, float t, int x, int y) {
    const int n = static_cast<int>(ramp.size());
    const float f = std::clamp(t, 0.0f, 1.0f) * (n - 1);
    const int i = std::min(static_cast<int>(std::floor(f)), n - 2);
    const float seam = std::clamp((f - i - 0.35f) / 0.3f, 0.0f, 1.0f);
    return seam > bayer4(x, y) ? ramp[i + 1] : ramp[i];
}

// A sky darkening towards the top, its gradient stirred by soft noise.
void sky(const Scene &s, const Ramp &ramp, uint32_t seed, float haze, int bottom) {
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float t = static_cast<float>(y) / bottom;
            const float n = fbm(seed, x / 52.0f, y / 30.0f, 4) - 0.5f;
            s.set(x, y, banded_pick(ramp, t * t * 0.6f + t * 0.4f + haze * n, x, y));
        }
}

// Seeded stars, fewer and dimmer near the bottom of their band.
void stars(const Scene &s, int count, uint32_t seed, int top, int bottom, Rgb dim, Rgb bright) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i) {
        const int x = rng_range(rng, 0, s.b.w - 1), y = rng_range(rng, top, bottom - 1);
        const int kind = rng_range(rng, 0, 29);
        if (kind < 22) {
            s.set(x, y, dim);
        } else if (kind < 28) {
            s.set(x, y, bright);
        } else {
            for (int d = -1; d <= 1; d += 2) {
                s.set(x + d, y, dim);
                s.set(x, y + d, dim);
            }
            s.set(x, y, STAR_GLINT);
        }
    }
}

// A ridge of fractal noise filled down to the bottom, with a lit rim.
// Returns the ridge's top y in every column.
std::vector<int> ridge(const Scene &s, float base, float height, float scale, uint32_t seed,
                       Rgb fill, Rgb rim) {
    std::vector<int> tops(s.b.w);
    for (int x = 0; x < s.b.w; ++x) {
        tops[x] = static_cast<int>(std::lround(base - height * fbm(seed, x / scale, 0.5f, 4)));
        for (int y = std::max(tops[x], 0); y < s.b.h; ++y)
            s.set(x, y, y == tops[x] ? rim : fill);
    }
    return tops;
}

// Snowy peaks: a sharp ridge, light on the slopes that face the top left.
void peaks(const Scene &s, float base, float height, uint32_t seed, const Ramp &snow) {
    std::vector<int> top(s.b.w);
    for (int x = 0; x < s.b.w; ++x) {
        const float n = fbm(seed, x / 40.0f, 0.3f, 5);
        const float saw = std::fabs(std::fmod(x / 37.0f + n * 1.7f, 2.0f) - 1.0f);
        top[x] = static_cast<int>(std::lround(base - height * (0.35f + 0.65f * (1 - saw)) * n));
    }
    for (int x = 0; x < s.b.w; ++x) {
        const int slope = x > 0 ? top[x] - top[x - 1] : 0; // > 0: falling to the right
        for (int y = std::max(top[x], 0); y < s.b.h; ++y) {
            const float depth = static_cast<float>(y - top[x]) / 26.0f;
            float light = slope > 0 ? 0.85f : slope < 0 ? 0.35f : 0.6f;
            light -= depth;
            s.set(x, y, dither_pick(snow, light, x, y));
        }
    }
}

// A crescent moon lit from the top left.
void moon(const Scene &s, float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float ex = dx - r * 0.45f, ey = dy - r * 0.2f;
            if (d > r || std::sqrt(ex * ex + ey * ey) < r * 0.85f)
                continue;
            s.set(x, y, d > r - 1.2f && dx + dy < 0 ? MOON1 : MOON0);
        }
}

// A soft round glow, dithered from the ramp's end (centre) to its start.
void glow(const Scene &s, float cx, float cy, float r, const Ramp &ramp) {
    for (int y = 0; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float t = 1.0f - std::sqrt(dx * dx + dy * dy) / r;
            if (t <= 0)
                continue;
            const Rgb c = dither_pick(ramp, t, x, y);
            if (c != ramp[0])
                s.set(x, y, c);
        }
}

// Stage 1: a moonlit night over rolling hills, a few lit windows below. The
// moon stands high, behind the blocks, out of the ball's way down.
void draw_moonlit_hills(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4}, 101u, 0.2f, 200);
    stars(s, 190, 102u, 0, 150, STAR_DIM, STAR);
    moon(s, 196.0f, 60.0f, 10.0f);
    ridge(s, 196.0f, 34.0f, 70.0f, 103u, pal::NIGHT2, pal::NIGHT3);
    const std::vector<int> hill = ridge(s, 214.0f, 22.0f, 44.0f, 104u, pal::NIGHT1, pal::NIGHT2);
    // Cottages on the near hill: dark blocks with one warm window each.
    const int xs[4] = {36, 58, 150, 204};
    for (int i = 0; i < 4; ++i) {
        const int top = std::max(hill[xs[i]], hill[xs[i] + 7]) - 4;
        fill_rect(s.img, Box{s.b.x + xs[i], s.b.y + top, 8, 7}, pal::INK);
        for (int k = 0; k < 4; ++k) // the roof
            hline(s.img, s.b.x + xs[i] - 1 + k, s.b.x + xs[i] + 8 - k, s.b.y + top - 1 - k,
                  pal::INK);
        s.set(xs[i] + 2, top + 2, WINDOW1);
        s.set(xs[i] + 3, top + 2, WINDOW1);
        s.set(xs[i] + 2, top + 3, WINDOW0);
        s.set(xs[i] + 3, top + 3, WINDOW0);
    }
    ridge(s, 236.0f, 8.0f, 30.0f, 105u, pal::NIGHT0, pal::NIGHT1);
}

// Stage 2: a city asleep: towers with scattered lit windows against a violet
// haze, a river of reflected lights at the foot.
void draw_city(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, HAZE_VIOLET}, 201u, 0.2f, 216);
    stars(s, 120, 202u, 0, 130, STAR_DIM, STAR);
    Rng rng{203u};
    // Two rows of towers: far ones in haze, near ones darker and taller.
    for (int row = 0; row < 2; ++row) {
        const Rgb body = row ? pal::INK : pal::NIGHT2;
        const Rgb edge = row ? pal::NIGHT1 : pal::NIGHT3;
        // Cool lamps: the falling capsules are the only warm lights.
        const Rgb lamp = row ? TOWER_LAMP : pal::NIGHT4;
        const Rgb sill = row ? TOWER_SILL : pal::NIGHT3;
        for (int x = -4; x < s.b.w;) {
            const int w = rng_range(rng, 12, 26);
            const int h = row ? rng_range(rng, 30, 72) : rng_range(rng, 40, 90);
            const int base = row ? 226 : 214;
            const int top = base - h;
            for (int y = top; y < base; ++y)
                for (int i = 0; i < w; ++i)
                    s.set(x + i, y, i == 0 ? edge : body);
            for (int y = top + 4; y < base - 4; y += 5)
                for (int i = 3; i < w - 3; i += 4)
                    if (rng_range(rng, 0, 9) < (row ? 3 : 2)) {
                        s.set(x + i, y, lamp);
                        s.set(x + i + 1, y, lamp);
                        s.set(x + i, y + 1, sill);
                        s.set(x + i + 1, y + 1, sill);
                    }
            if (rng_range(rng, 0, 3) == 0) // an antenna with a red light
                for (int y = top - 8; y < top; ++y)
                    s.set(x + w / 2, y, y == top - 8 ? LAMP_RED : body);
            x += w + rng_range(rng, -2, 3);
        }
    }
    // The river: dark water with broken streaks of light.
    for (int y = 226; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            Rgb c = dither_pick({pal::NIGHT0, pal::NIGHT1}, (y - 226) / 14.0f, x, y);
            if (value_noise(204u, x / 3.0f, y * 1.3f) > 0.82f)
                c = (x / 7) % 3 ? pal::NIGHT2 : pal::NIGHT3;
            s.set(x, y, c);
        }
}

// Stage 3: an aurora over snowy peaks: a cold, soft veil high in the sky
// that fades out upwards and towards its hem, over dim snow.
void draw_aurora(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3}, 301u, 0.2f, 240);
    stars(s, 200, 302u, 0, 170, STAR_DIM, STAR);
    // The veil: a band that waves across, brightest a little above its hem,
    // its folds broad and slow so it stays quiet behind the blocks.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float hem =
                118.0f + 18.0f * std::sin(x / 37.0f) + 8.0f * std::sin(x / 17.0f + 1.3f);
            const float above = hem - y; // px above the hem
            if (above < 0 || above > 70)
                continue;
            const float fold = 0.7f + 0.3f * value_noise(303u, x / 14.0f, 0.0f);
            const float rise = above < 10 ? above / 10.0f : 1.0f - (above - 10) / 60.0f;
            const float t = fold * rise * 0.85f;
            const Rgb c = banded_pick({pal::NIGHT1, AURORA0, AURORA1, AURORA2}, t, x, y);
            if (c != pal::NIGHT1)
                s.set(x, y, c);
        }
    peaks(s, 214.0f, 60.0f, 304u, {SNOW0, SNOW1, SNOW2});
    ridge(s, 232.0f, 12.0f, 24.0f, 305u, pal::NIGHT1, pal::NIGHT2);
}

// The sea's depth: black water at the top growing to teal towards the floor.
void sea(const Scene &s, uint32_t seed) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float n = fbm(seed, x / 40.0f, y / 24.0f, 3) - 0.5f;
        return dither_pick({SEA0, SEA1, SEA2, SEA3}, t * t + 0.25f * n, x, y);
    });
}

// Shafts of light slanting down through the water from the lower left.
void light_shafts(const Scene &s, uint32_t seed, int top) {
    for (int y = top; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float u = (x + (s.b.h - y) * 0.45f) / 26.0f;
            const float shaft = value_noise(seed, u, 0.0f);
            // Strongest halfway down, gone before the floor where the paddle is.
            const float fade = std::max(0.0f, std::sin(3.14159f * (y - top) / (170.0f - top)));
            if (shaft * fade > 0.5f && bayer4(x, y) < (shaft * fade - 0.5f) * 3.0f) {
                const Rgb c = s.get(x, y);
                s.set(x, y, c == SEA3 ? SEA4 : c == SEA2 ? SEA3 : c == SEA1 ? SEA2 : c);
            }
        }
}

// Rising bubbles: single dim specks, a few in pairs, far smaller than the ball.
void bubbles(const Scene &s, uint32_t seed, int count) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i) {
        const int x = rng_range(rng, 4, s.b.w - 5), y = rng_range(rng, 40, 190);
        s.set(x, y, SEA3);
        if (rng_range(rng, 0, 3) == 0)
            s.set(x + 1, y - 2, SEA3);
    }
}

// A sandy floor: low dunes, lit where they face the water above and darker
// deeper down, crossed by ripples, with a few pebbles half sunk in it.
void sea_floor(const Scene &s, float base, uint32_t seed) {
    std::vector<int> tops(s.b.w);
    for (int x = 0; x < s.b.w; ++x)
        tops[x] = static_cast<int>(std::lround(base - 12.0f * fbm(seed, x / 46.0f, 0.5f, 4)));
    const Ramp sand{SAND3, SAND2, SAND1, SAND0};
    for (int x = 0; x < s.b.w; ++x) {
        const int rise = tops[std::max(x - 1, 0)] - tops[x]; // > 0 on a slope facing left
        for (int y = std::max(tops[x], 0); y < s.b.h; ++y) {
            const int depth = y - tops[x];
            const float n = fbm(seed + 1u, x / 18.0f, y / 6.0f, 3) - 0.5f;
            float t = 0.25f + depth / 16.0f + 0.5f * n - 0.12f * static_cast<float>(rise);
            // Ripples: thin lit crests running across the sand, bending with it.
            const float crest = std::sin(x * 0.23f + depth * 1.9f + 6.0f * n);
            if (depth > 1 && crest > 0.93f)
                t -= 0.3f;
            Rgb c = dither_pick(sand, std::clamp(t, 0.0f, 1.0f), x, y);
            if (depth == 0)
                c = rise > 0 ? SAND3 : SAND2; // the rim, lit from the top left
            s.set(x, y, c);
        }
    }
    Rng rng{seed + 2u};
    for (int i = 0; i < 14; ++i) {
        const int x = rng_range(rng, 2, s.b.w - 4);
        const int y = tops[x] + rng_range(rng, 3, 12);
        const int w = rng_range(rng, 2, 3);
        for (int k = 0; k < w; ++k) {
            s.set(x + k, y, k == 0 ? SAND2 : SAND1);
            s.set(x + k, y + 1, SAND0);
        }
    }
}

// Swaying kelp: strands that wave as they rise, dark with a lit edge.
void kelp(const Scene &s, int x0, int bottom, int height, uint32_t seed) {
    for (int y = bottom; y > bottom - height; --y) {
        const float k = static_cast<float>(bottom - y);
        const int x = x0 + static_cast<int>(std::lround(4.0f * std::sin(k / 13.0f + seed)));
        s.set(x - 1, y, KELP0);
        s.set(x, y, KELP0);
        s.set(x + 1, y, KELP1);
        if (static_cast<int>(k) % 9 == 4) { // a leaf
            const int side = (static_cast<int>(k) / 9) % 2 ? 1 : -1;
            for (int i = 1; i <= 4; ++i)
                s.set(x + side * (1 + i), y - i / 2, i < 3 ? KELP0 : KELP1);
        }
    }
}

// A far fish, 7 x 3, head to the left: a dark shape against the water with a
// faint lit back, smaller than the ball and nothing like a capsule.
const PixelMap FISH = {
    "..bbb.b", //
    ".fffff.", //
    "..fff.f", //
};

void fish(const Scene &s, int x, int y, bool right) {
    for (size_t j = 0; j < FISH.size(); ++j)
        for (size_t i = 0; i < FISH[j].size(); ++i) {
            const char ch = FISH[j][right ? FISH[j].size() - 1 - i : i];
            if (ch != '.')
                s.set(x + static_cast<int>(i), y + static_cast<int>(j), ch == 'b' ? SEA1 : SEA0);
        }
}

// A shoal swimming one way across the open water.
void shoal(const Scene &s, int x, int y, bool right, uint32_t seed, int count) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i)
        fish(s, x + rng_range(rng, 0, 40), y + rng_range(rng, 0, 18), right);
}

// Stage 4: the open deep: light shafts, kelp and bubbles over a sandy floor.
void draw_deep(const Scene &s) {
    sea(s, 401u);
    light_shafts(s, 402u, 70);
    sea_floor(s, 226.0f, 403u);
    const int xs[6] = {18, 30, 92, 170, 200, 226};
    const int hs[6] = {90, 60, 46, 110, 70, 52};
    for (int i = 0; i < 6; ++i)
        kelp(s, xs[i], 232, hs[i], static_cast<uint32_t>(i * 3));
    shoal(s, 120, 84, false, 405u, 7);
    shoal(s, 40, 120, true, 406u, 4);
    bubbles(s, 404u, 50);
}

// A fan of coral: branches that fork upwards from a foot.
void coral(const Scene &s, float x, float y, float angle, float length, int depth, Rgb c, Rgb tip) {
    const float x1 = x + std::sin(angle) * length, y1 = y - std::cos(angle) * length;
    const int steps = static_cast<int>(length);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const int px = static_cast<int>(std::lround(x + (x1 - x) * t));
        const int py = static_cast<int>(std::lround(y + (y1 - y) * t));
        s.set(px, py, c);
        if (depth > 1)
            s.set(px + 1, py, c);
    }
    if (depth == 0) {
        s.set(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)), tip);
        return;
    }
    coral(s, x1, y1, angle - 0.45f, length * 0.72f, depth - 1, c, tip);
    coral(s, x1, y1, angle + 0.4f, length * 0.7f, depth - 1, c, tip);
}

// Stage 5: a coral reef: fans of rose, gold and violet coral, a shoal of fish.
void draw_reef(const Scene &s) {
    sea(s, 501u);
    light_shafts(s, 502u, 100);
    sea_floor(s, 222.0f, 503u);
    struct Fan {
        float x, length;
        Rgb c, tip;
    };
    const Fan fans[7] = {
        {20, 22, CORAL_ROSE0, CORAL_ROSE1},    {52, 16, CORAL_SAND0, CORAL_SAND1},
        {84, 26, CORAL_ROSE0, CORAL_ROSE1},    {120, 14, CORAL_MAUVE0, CORAL_MAUVE1},
        {150, 24, CORAL_RUST0, CORAL_RUST1},   {186, 18, CORAL_SAND0, CORAL_SAND1},
        {220, 24, CORAL_MAUVE0, CORAL_MAUVE1},
    };
    for (const Fan &f : fans)
        coral(s, f.x, 228.0f, 0.0f, f.length, 4, f.c, f.tip);
    // A shoal swimming right across the open water, and a few going the other way.
    shoal(s, 60, 90, true, 506u, 8);
    shoal(s, 150, 60, false, 507u, 4);
    bubbles(s, 505u, 30);
}

// One glowing crystal: a six-sided prism standing up, lit on its left face.
void crystal(const Scene &s, int x, int bottom, int w, int h, const Ramp &ramp) {
    const int point = std::max(3, w / 2 + 1);
    for (int y = bottom - h; y <= bottom; ++y) {
        const int from_top = y - (bottom - h);
        const int half = from_top < point ? (w / 2) * from_top / point : w / 2;
        for (int i = -half; i <= half; ++i) {
            Rgb c = i < 0 ? ramp[2] : i == 0 ? ramp[3] : ramp[1];
            if (i == -half || i == half)
                c = ramp[0];
            s.set(x + i, y, c);
        }
    }
}

// A crystal hanging from the roof, point down.
void hanging_crystal(const Scene &s, int x, int w, int h, const Ramp &ramp) {
    const int point = std::max(3, w / 2 + 1);
    for (int y = 0; y <= h; ++y) {
        const int from_tip = h - y;
        const int half = from_tip < point ? (w / 2) * from_tip / point : w / 2;
        for (int i = -half; i <= half; ++i) {
            Rgb c = i < 0 ? ramp[2] : i == 0 ? ramp[3] : ramp[1];
            if (i == -half || i == half)
                c = ramp[0];
            s.set(x + i, y, c);
        }
    }
}

// Stage 6: a crystal cavern: dark rock arches, and glowing crystals on the floor.
void draw_crystal_cave(const Scene &s) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float n = fbm(601u, x / 30.0f, y / 30.0f, 4) - 0.5f;
        return dither_pick({SEA0, SEA1, NEBULA0, NEBULA1}, t * 0.9f + 0.35f * n, x, y);
    });
    // The crystals' glow fills the middle of the cave and dies away below.
    glow(s, 121.0f, 110.0f, 100.0f, {SEA1, NEBULA0, NEBULA1});
    // Rock walls closing in at both sides, with a lit inner edge.
    for (int y = 0; y < s.b.h; ++y) {
        const float reach = 18.0f + 20.0f * fbm(602u, 0.3f, y / 26.0f, 4);
        for (int side = 0; side < 2; ++side) {
            const int edge = static_cast<int>(reach + 12.0f * static_cast<float>(y) / s.b.h);
            for (int i = 0; i <= edge; ++i) {
                const int x = side ? s.b.w - 1 - i : i;
                s.set(x, y, i == edge ? pal::NIGHT3 : i > edge - 3 ? pal::NIGHT1 : pal::INK);
            }
        }
    }
    ridge(s, 224.0f, 12.0f, 30.0f, 603u, pal::INK, pal::NIGHT2);
    struct Shard {
        int x, w, h;
    };
    // Low crystals on the floor, dim so the paddle and the capsules stay the
    // brightest things down there, and long ones hanging from the roof.
    const Shard shards[9] = {{44, 9, 16},  {58, 5, 10},  {80, 9, 20},  {102, 5, 9}, {124, 11, 24},
                             {144, 7, 14}, {168, 5, 10}, {186, 9, 18}, {202, 5, 9}};
    const Rgb *const colours[3] = {CRYSTAL_TEAL, CRYSTAL_MAUVE, CRYSTAL_ROSE};
    for (int i = 0; i < 9; ++i) {
        const Rgb *c = colours[i % 3];
        crystal(s, shards[i].x, 238, shards[i].w, shards[i].h, Ramp{pal::INK, c[0], c[1], c[2]});
    }
    const Shard hanging[6] = {{52, 9, 30},  {76, 7, 20},  {112, 11, 40},
                              {136, 7, 24}, {164, 9, 34}, {190, 7, 22}};
    for (int i = 0; i < 6; ++i) {
        const Rgb *c = colours[(i + 1) % 3];
        hanging_crystal(s, hanging[i].x, hanging[i].w, hanging[i].h,
                        Ramp{pal::INK, c[0], c[1], c[2]});
    }
}

// Fractal clouds of gas over the dark, densest a little above the middle
// and thinning out towards the top and the paddle.
void nebula(const Scene &s, uint32_t seed, const Ramp &ramp, float lift) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float hump = std::sin(3.14159f * std::min(1.0f, t * 1.15f));
        const float n = fbm(seed, x / 56.0f, y / 44.0f, 5);
        const float wisp = fbm(seed + 7u, x / 18.0f, y / 12.0f, 3);
        return banded_pick(ramp, (n - 0.3f) * 1.6f * (0.2f + hump * lift) + 0.12f * wisp * hump, x,
                           y);
    });
}

// Stage 7: a rose and violet nebula with a young star in it, high on the left.
void draw_nebula(const Scene &s) {
    nebula(s, 701u, {pal::NIGHT0, NEBULA0, NEBULA1, NEBULA2, NEBULA3}, 1.0f);
    stars(s, 240, 702u, 0, s.b.h, STAR_DIM, STAR);
    const float cx = 60.0f, cy = 92.0f;
    glow(s, cx, cy, 18.0f, {NEBULA2, NEBULA3, STAR_GLINT});
    for (int d = -8; d <= 8; ++d) { // its spikes
        const Rgb c = std::abs(d) < 4 ? STAR_GLINT : NEBULA3;
        s.set(static_cast<int>(cx) + d, static_cast<int>(cy), c);
        s.set(static_cast<int>(cx), static_cast<int>(cy) + d, c);
    }
}

// Stage 8: a ringed planet high on the right, most of it turned away into
// its own night, lit along its upper left edge.
void draw_ringed_planet(const Scene &s) {
    nebula(s, 801u, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3}, 0.8f);
    stars(s, 260, 802u, 0, s.b.h, STAR_DIM, STAR);
    const float cx = 176.0f, cy = 70.0f, r = 30.0f;
    const float tilt = -0.28f;
    auto ring_at = [&](float x, float y, bool front) {
        // Distance along the ring's ellipse, in radii of the planet.
        const float dx = x - cx, dy = y - cy;
        const float u = dx * std::cos(tilt) + dy * std::sin(tilt);
        const float v = -dx * std::sin(tilt) + dy * std::cos(tilt);
        const float e = std::sqrt(u * u + (v * 4.2f) * (v * 4.2f)) / r;
        return (v > 0) == front && e > 1.25f && e < 1.75f && !(e > 1.48f && e < 1.53f);
    };
    for (int y = 0; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (ring_at(px, py, false))
                s.set(x, y, dither_pick({OCHRE0, OCHRE1}, 0.3f + 0.3f * (cy - py) / r, x, y));
            const float dx = px - cx, dy = py - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r) {
                // Banded, lit from the top left, the rest in shadow.
                const float band = std::sin(dy / 4.0f + 2.0f * fbm(803u, dx / 14.0f, dy / 5.0f, 3));
                const float light = -(dx + dy) / (r * 1.4f) + 0.08f * band;
                Rgb c = dither_pick({pal::INK, pal::NIGHT1, OCHRE0, OCHRE1, OCHRE2}, 0.15f + light,
                                    x, y);
                if (d > r - 1.0f)
                    c = pal::INK;
                s.set(x, y, c);
            }
            if (ring_at(px, py, true))
                s.set(x, y,
                      dither_pick({OCHRE0, OCHRE1, OCHRE2}, 0.4f + 0.4f * (cy - py) / r, x, y));
        }
}

// Stage 9: the heart of a galaxy: a spiral of stars round a glowing core
// high in the field, the arms fading to dark towards the paddle.
void draw_galaxy(const Scene &s) {
    const float cx = 150.0f, cy = 66.0f;
    s.paint([&](int x, int y) {
        const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.8f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        const float arm = 0.5f + 0.5f * std::cos(2.0f * a - d / 22.0f);
        const float n = fbm(901u, x / 20.0f, y / 20.0f, 4);
        // Dimmer below the core, where the ball comes down.
        const float below = std::clamp((y - cy) / 90.0f, 0.0f, 1.0f);
        const float t = (arm * 0.7f + n * 0.5f) * std::exp(-d / 100.0f) * (1.1f - 0.7f * below);
        return dither_pick({pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4}, t, x,
                           y);
    });
    stars(s, 320, 902u, 0, s.b.h, STAR_DIM, STAR);
    glow(s, cx, cy, 26.0f, {pal::NIGHT2, pal::NIGHT4, NEBULA3});
    glow(s, cx, cy, 7.0f, {NEBULA3, STAR_GLINT});
}

// Brightness as the eye weighs it, 0 to 255.
float luma(Rgb c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The lower third, where the ball and the capsules come down to the paddle,
// loses its sparkle: more and more of the pixels that stand out brighter than
// the area round them (stars, lamps, dither highlights) take the picture's
// own colour nearest to that area's average, so no new colours come in.
void calm_lower_third(const Scene &s) {
    std::vector<Rgb> colours;
    for (int y = 0; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x)
            if (std::find(colours.begin(), colours.end(), s.get(x, y)) == colours.end())
                colours.push_back(s.get(x, y));
    const int top = s.b.h * 2 / 3 - 10, radius = 2;
    const Image before = s.img;
    auto get = [&](int x, int y) {
        return get_px(before, s.b.x + std::clamp(x, 0, s.b.w - 1),
                      s.b.y + std::clamp(y, 0, s.b.h - 1));
    };
    for (int y = top; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float strength = std::min(0.85f, (y - top) / 40.0f);
            if (bayer4(x, y) >= strength)
                continue;
            float r = 0, g = 0, bl = 0;
            const int n = (2 * radius + 1) * (2 * radius + 1);
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const Rgb c = get(x + dx, y + dy);
                    r += c.r;
                    g += c.g;
                    bl += c.b;
                }
            const Rgb mean{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                           static_cast<uint8_t>(bl / n)};
            if (luma(get(x, y)) < luma(mean) + 12.0f)
                continue;
            float best = 1e9f;
            Rgb pick = get(x, y);
            for (const Rgb &c : colours) {
                const float d = static_cast<float>((c.r - mean.r) * (c.r - mean.r) +
                                                   (c.g - mean.g) * (c.g - mean.g) +
                                                   (c.b - mean.b) * (c.b - mean.b));
                if (d < best) {
                    best = d;
                    pick = c;
                }
            }
            s.set(x, y, pick);
        }
}

// Relative luminance (0 to 1, as contrast ratios use it) and its inverse
// step: a colour scaled in linear light to a given luminance.
float linear(uint8_t c) {
    const float v = c / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
uint8_t encoded(float v) {
    const float e = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::clamp(std::floor(e * 255.0f), 0.0f, 255.0f));
}
float luminance(Rgb c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
Rgb dimmed_to(Rgb c, float lum) {
    const float k = lum / luminance(c);
    return Rgb{encoded(linear(c.r) * k), encoded(linear(c.g) * k), encoded(linear(c.b) * k)};
}

// How bright the scenery may be: the ball's face averages a luminance of
// about 0.65, so it stands out three to one against anything up to 0.18;
// the field keeps a margin under that, and the part where the ball and the
// paddle meet is darker still.
constexpr float FIELD_CEILING = 0.16f;
constexpr float LOWER_CEILING = 0.06f;
constexpr int LOWER_FROM = 150, LOWER_BLEND = 24; // px: the lower part, and the rows into it

float ceiling_at(int y) {
    const float t =
        std::clamp(static_cast<float>(y - (LOWER_FROM - LOWER_BLEND)) / LOWER_BLEND, 0.0f, 1.0f);
    return FIELD_CEILING + (LOWER_CEILING - FIELD_CEILING) * t;
}

// Warp holes of each stage (top-left corners of their 17 x 17 pictures), as
// the game places them.
struct HoleSpot {
    int stage, x, y;
};
constexpr HoleSpot HOLE_SPOTS[] = {
    {5, 191, 129}, {6, 44, 125}, {6, 186, 150}, {7, 30, 151},  {7, 122, 160},
    {7, 212, 15},  {8, 30, 149}, {8, 84, 157},  {8, 106, 97},  {8, 209, 153},
    {9, 23, 159},  {9, 67, 141}, {9, 120, 125}, {9, 153, 156}, {9, 200, 167},
};
constexpr int HOLE_SIZE = 17;
constexpr float HOLE_SHADOW_INNER = 10.0f, HOLE_SHADOW_OUTER = 17.0f; // px from the centre
constexpr float HOLE_SHADOW_DEPTH = 0.3f; // what is left of the light under the shadow

// The colours of what the player tracks: the ball, the paddle, the blocks
// and the items. The scenery never uses one (the outline ink aside).
std::vector<Rgb> play_colours() {
    std::vector<Rgb> colours = {pal::WHITE,  pal::CYAN0,  pal::CYAN1,  pal::CYAN2,  pal::STEEL0,
                                pal::STEEL1, pal::STEEL2, pal::STEEL3, pal::GREEN0, pal::GREEN1,
                                pal::GREEN2, pal::GOLD0,  pal::GOLD1,  pal::GOLD2,  pal::GOLD3,
                                pal::RED0,   pal::RED1,   pal::RED2};
    for (const ItemSprite &item : item_sprites())
        for (const auto &entry : item.legend)
            if (entry.second != pal::INK)
                colours.push_back(entry.second);
    return colours;
}

// The last word on every stage picture: a shadow round each of the stage's
// warp holes, every pixel held under the brightness ceiling of its row, and
// any pixel that happens to match a play colour nudged off it.
void settle_for_play(const Scene &s, int stage) {
    for (const HoleSpot &h : HOLE_SPOTS) {
        if (h.stage != stage)
            continue;
        const float cx = h.x + HOLE_SIZE / 2.0f, cy = h.y + HOLE_SIZE / 2.0f;
        for (int y = h.y - 8; y < h.y + HOLE_SIZE + 8; ++y)
            for (int x = h.x - 8; x < h.x + HOLE_SIZE + 8; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float t = std::clamp(
                    (d - HOLE_SHADOW_INNER) / (HOLE_SHADOW_OUTER - HOLE_SHADOW_INNER), 0.0f, 1.0f);
                const float keep = HOLE_SHADOW_DEPTH + (1.0f - HOLE_SHADOW_DEPTH) * t;
                if (keep >= 1.0f || x < 0 || y < 0 || x >= s.b.w || y >= s.b.h)
                    continue;
                const Rgb c = s.get(x, y);
                if (luminance(c) > 0.0f)
                    s.set(x, y, dimmed_to(c, luminance(c) * keep));
            }
    }
    const std::vector<Rgb> avoid = play_colours();
    for (int y = 0; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            Rgb c = s.get(x, y);
            if (luminance(c) > ceiling_at(y))
                c = dimmed_to(c, ceiling_at(y));
            if (std::find(avoid.begin(), avoid.end(), c) != avoid.end())
                c = dimmed_to(c, luminance(c) * 0.9f);
            s.set(x, y, c);
        }
}

} // namespace

void draw_stage_picture(Image &img, Box b, int stage) {
    const Scene s{img, b};
    switch (stage) {
    case 1:
        draw_moonlit_hills(s);
        break;
    case 2:
        draw_city(s);
        break;
    case 3:
        draw_aurora(s);
        break;
    case 4:
        draw_deep(s);
        break;
    case 5:
        draw_reef(s);
        break;
    case 6:
        draw_crystal_cave(s);
        break;
    case 7:
        draw_nebula(s);
        break;
    case 8:
        draw_ringed_planet(s);
        break;
    default:
        draw_galaxy(s);
        break;
    }
    calm_lower_third(s);
    settle_for_play(s, stage);
}
