// The desktop's present sends only the bands of the window that changed:
// whatever it skipped, the window must hold what scaling the whole screen
// would give, and every window pixel that changed must lie in a band sent.
#include "desktop/present.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <functional>
#include <vector>

namespace {

// Checks present_into_window against a slow, pixel by pixel account of what the window should
// hold. For each window size one screen, one window and one `shown` buffer go through a chain of
// steps, each working on the pixels the last one left, so moving a step can change the band counts
// expected. After each step the window is compared with whole_window, and its changes with the
// bands returned. The pixel helpers need 32-bit surfaces, and step rows by the pitch, which is in
// bytes.
Uint32 &pixel_at(SDL_Surface *s, int x, int y) {
    return *reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4);
}

// The whole screen scaled by the largest whole number that fits, centred on
// black, in the window's format.
std::vector<Uint32> whole_window(SDL_Surface *screen, SDL_Surface *window) {
    // For 1001 x 777 the scale is min(3, 3) = 3, left is 41 / 2 = 20 and top is 57 / 2 = 28, so
    // the odd pixel goes to the right and the bottom. A window smaller than the screen would give
    // scale 0 and a division by zero below.
    const int scale = std::min(window->w / screen->w, window->h / screen->h);
    const int left = (window->w - screen->w * scale) / 2;
    const int top = (window->h - screen->h * scale) / 2;
    std::vector<Uint32> out(static_cast<size_t>(window->w * window->h));
    for (int y = 0; y < window->h; ++y)
        for (int x = 0; x < window->w; ++x) {
            // Division rounds toward zero, so with left 20 and scale 3, x = 19 also gives column
            // 0. That is why the border is told by x >= left and y >= top, not by sx and sy.
            const int sx = (x - left) / scale, sy = (y - top) / scale;
            Uint8 r = 0, g = 0, b = 0;
            if (x >= left && y >= top && sx < screen->w && sy < screen->h)
                SDL_GetRGB(pixel_at(screen, sx, sy), screen->format, &r, &g, &b);
            out[y * window->w + x] = SDL_MapRGB(window->format, r, g, b);
        }
    return out;
}

// Rows are packed without the pitch's padding, in whole_window's order, so the two vectors compare
// directly.
std::vector<Uint32> window_pixels(SDL_Surface *window) {
    std::vector<Uint32> out;
    for (int y = 0; y < window->h; ++y)
        for (int x = 0; x < window->w; ++x)
            out.push_back(pixel_at(window, x, y));
    return out;
}

// Right and bottom edges are exclusive. With a count of 0 no pixel is inside, so any change at all
// counts as outside.
bool in_a_band(int x, int y, const SDL_Rect *bands, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (x >= bands[i].x && x < bands[i].x + bands[i].w && y >= bands[i].y &&
            y < bands[i].y + bands[i].h)
            return true;
    return false;
}

void paint(SDL_Surface *s, uint32_t seed) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = seed + (x / 8) * 2654435761u + (y / 4) * 40503u;
            v ^= v >> 13;
            // The mask keeps the byte outside the colour masks at zero, as SDL_MapRGB leaves it,
            // so whole 32-bit values can be compared.
            pixel_at(s, x, y) = (v * 0x9e3779b9u) & 0x00ffffff;
        }
}

void fill(SDL_Surface *s, int x, int y, int w, int h, Uint32 colour) {
    // SDL_FillRect may write the clipped rectangle back, so it gets a local one.
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, colour);
}

struct WindowCase {
    int w, h;
    Uint32 rmask, gmask, bmask;
};

} // namespace

