// The harness's screen hash keeps sums for pieces of rows it has met before;
// whatever it kept, each hash is FNV-1a over R, G, B of every pixel, byte
// by byte.
#include "replay/replay.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <functional>

namespace {

uint64_t byte_by_byte(SDL_Surface *s) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 pixel = *reinterpret_cast<const Uint32 *>(
                static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4);
            Uint8 rgb[3];
            SDL_GetRGB(pixel, s->format, &rgb[0], &rgb[1], &rgb[2]);
            for (const Uint8 channel : rgb)
                hash = (hash ^ channel) * 0x100000001b3ull;
        }
    return hash;
}

void put(SDL_Surface *s, int x, int y, Uint32 pixel) {
    *reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4) = pixel;
}

// A few colours in blocks, as the game's screens are.
void paint(SDL_Surface *s, uint32_t seed) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = seed + (x / 8) * 2654435761u + (y / 4) * 40503u;
            v ^= v >> 13;
            put(s, x, y, (v * 0x9e3779b9u) & 0x00ffffff);
        }
}

} // namespace

TEST(ScreenHash, EqualsTheByteByByteHashAsScreensRepeatAndChange) {
    const Uint32 masks[][3] = {{0xff0000, 0xff00, 0xff}, {0xff, 0xff00, 0xff0000}};
    const int sizes[][2] = {{320, 240}, {100, 7}};
    for (const auto &m : masks)
        for (const auto &size : sizes) {
            SDL_Surface *s =
                SDL_CreateRGBSurface(SDL_SWSURFACE, size[0], size[1], 32, m[0], m[1], m[2], 0);
            ASSERT_NE(s, nullptr);
            const int cx = s->w / 2, cy = s->h / 2;
            // Each step changes the screen, then the hash is checked twice.
            const std::function<void()> steps[] = {
                [&] { paint(s, 1); },
                [&] { put(s, cx, cy, 0x123456); },
                [&] { put(s, 0, 0, 0xabcdef); },
                [&] { paint(s, 1); },
                [&] { put(s, s->w - 1, s->h - 1, 0x010203); },
                [&] { paint(s, 2); },
                [&] { SDL_FillRect(s, nullptr, 0); },
                [&] { paint(s, 1); },
            };
            for (const auto &step : steps) {
                step();
                const uint64_t expected = byte_by_byte(s);
                EXPECT_EQ(screen_hash(s), expected);
                EXPECT_EQ(screen_hash(s), expected);
            }
            SDL_FreeSurface(s);
        }
}
