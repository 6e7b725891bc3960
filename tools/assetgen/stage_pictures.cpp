// The nine stage pictures, 242 x 240 each, in three families of three: a
// night over the land (stages 1 to 3), the deep sea (4 to 6) and open space
// (7 to 9). Every picture is darkest at the top, where the blocks stand, and
// keeps its detail low and calm so the ball and paddle read at a glance.
#include "assets.h"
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
constexpr Rgb SEA5{80, 150, 156};
constexpr Rgb SAND0{34, 36, 46};
constexpr Rgb SAND1{58, 54, 58};
constexpr Rgb SAND2{88, 78, 72};
constexpr Rgb SAND3{122, 108, 90};

// Aurora greens over the snow.
constexpr Rgb AURORA0{16, 64, 60};
constexpr Rgb AURORA1{30, 120, 96};
constexpr Rgb AURORA2{90, 200, 150};
constexpr Rgb SNOW0{58, 66, 102};
constexpr Rgb SNOW1{104, 114, 156};
constexpr Rgb SNOW2{160, 170, 206};

// Space: nebula violets and roses, the planet's ochres.
constexpr Rgb NEBULA0{34, 14, 50};
constexpr Rgb NEBULA1{64, 22, 82};
constexpr Rgb NEBULA2{110, 36, 110};
constexpr Rgb NEBULA3{170, 66, 130};
constexpr Rgb OCHRE0{70, 40, 30};
constexpr Rgb OCHRE1{130, 80, 44};
constexpr Rgb OCHRE2{196, 140, 80};
constexpr Rgb OCHRE3{236, 200, 140};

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

// A sky darkening towards the top, its gradient stirred by soft noise.
void sky(const Scene &s, const Ramp &ramp, uint32_t seed, float haze, int bottom) {
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float t = static_cast<float>(y) / bottom;
            const float n = fbm(seed, x / 52.0f, y / 30.0f, 4) - 0.5f;
            s.set(x, y, dither_pick(ramp, t * t * 0.6f + t * 0.4f + haze * n, x, y));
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
            s.set(x, y, pal::WHITE);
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
            s.set(x, y, d > r - 1.2f && dx + dy < 0 ? pal::WHITE : pal::GOLD3);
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

// Stage 1: a moonlit night over rolling hills, a few lit windows below.
void draw_moonlit_hills(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4, pal::DUSK}, 101u,
        0.25f, 200);
    stars(s, 190, 102u, 0, 170, pal::STEEL1, pal::STEEL3);
    moon(s, 204.0f, 172.0f, 11.0f);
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
        s.set(xs[i] + 2, top + 2, pal::GOLD2);
        s.set(xs[i] + 3, top + 2, pal::GOLD3);
        s.set(xs[i] + 2, top + 3, pal::GOLD1);
        s.set(xs[i] + 3, top + 3, pal::GOLD2);
    }
    ridge(s, 236.0f, 8.0f, 30.0f, 105u, pal::NIGHT0, pal::NIGHT1);
}

// Stage 2: a city asleep: towers with scattered lit windows against a violet
// haze, a river of reflected lights at the foot.
void draw_city(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::DUSK, pal::HAZE}, 201u, 0.2f,
        216);
    stars(s, 120, 202u, 0, 130, pal::STEEL1, pal::STEEL3);
    Rng rng{203u};
    // Two rows of towers: far ones in haze, near ones darker and taller.
    for (int row = 0; row < 2; ++row) {
        const Rgb body = row ? pal::INK : pal::NIGHT2;
        const Rgb edge = row ? pal::NIGHT1 : pal::NIGHT3;
        // Cool lamps: the falling capsules are the only warm lights.
        const Rgb lamp = row ? pal::STEEL2 : pal::NIGHT4;
        const Rgb sill = row ? pal::STEEL0 : pal::NIGHT3;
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
                    s.set(x + w / 2, y, y == top - 8 ? pal::RED2 : body);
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

// Stage 3: an aurora over snowy peaks.
void draw_aurora(const Scene &s) {
    sky(s, {pal::NIGHT0, pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3}, 301u, 0.2f, 240);
    stars(s, 200, 302u, 0, 200, pal::STEEL1, pal::STEEL3);
    // Curtains of light: a band that waves across, brightest at its lower hem.
    for (int y = 60; y < 210; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float hem =
                150.0f + 26.0f * std::sin(x / 31.0f) + 14.0f * std::sin(x / 11.0f + 1.3f);
            const float above = hem - y; // px above the hem
            if (above < 0 || above > 80)
                continue;
            const float ray = 0.6f + 0.4f * value_noise(303u, x / 4.0f, 0.0f);
            const float t = ray * (1.0f - above / 80.0f) * (above < 4 ? 1.0f : 0.85f);
            const Rgb c = dither_pick({pal::NIGHT1, AURORA0, AURORA1, AURORA2}, t, x, y);
            if (c != pal::NIGHT1)
                s.set(x, y, c);
        }
    peaks(s, 214.0f, 70.0f, 304u, {SNOW0, SNOW1, SNOW2});
    ridge(s, 232.0f, 12.0f, 24.0f, 305u, pal::NIGHT1, pal::NIGHT2);
}

// The sea's depth: black water at the top growing to teal towards the floor.
void sea(const Scene &s, uint32_t seed) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float n = fbm(seed, x / 40.0f, y / 24.0f, 3) - 0.5f;
        return dither_pick({SEA0, SEA1, SEA2, SEA3, SEA4}, t * t + 0.25f * n, x, y);
    });
}

