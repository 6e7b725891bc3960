// A stand-in sprite sheet whose every pixel names its own sheet position, so
// a test can read off the screen which sheet pixel a step copied where.
#pragma once

#include "present/sprites.h"

#include <SDL/SDL.h>
#include <cstdint>

struct SheetPoint {
    int32_t x, y; // sheet px; -1, -1 for a screen pixel no sheet pixel reached
    bool operator==(const SheetPoint &o) const { return x == o.x && y == o.y; }
};

inline Uint32 probe_colour(SDL_PixelFormat *format, int32_t x, int32_t y) {
    return SDL_MapRGB(format, static_cast<Uint8>(x & 0xff), static_cast<Uint8>(y & 0xff),
                      static_cast<Uint8>(0x80 | (x >> 8) | ((y >> 8) << 4)));
}

// Puts a 640 x 480 coded sheet in sprite_sheet, a plain black backdrop in
// backdrop and a fresh screen in screen.
inline void install_probe_sheet() {
    sprite_sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x)
            static_cast<Uint32 *>(sprite_sheet->pixels)[y * sprite_sheet->pitch / 4 + x] =
                probe_colour(sprite_sheet->format, x, y);
    backdrop = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
}

inline void remove_probe_sheet() {
    SDL_FreeSurface(sprite_sheet);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
    sprite_sheet = backdrop = screen = nullptr;
}

// Which sheet pixel the screen shows at x, y.
inline SheetPoint sheet_point_at(int32_t x, int32_t y) {
    const Uint32 pixel = static_cast<Uint32 *>(screen->pixels)[y * screen->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    if (!(b & 0x80))
        return {-1, -1};
    return {r | ((b & 0x0f) << 8), g | (((b >> 4) & 0x07) << 8)};
}
