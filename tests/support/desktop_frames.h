// The desktop's frames as its tests run them, on the fake clock, and what
// the window shows of them.
#pragma once

#include "desktop/desktop.h"
#include "shell/loop_state.h"
#include "support/desktop_events.h"

#include <SDL/SDL.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <unistd.h>

inline void run_frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        fake_now += 26;
        desktop_run_frame();
    }
}

// Runs frames until the game is in that state, at most limit.
inline bool run_until(int32_t state, int32_t limit = 1000) {
    for (int32_t f = 0; f < limit && loop.game_state != state; ++f)
        run_frames(1);
    return loop.game_state == state;
}

// A new folder for a test's files, named from prefix.
inline std::string new_test_folder(const std::string &prefix) {
    std::string made = prefix + "-XXXXXX";
    return std::string(mkdtemp(made.data()));
}

// A surface's pixel at the game's screen pixel x, y, where the screen lies
// at scale, centred, as 0xRRGGBB.
inline uint32_t pixel_at(SDL_Surface *surface, int32_t scale, int32_t x, int32_t y) {
    const int32_t left = (surface->w - 320 * scale) / 2, top = (surface->h - 240 * scale) / 2;
    const Uint32 pixel = *reinterpret_cast<const Uint32 *>(
        static_cast<const Uint8 *>(surface->pixels) + (top + y * scale) * surface->pitch +
        (left + x * scale) * 4);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// The window's pixel at the game's screen pixel x, y.
inline uint32_t window_pixel(int32_t x, int32_t y) {
    SDL_Surface *window = SDL_GetVideoSurface();
    return pixel_at(window, std::min(window->w / 320, window->h / 240), x, y);
}