// Shafts of light slanting down through the water from the lower left.
void light_shafts(const Scene &s, uint32_t seed, int top) {
    for (int y = top; y < s.b.h; ++y)
        for (int x = 0; x < s.b.w; ++x) {
            const float u = (x + (s.b.h - y) * 0.45f) / 26.0f;
            const float shaft = value_noise(seed, u, 0.0f);
            const float fade = static_cast<float>(y - top) / (s.b.h - top);
            if (shaft * fade > 0.5f && bayer4(x, y) < (shaft * fade - 0.5f) * 3.0f) {
                const Rgb c = s.get(x, y);
                s.set(x, y, c == SEA3 ? SEA4 : c == SEA2 ? SEA3 : c == SEA1 ? SEA2 : c);
            }
        }
}

// Rising bubbles: small rings with a glint.
void bubbles(const Scene &s, uint32_t seed, int count) {
    Rng rng{seed};
    for (int i = 0; i < count; ++i) {
        const int x = rng_range(rng, 4, s.b.w - 5), y = rng_range(rng, 60, s.b.h - 20);
        const int r = rng_range(rng, 0, 3) == 0 ? 2 : 1;
        if (r == 1) {
            s.set(x, y, SEA5);
            continue;
        }
        for (int d = -1; d <= 1; ++d) {
            s.set(x + d, y - 2, SEA5);
            s.set(x + d, y + 2, SEA4);
            s.set(x - 2, y + d, SEA5);
            s.set(x + 2, y + d, SEA4);
        }
        s.set(x - 1, y - 1, pal::WHITE);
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
        s.set(x - 1, y, pal::GREEN0);
        s.set(x, y, pal::GREEN0);
        s.set(x + 1, y, AURORA0);
        if (static_cast<int>(k) % 9 == 4) { // a leaf
            const int side = (static_cast<int>(k) / 9) % 2 ? 1 : -1;
            for (int i = 1; i <= 4; ++i)
                s.set(x + side * (1 + i), y - i / 2, i < 3 ? pal::GREEN0 : AURORA0);
        }
    }
}

// A fish, 14 x 8, head to the left: dark outline, lit back, shaded belly,
// a forked tail and a dark eye with a glint. Colours are sunk a little towards the water
// so the fish stay part of the backdrop.
const PixelMap FISH = {
    "....oooo......", //
    "..oohhhhoo.ooo", //
    ".ohewhhhffotto", //
    "ohhhhhhffftto.", //
    "osfffffffftto.", //
    ".ossfffsssotto", //
    "..oossssoo.ooo", //
    "....oooo......", //
};

struct FishColours {
    Rgb light, body, belly, tail;
};

void fish(const Scene &s, int x, int y, bool right, const FishColours &c) {
    auto sunk = [](Rgb colour) { return mix(colour, SEA2, 0.2f); };
    const Legend legend = {{'o', pal::INK},     {'e', pal::INK},      {'h', sunk(c.light)},
                           {'f', sunk(c.body)}, {'s', sunk(c.belly)}, {'t', sunk(c.tail)}};
    for (size_t j = 0; j < FISH.size(); ++j)
        for (size_t i = 0; i < FISH[j].size(); ++i) {
            const char ch = FISH[j][right ? FISH[j].size() - 1 - i : i];
            if (ch == '.')
                continue;
            for (const auto &entry : legend)
                if (entry.first == ch)
                    s.set(x + static_cast<int>(i), y + static_cast<int>(j), entry.second);
        }
}

