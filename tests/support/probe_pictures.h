// Stand-in pictures whose every pixel names its own position, so a test can
// read off the screen which sheet or backdrop pixel a step copied where.
#pragma once

#include "present/sprites.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <ostream>

// What a screen pixel shows: a pixel of the probe sheet or probe backdrop
// at x, y, or nothing of either (kind NONE).
struct ProbePoint {
    enum Kind { NONE, SHEET, BACKDROP } kind;
    int32_t x, y;
    bool operator==(const ProbePoint &o) const {
        return kind == o.kind && (kind == NONE || (x == o.x && y == o.y));
    }
    bool operator!=(const ProbePoint &o) const { return !(*this == o); }
};

// A screen pixel that shows neither picture.
const ProbePoint NOTHING = {ProbePoint::NONE, -1, -1};

inline ProbePoint sheet_at(int32_t x, int32_t y) {
    return {ProbePoint::SHEET, x, y};
}
inline ProbePoint backdrop_at(int32_t x, int32_t y) {
    return {ProbePoint::BACKDROP, x, y};
}

// Blue carries the marker bit 0x80, the kind in 0x40, the high bits of x
// (below 1024) and y (below 2048); red and green the low bytes.
inline SDL_Surface *make_probe_picture(int32_t w, int32_t h, bool is_backdrop) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            static_cast<Uint32 *>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(
                s->format, static_cast<Uint8>(x & 0xff), static_cast<Uint8>(y & 0xff),
                static_cast<Uint8>(0x80 | (is_backdrop ? 0x40 : 0) | (x >> 8) | ((y >> 8) << 2)));
    return s;
}

// Puts a 640 x 480 probe sheet in sprite_sheet, a 320 x 722 probe backdrop in
// backdrop and a black screen in screen, releasing what they held.
inline void install_probe_pictures() {
    SDL_FreeSurface(sprite_sheet);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
    sprite_sheet = make_probe_picture(640, 480, false);
    backdrop = make_probe_picture(320, 722, true);
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    pictures_replaced();
}

// Swaps only the sheet for the probe sheet (after a step loaded a real one).
inline void install_probe_sheet() {
    SDL_FreeSurface(sprite_sheet);
    sprite_sheet = make_probe_picture(640, 480, false);
    pictures_replaced();
}

// Swaps only the backdrop for the probe backdrop (after a step loaded a real
// one).
inline void install_probe_backdrop() {
    SDL_FreeSurface(backdrop);
    backdrop = make_probe_picture(320, 722, true);
    pictures_replaced();
}

inline void remove_probe_pictures() {
    SDL_FreeSurface(sprite_sheet);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
    sprite_sheet = backdrop = screen = nullptr;
    pictures_replaced();
}

// Another fixture with the probe pictures installed after its own set-up and
// removed again at the end of each test.
template <class Fixture> class WithProbePictures : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        install_probe_pictures();
    }
    void TearDown() override {
        remove_probe_pictures();
        Fixture::TearDown();
    }
};

// The screen pixel at x, y as red, green, blue in 0xRRGGBB.
inline uint32_t screen_rgb(int32_t x, int32_t y) {
    settle_screen();
    const Uint32 pixel = static_cast<Uint32 *>(screen->pixels)[y * screen->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// Which probe pixel the screen shows at x, y.
inline ProbePoint probe_at(int32_t x, int32_t y) {
    const uint32_t rgb = screen_rgb(x, y);
    const uint32_t b = rgb & 0xff;
    if (!(b & 0x80))
        return {ProbePoint::NONE, -1, -1};
    const ProbePoint::Kind kind = (b & 0x40) ? ProbePoint::BACKDROP : ProbePoint::SHEET;
    return {kind, static_cast<int32_t>(((rgb >> 16) & 0xff) | ((b & 0x03) << 8)),
            static_cast<int32_t>(((rgb >> 8) & 0xff) | (((b >> 2) & 0x07) << 8))};
}

// Lets gtest print a probe point.
inline void PrintTo(const ProbePoint &p, std::ostream *os) {
    static const char *const kinds[] = {"none", "sheet", "backdrop"};
    *os << kinds[p.kind] << " " << p.x << "," << p.y;
}
