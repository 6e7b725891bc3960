// The desktop's present: only the rows of the screen that changed are scaled
// and sent. A frame of play changes about a tenth of the rows, and sending
// the whole window each frame made the display server copy ten times what
// the player sees change.
#include "desktop/present.h"

#include "desktop/screens.h"
#include "shell/game_view.h"

#include <algorithm>
#include <cstring>

namespace {

// The columns first to last (inclusive) of a screen row that differ from the
// row shown; first is -1 when none does.
struct ChangedColumns {
    int32_t first, last;
};

ChangedColumns changed_columns(const Uint32 *now, const Uint32 *before) {
    if (std::memcmp(now, before, SCREEN_WIDTH * 4) == 0)
        return {-1, -1};
    int32_t first = 0;
    while (now[first] == before[first])
        ++first;
    int32_t last = SCREEN_WIDTH - 1;
    while (now[last] == before[last])
        --last;
    return {first, last};
}

// Nearest-neighbour scaling of columns first to last of screen rows
// first_row to last_row: each source row is widened once and copied to the
// rows below it.
void scale_rows(SDL_Surface *screen, SDL_Surface *window, const Placement &at, int32_t first_row,
                int32_t last_row, int32_t first, int32_t last) {
    const bool same_format = window->format->Rmask == screen->format->Rmask &&
                             window->format->Gmask == screen->format->Gmask &&
                             window->format->Bmask == screen->format->Bmask;
    const int32_t scale = at.scale;
    const size_t span_bytes = static_cast<size_t>((last - first + 1) * scale) * 4;
    for (int32_t y = first_row; y <= last_row; ++y) {
        const Uint32 *src = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
        Uint8 *first_out = static_cast<Uint8 *>(window->pixels) +
                           (at.top + y * scale) * window->pitch + (at.left + first * scale) * 4;
        Uint32 *out = reinterpret_cast<Uint32 *>(first_out);
        if (same_format) {
            for (int32_t x = first; x <= last; ++x)
                for (int32_t dx = 0; dx < scale; ++dx)
                    *out++ = src[x];
        } else {
            for (int32_t x = first; x <= last; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(src[x], screen->format, &r, &g, &b);
                const Uint32 pixel = SDL_MapRGB(window->format, r, g, b);
                for (int32_t dx = 0; dx < scale; ++dx)
                    *out++ = pixel;
            }
        }
        for (int32_t dy = 1; dy < scale; ++dy)
            std::memcpy(first_out + dy * window->pitch, first_out, span_bytes);
    }
}

SDL_Rect window_rect(const Placement &at, int32_t first_row, int32_t last_row, int32_t first,
                     int32_t last) {
    return {static_cast<Sint16>(at.left + first * at.scale),
            static_cast<Sint16>(at.top + first_row * at.scale),
            static_cast<Uint16>((last - first + 1) * at.scale),
            static_cast<Uint16>((last_row - first_row + 1) * at.scale)};
}

// The whole window: black around the picture, every row scaled.
int32_t redraw_window(SDL_Surface *screen, SDL_Surface *window, const Placement &at,
                      SDL_Rect bands[]) {
    if (at.left > 0 || at.top > 0)
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    scale_rows(screen, window, at, 0, SCREEN_HEIGHT - 1, 0, SCREEN_WIDTH - 1);
    bands[0] = {0, 0, static_cast<Uint16>(window->w), static_cast<Uint16>(window->h)};
    return 1;
}

// The runs of changed rows, each scaled and given as a band; shown takes the
// new rows on the way.
int32_t redraw_changed_rows(SDL_Surface *screen, Uint8 *shown, SDL_Surface *window,
                            const Placement &at, SDL_Rect bands[]) {
    int32_t count = 0;
    int32_t run_first_row = -1;
    ChangedColumns run = {SCREEN_WIDTH, -1};
    // One row past the screen closes the last run.
    for (int32_t y = 0; y <= SCREEN_HEIGHT; ++y) {
        ChangedColumns row = {-1, -1};
        const Uint8 *now = static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch;
        Uint8 *before = shown + y * screen->pitch;
        if (y < SCREEN_HEIGHT) {
            row = changed_columns(reinterpret_cast<const Uint32 *>(now),
                                  reinterpret_cast<const Uint32 *>(before));
        }
        if (row.first >= 0) {
            std::memcpy(before, now, SCREEN_WIDTH * 4);
            if (run_first_row < 0)
                run_first_row = y;
            run.first = std::min(run.first, row.first);
            run.last = std::max(run.last, row.last);
            continue;
        }
        if (run_first_row < 0)
            continue;
        scale_rows(screen, window, at, run_first_row, y - 1, run.first, run.last);
        bands[count++] = window_rect(at, run_first_row, y - 1, run.first, run.last);
        run_first_row = -1;
        run = {SCREEN_WIDTH, -1};
    }
    return count;
}

} // namespace

bool window_placement(const SDL_Surface *window, Placement *at) {
    if (window->w < SCREEN_WIDTH || window->h < SCREEN_HEIGHT)
        return false;
    const int32_t scale = std::min(window->w / SCREEN_WIDTH, window->h / SCREEN_HEIGHT);
    *at = {scale, (window->w - SCREEN_WIDTH * scale) / 2, (window->h - SCREEN_HEIGHT * scale) / 2};
    return true;
}

int32_t present_into_window(SDL_Surface *screen, std::vector<Uint8> &shown, SDL_Surface *window,
                            SDL_Rect bands[MAX_PRESENT_BANDS]) {
    if (screens_changed(game_view()))
        shown.clear(); // the window is drawn again under the desktop's screens
    const size_t bytes = static_cast<size_t>(screen->pitch) * SCREEN_HEIGHT;
    const bool whole = shown.size() != bytes;
    if (whole)
        shown.assign(static_cast<const Uint8 *>(screen->pixels),
                     static_cast<const Uint8 *>(screen->pixels) + bytes);
    // shown holds the frame even when the window cannot show it.
    const auto keep_frame = [&] {
        if (!whole)
            std::memcpy(shown.data(), screen->pixels, bytes);
    };
    Placement at{};
    if (!window_placement(window, &at)) {
        keep_frame();
        return 0;
    }
    if (window->format->BytesPerPixel != 4) {
        // Desktops below 32 bits per pixel are not supported: black.
        if (!whole) {
            keep_frame();
            return 0;
        }
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
        bands[0] = {0, 0, static_cast<Uint16>(window->w), static_cast<Uint16>(window->h)};
        return 1;
    }
    if (SDL_MUSTLOCK(window))
        SDL_LockSurface(window);
    const int32_t count = whole ? redraw_window(screen, window, at, bands)
                                : redraw_changed_rows(screen, shown.data(), window, at, bands);
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
    return screens_over_window(window, at.scale, at.left, at.top, bands, count, MAX_PRESENT_BANDS);
}