const FishColours GOLD_FISH{pal::GOLD2, pal::ORANGE1, pal::GOLD0, pal::ORANGE2};
const FishColours BLUE_FISH{pal::CYAN2, pal::CYAN1, pal::CYAN0, pal::BLUE2};

// Stage 4: the open deep: light shafts, kelp and bubbles over a sandy floor.
void draw_deep(const Scene &s) {
    sea(s, 401u);
    light_shafts(s, 402u, 70);
    sea_floor(s, 226.0f, 403u);
    const int xs[6] = {18, 30, 92, 170, 200, 226};
    const int hs[6] = {90, 60, 46, 110, 70, 52};
    for (int i = 0; i < 6; ++i)
        kelp(s, xs[i], 232, hs[i], static_cast<uint32_t>(i * 3));
    fish(s, 120, 150, false, BLUE_FISH);
    fish(s, 136, 158, false, BLUE_FISH);
    fish(s, 54, 184, true, GOLD_FISH);
    bubbles(s, 404u, 70);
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
        {20, 22, pal::PINK0, pal::PINK1},  {52, 16, pal::GOLD0, pal::ORANGE1},
        {84, 26, pal::PINK1, pal::PINK2},  {120, 14, NEBULA1, pal::VIOLET1},
        {150, 24, pal::RED0, pal::RED1},   {186, 18, pal::GOLD0, pal::GOLD1},
        {220, 24, pal::PINK0, pal::PINK1},
    };
    for (const Fan &f : fans)
        coral(s, f.x, 228.0f, 0.0f, f.length, 4, f.c, f.tip);
    // A shoal swimming right across the open water, and two going the other way.
    struct Swimmer {
        int x, y;
        bool right;
    };
    const Swimmer shoal[7] = {{70, 148, true},  {88, 140, true},  {92, 156, true},
                              {108, 148, true}, {112, 162, true}, {172, 126, false},
                              {190, 134, false}};
    for (int i = 0; i < 7; ++i)
        fish(s, shoal[i].x, shoal[i].y, shoal[i].right, i < 5 ? GOLD_FISH : BLUE_FISH);
    bubbles(s, 505u, 40);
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

// Stage 6: a crystal cavern: dark rock arches, and glowing crystals on the floor.
void draw_crystal_cave(const Scene &s) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float n = fbm(601u, x / 30.0f, y / 30.0f, 4) - 0.5f;
        return dither_pick({SEA0, SEA1, NEBULA0, NEBULA1}, t * 0.9f + 0.35f * n, x, y);
    });
    glow(s, 121.0f, 250.0f, 120.0f, {SEA1, NEBULA1, NEBULA2, pal::VIOLET1});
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
    const Shard shards[9] = {{44, 11, 34}, {58, 7, 20},  {80, 13, 48},  {102, 7, 18}, {124, 15, 58},
                             {144, 9, 30}, {168, 7, 22}, {186, 13, 44}, {202, 7, 18}};
    for (int i = 0; i < 9; ++i) {
        const Ramp ramp = i % 3 == 0   ? Ramp{pal::INK, pal::CYAN0, pal::CYAN1, pal::CYAN2}
                          : i % 3 == 1 ? Ramp{pal::INK, NEBULA1, pal::VIOLET1, pal::VIOLET2}
                                       : Ramp{pal::INK, pal::PINK0, pal::PINK1, pal::PINK2};
        crystal(s, shards[i].x, 230, shards[i].w, shards[i].h, ramp);
    }
}

// Fractal clouds of gas over the dark, denser towards the bottom.
void nebula(const Scene &s, uint32_t seed, const Ramp &ramp, float lift) {
    s.paint([&](int x, int y) {
        const float t = static_cast<float>(y) / s.b.h;
        const float n = fbm(seed, x / 56.0f, y / 44.0f, 5);
        const float wisp = fbm(seed + 7u, x / 18.0f, y / 12.0f, 3);
        return dither_pick(ramp, (n - 0.3f) * 1.6f * (0.25f + t * lift) + 0.15f * wisp * t, x, y);
    });
}