TEST(DesktopPresent, WindowMatchesAWholePresentAndChangesOnlyInsideTheBandsSent) {
    const WindowCase windows[] = {
        {320, 240, 0xff0000, 0xff00, 0xff},  // scale 1, no border
        {960, 720, 0xff0000, 0xff00, 0xff},  // scale 3, as measured
        {1001, 777, 0xff0000, 0xff00, 0xff}, // scale 3, black around
        {700, 500, 0xff, 0xff00, 0xff0000},  // scale 2, another pixel format
    };
    for (const WindowCase &c : windows) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        SDL_Surface *screen =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
        SDL_Surface *window =
            SDL_CreateRGBSurface(SDL_SWSURFACE, c.w, c.h, 32, c.rmask, c.gmask, c.bmask, 0);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(window, nullptr);
        // Grey rather than black, so a border the first present failed to paint would show.
        SDL_FillRect(window, nullptr, 0x777777); // whatever a new window holds
        std::vector<Uint8> shown;
        // Each step changes the screen (or not); then it is presented.
        struct Step {
            const char *what;
            // Runs when the loop reaches the step, not when the table is built.
            std::function<void()> change;
            int32_t bands; // -1: any number but 0
        };
        const Step steps[] = {
            {"first frame", [&] { paint(screen, 1); }, 1},
            {"nothing changed", [] {}, 0},
            {"top left pixel", [&] { pixel_at(screen, 0, 0) ^= 0x010000; }, 1},
            {"bottom right pixel", [&] { pixel_at(screen, 319, 239) ^= 0x000001; }, 1},
            {"two apart",
             [&] {
                 // Rows 20 to 22 and 100 to 139 change with untouched rows between, hence two
                 // bands.
                 fill(screen, 10, 20, 5, 3, 0x102030), fill(screen, 200, 100, 30, 40, 0xfedcba);
             },
             2},
            {"rows next to each other",
             [&] { fill(screen, 0, 50, 1, 1, 1), fill(screen, 319, 51, 1, 1, 2); }, 1},
            // A band spans the widest changed columns of all its rows, whichever
            // row reaches farthest.
            {"rows next to each other, the first reaching farther right",
             [&] { fill(screen, 319, 60, 1, 1, 3), fill(screen, 0, 61, 1, 1, 4); }, 1},
            {"three rows, the middle one widest",
             [&] {
                 // The changed columns are 150 to 151, 3 to 312 and 160 to 161; the one band has
                 // to span 3 to 312.
                 fill(screen, 150, 70, 2, 1, 5), fill(screen, 3, 71, 310, 1, 6),
                     fill(screen, 160, 72, 2, 1, 7);
             },
             1},
            {"a pixel put back", [&] { pixel_at(screen, 0, 0) ^= 0x010000; }, 1},
            {"every row", [&] { paint(screen, 2); }, 1},
            {"every other row",
             [&] {
                 // Rows 0, 2, up to 238 change, each parted from the next by an untouched row: 120
                 // bands, the most 240 rows can give.
                 for (int y = 0; y < 240; y += 2)
                     fill(screen, y, y, 1, 1, 0xabcdef);
             },
             120},
            {"nothing again", [] {}, 0},
            {"contents lost",
             [&] {
                 // An empty `shown` says nothing is known of the window, so all of it, border
                 // included, must be sent again though the screen is unchanged.
                 shown.clear();
                 SDL_FillRect(window, nullptr, 0x333333);
             },
             1},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            // Taken after the change, because "contents lost" alters the window itself. Taken
            // earlier, the repainted pixels would look unchanged and the band check would prove
            // nothing.
            const std::vector<Uint32> before = window_pixels(window);
            SDL_Rect bands[MAX_PRESENT_BANDS];
            const int32_t count = present_into_window(screen, shown, window, bands);
            if (step.bands >= 0) {
                EXPECT_EQ(count, step.bands);
            }
            EXPECT_EQ(window_pixels(window), whole_window(screen, window));
            const std::vector<Uint32> after = window_pixels(window);
            // Counted rather than expected one by one, so a failure gives one message, not up to
            // 691,200 for the 960 x 720 window.
            int outside = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (after[y * c.w + x] != before[y * c.w + x] && !in_a_band(x, y, bands, count))
                        ++outside;
            EXPECT_EQ(outside, 0);
            // SDL_UpdateRects does not clip its rectangles, so a band must not pass the window's
            // edges.
            for (int32_t i = 0; i < count; ++i) {
                EXPECT_LE(bands[i].x + bands[i].w, c.w);
                EXPECT_LE(bands[i].y + bands[i].h, c.h);
            }
        }
        SDL_FreeSurface(window);
        SDL_FreeSurface(screen);
    }
}
