// The hit colours of the blocks as players with each of the three common
// colour-vision deficiencies see them: each block picture's main colour from
// the generated sprite sheet, through the Machado, Oliveira and Fernandes
// (2009) simulation at full severity, and every pair's CIEDE2000 distance,
// printed as a table. Where a pair comes close the hit marks tell the blocks
// apart; the test holds the figures where they stand.
#include "present/sheet_rects.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

using Rgb = std::array<double, 3>; // linear light, 0 to 1
using Matrix = std::array<Rgb, 3>;

struct Vision {
    const char *name;
    Matrix m; // on linear RGB
};

const Vision VISIONS[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

const char *const BLOCK_NAMES[4] = {"1 hit", "2 hits", "3 hits", "steel"};

double to_linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour most of the picture's pixels have.
Rgb main_colour(SDL_Surface *sheet, const SpriteRect &r) {
    std::map<Uint32, int32_t> counts;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const Uint8 *p = static_cast<const Uint8 *>(sheet->pixels) + y * sheet->pitch +
                             x * sheet->format->BytesPerPixel;
            Uint32 value = 0;
            std::memcpy(&value, p, sheet->format->BytesPerPixel);
            ++counts[value];
        }
    Uint32 most = 0;
    int32_t seen = 0;
    for (const auto &[value, n] : counts)
        if (n > seen) {
            most = value;
            seen = n;
        }
    Uint8 red, green, blue;
    SDL_GetRGB(most, sheet->format, &red, &green, &blue);
    std::printf("main colour #%02x%02x%02x, %d of %d pixels\n", red, green, blue, seen, r.w * r.h);
    return {to_linear(red / 255.0), to_linear(green / 255.0), to_linear(blue / 255.0)};
}

Rgb simulated(const Rgb &c, const Matrix &m) {
    Rgb out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = std::fmin(1, std::fmax(0, m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2]));
    return out;
}

// CIELAB under D65 from linear sRGB.
Rgb lab(const Rgb &c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000, with kL = kC = kH = 1.
double ciede2000(const Rgb &lab1, const Rgb &lab2) {
    const double pi = std::acos(-1.0);
    auto deg = [pi](double r) { return r * 180 / pi; };
    auto rad = [pi](double d) { return d * pi / 180; };
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double c_mean = (c1 + c2) / 2;
    const double g =
        0.5 * (1 - std::sqrt(std::pow(c_mean, 7) / (std::pow(c_mean, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]), cp2 = std::hypot(a2, lab2[2]);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(lab1[2], a1), h2 = hue(lab2[2], a2);
    const double dl = lab2[0] - lab1[0], dc = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double d_big_h = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double l_mean = (lab1[0] + lab2[0]) / 2, cp_mean = (cp1 + cp2) / 2;
    double h_mean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            h_mean = (h1 + h2) / 2;
        else
            h_mean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(h_mean - 30)) + 0.24 * std::cos(rad(2 * h_mean)) +
                     0.32 * std::cos(rad(3 * h_mean + 6)) - 0.20 * std::cos(rad(4 * h_mean - 63));
    const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
    const double rc =
        2 * std::sqrt(std::pow(cp_mean, 7) / (std::pow(cp_mean, 7) + std::pow(25.0, 7)));
    const double sl =
        1 + 0.015 * std::pow(l_mean - 50, 2) / std::sqrt(20 + std::pow(l_mean - 50, 2));
    const double sc = 1 + 0.045 * cp_mean, sh = 1 + 0.015 * cp_mean * t;
    const double rt = -std::sin(rad(2 * d_theta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(d_big_h / sh, 2) +
                     rt * (dc / sc) * (d_big_h / sh));
}

} // namespace

// The published pairs of Sharma, Wu and Dalal (2005) that check CIEDE2000.
TEST(ColourVision, TheColourDistanceMatchesItsReferencePairs) {
    EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(ciede2000({50, -1.3802, -84.2814}, {50, 0, -82.7485}), 1.0000, 1e-4);
    EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(ciede2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644,
                1e-4);
}

// Every pair of the four block colours, for each vision, stays apart at a
// glance (CIEDE2000 above 5). The closest, one hit against three under
// deuteranopia, is under 10: the hit marks are what tells those apart.
TEST(ColourVision, EveryPairOfHitColoursStaysApartForEachVision) {
    SDL_Surface *sheet = IMG_Load("Quorvex/Char_00.pce");
    ASSERT_NE(sheet, nullptr) << IMG_GetError();
    Rgb colours[4];
    for (size_t b = 0; b < 4; ++b)
        colours[b] = main_colour(sheet, BLOCK_PICTURES[b]);
    SDL_FreeSurface(sheet);
    std::printf("%-13s", "CIEDE2000");
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            std::printf("  %s/%s", BLOCK_NAMES[i], BLOCK_NAMES[j]);
    std::printf("\n");
    for (const Vision &vision : VISIONS) {
        std::printf("%-13s", vision.name);
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < 4; ++j) {
                const double d = ciede2000(lab(simulated(colours[i], vision.m)),
                                           lab(simulated(colours[j], vision.m)));
                std::printf(
                    "  %*.1f",
                    static_cast<int>(std::strlen(BLOCK_NAMES[i]) + std::strlen(BLOCK_NAMES[j]) + 1),
                    d);
                EXPECT_GT(d, 5.0) << vision.name << ": " << BLOCK_NAMES[i] << " and "
                                  << BLOCK_NAMES[j];
            }
        std::printf("\n");
    }
}