// Stage 7: a rose and violet nebula with a bright young star in it.
void draw_nebula(const Scene &s) {
    nebula(s, 701u, {pal::NIGHT0, NEBULA0, NEBULA1, NEBULA2, NEBULA3}, 1.1f);
    stars(s, 240, 702u, 0, s.b.h, pal::STEEL1, pal::STEEL3);
    // The star stands at the left, above the paddle's lower third.
    glow(s, 56.0f, 142.0f, 20.0f, {NEBULA2, NEBULA3, pal::PINK2});
    for (int d = -9; d <= 9; ++d) { // its spikes
        const Rgb c = std::abs(d) < 4 ? pal::WHITE : pal::PINK2;
        s.set(56 + d, 142, c);
        s.set(56, 142 + d, c);
    }
}

// Stage 8: a ringed planet rising at the lower right, a small moon beside it.
void draw_ringed_planet(const Scene &s) {
    nebula(s, 801u, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3}, 0.8f);
    stars(s, 260, 802u, 0, s.b.h, pal::STEEL1, pal::STEEL3);
    const float cx = 170.0f, cy = 222.0f, r = 70.0f;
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
                s.set(x, y,
                      dither_pick({OCHRE0, OCHRE1, OCHRE2}, 0.4f + 0.3f * (cy - py) / r, x, y));
            const float dx = px - cx, dy = py - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r) {
                // Banded, lit from the top left.
                const float band = std::sin(dy / 5.0f + 2.0f * fbm(803u, dx / 30.0f, dy / 8.0f, 3));
                const float light = -(dx + dy) / (r * 1.5f) + 0.1f * band;
                Rgb c =
                    dither_pick({pal::INK, OCHRE0, OCHRE1, OCHRE2, OCHRE3}, 0.35f + light, x, y);
                if (d > r - 1.0f)
                    c = pal::INK;
                s.set(x, y, c);
            }
            if (ring_at(px, py, true))
                s.set(x, y,
                      dither_pick({OCHRE1, OCHRE2, OCHRE3}, 0.5f + 0.4f * (cy - py) / r, x, y));
        }
    // The small moon, grey and cratered.
    for (int y = 170; y < 194; ++y)
        for (int x = 36; x < 60; ++x) {
            const float dx = x + 0.5f - 48.0f, dy = y + 0.5f - 182.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 11.0f)
                continue;
            float light = -(dx + dy) / 15.0f + 0.2f;
            if (value_noise(804u, x / 3.0f, y / 3.0f) > 0.75f)
                light -= 0.35f;
            s.set(x, y,
                  d > 10.0f ? pal::INK
                            : dither_pick({pal::STEEL0, pal::STEEL1, pal::STEEL2, pal::STEEL3},
                                          0.45f + light, x, y));
        }
}

// Stage 9: the heart of a galaxy: a spiral of stars round a blazing core,
// the arms fading to dark at the top and towards the paddle.
void draw_galaxy(const Scene &s) {
    // The core stands in the middle of the field, right of centre, above
    // where the ball and the capsules come down to the paddle.
    const float cx = 160.0f, cy = 140.0f;
    s.paint([&](int x, int y) {
        const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.8f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        const float arm = 0.5f + 0.5f * std::cos(2.0f * a - d / 22.0f);
        const float n = fbm(901u, x / 20.0f, y / 20.0f, 4);
        // Dimmer below the core, where the ball comes down.
        const float below = std::clamp((y - cy) / 70.0f, 0.0f, 1.0f);
        const float t = (arm * 0.7f + n * 0.5f) * std::exp(-d / 100.0f) * (1.1f - 0.5f * below);
        return dither_pick(
            {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::BLUE1, pal::VIOLET1}, t, x,
            y);
    });
    stars(s, 320, 902u, 0, s.b.h, pal::STEEL1, pal::STEEL3);
    // The core stays no brighter than violet but for a small heart, so the
    // ball still shows against it.
    glow(s, cx, cy, 28.0f, {pal::NIGHT2, pal::VIOLET1, pal::VIOLET2});
    glow(s, cx, cy, 6.0f, {pal::VIOLET2, pal::GOLD3});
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
}
