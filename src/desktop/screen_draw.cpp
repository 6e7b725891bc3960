// The screens' picture over the window: boxes and text in the game's font,
// scaled onto the window as the game's picture is.
#include "desktop/screen_draw.h"

#include "assetgen/pixel_font.h"
#include "shell/game_view.h"

#include <algorithm>

namespace {

// Drawing goes into a buffer of 320 by 240 pixels, one word each, and a last step enlarges it onto
// the window's surface. clear_overlay comes first, since it sizes the buffer that the drawing
// functions index. Those functions clip to the screen but leave the covered rectangle alone, so
// the caller sets it or grows it with add_cover. overlay_over_window then copies just that
// rectangle, skipping pixels left 0.
Uint32 packed(Colour c) {
    // The top byte keeps even black from being 0, which means see-through: INK (14, 10, 26)
    // becomes 0xff0e0a1a.
    return 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
}

} // namespace

void clear_overlay(Overlay &overlay) {
    overlay.pixels.assign(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
    // A zero width makes overlay_over_window return at once, so a cleared overlay costs nothing.
    overlay.covers = {0, 0, 0, 0};
}

void fill(Overlay &overlay, SDL_Rect r, Colour c) {
    // Both ends are clipped before the loop: x -2 with width 5 paints columns 0 to 2.
    for (int32_t y = std::max<int32_t>(r.y, 0); y < std::min<int32_t>(r.y + r.h, SCREEN_HEIGHT);
         ++y)
        for (int32_t x = std::max<int32_t>(r.x, 0); x < std::min<int32_t>(r.x + r.w, SCREEN_WIDTH);
             ++x)
            overlay.pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)] = packed(c);
}

// The steel box is painted whole and the dark one laid inside it, leaving a one-pixel border. The
// sides must be at least 2, because the inner size is unsigned and would wrap.
void framed_box(Overlay &overlay, SDL_Rect r) {
    fill(overlay, r, STEEL2);
    fill(overlay, {Sint16(r.x + 1), Sint16(r.y + 1), Uint16(r.w - 2), Uint16(r.h - 2)}, NIGHT1);
}

std::string in_font(std::string text) {
    for (char &ch : text)
        if (!pixel_font_has(ch))
            ch = '?';
    return text;
}

void text_at(Overlay &overlay, const std::string &text, int32_t x, int32_t y, Colour c, bool bold,
             int32_t right) {
    if (text.empty())
        return;
    const PixelText set = set_pixel_text(in_font(text), bold);
    // Without this limit a long text would run on into the start of the next pixel row.
    right = std::min<int32_t>(right, SCREEN_WIDTH);
    for (int32_t row = 0; row < PIXEL_FONT_ROWS; ++row)
        for (int32_t col = 0; col < set.w && x + col < right; ++col)
            if (set.on[static_cast<size_t>(row * set.w + col)] && y + row < SCREEN_HEIGHT &&
                y + row >= 0 && x + col >= 0)
                overlay.pixels[static_cast<size_t>((y + row) * SCREEN_WIDTH + x + col)] = packed(c);
}

int32_t text_width(const std::string &text, bool bold) {
    // The text is measured after the same replacement text_at makes, so the width matches what is
    // drawn.
    return set_pixel_text(in_font(text), bold).w;
}

// Each overlay pixel becomes a block of scale by scale window pixels. Nothing is clipped here: the
// covered rectangle must lie within the overlay, and the scaled picture within the window.
int32_t overlay_over_window(const Overlay &overlay, SDL_Surface *window, int32_t scale,
                            int32_t left, int32_t top, SDL_Rect *bands, int32_t count,
                            int32_t max_bands) {
    // A frame that changed nothing left the screens drawn as they were.
    if (overlay.covers.w == 0 || count == 0 || window->format->BytesPerPixel != 4)
        return count;
    // When the window already stores red, green and blue in the overlay's order, dropping the top
    // byte is enough and SDL_MapRGB is skipped for each pixel.
    const bool same_format = window->format->Rmask == 0xff0000 && window->format->Gmask == 0xff00 &&
                             window->format->Bmask == 0xff;
    if (SDL_MUSTLOCK(window))
        SDL_LockSurface(window);
    const SDL_Rect r = overlay.covers;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const Uint32 c = overlay.pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)];
            if (c == 0)
                continue;
            const Uint32 pixel =
                same_format ? c & 0xffffff
                            : SDL_MapRGB(window->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
            for (int32_t dy = 0; dy < scale; ++dy) {
                // The pitch counts bytes, so the row is found through a byte pointer; the column
                // is added after the cast, in whole pixels.
                Uint32 *out = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(window->pixels) +
                                                         (top + y * scale + dy) * window->pitch) +
                              left + x * scale;
                std::fill(out, out + scale, pixel);
            }
        }
    }
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
    // At scale 2 with no margins, a cover of {4, 14, 312, 212} gives the band {8, 28, 624, 424}.
    const SDL_Rect band = {Sint16(left + r.x * scale), Sint16(top + r.y * scale),
                           Uint16(r.w * scale), Uint16(r.h * scale)};
    if (count < max_bands) {
        bands[count++] = band;
    } else {
        // With no room for another band, one band over the whole window replaces them all, so no
        // changed area is left unsent.
        bands[0] = {0, 0, Uint16(window->w), Uint16(window->h)};
        count = 1;
    }
    return count;
}

void lettering_at(Overlay &overlay, const std::string &text, int32_t x, int32_t y, Colour top,
                  Colour body, int32_t split_row, int32_t right) {
    if (text.empty())
        return;
    const PixelText set = set_pixel_text(in_font(text), false);
    right = std::min<int32_t>(right, SCREEN_WIDTH);
    // Anything outside the set text counts as off, so the outline can look at neighbours past the
    // edges.
    const auto on = [&set](int32_t col, int32_t row) {
        return col >= 0 && row >= 0 && col < set.w && row < PIXEL_FONT_ROWS &&
               set.on[static_cast<size_t>(row * set.w + col)];
    };
    const auto put = [&](int32_t px, int32_t py, Colour c) {
        if (px >= 0 && px < right && py >= 0 && py < SCREEN_HEIGHT)
            overlay.pixels[static_cast<size_t>(py * SCREEN_WIDTH + px)] = packed(c);
    };
    // The loop runs one pixel beyond the text on each side, where the outline falls; the added 1
    // in the positions puts row -1 at y and column -1 at x.
    for (int32_t row = -1; row <= PIXEL_FONT_ROWS; ++row)
        for (int32_t col = -1; col <= set.w; ++col) {
            if (on(col, row)) {
                put(x + 1 + col, y + 1 + row, row < split_row ? top : body);
                continue;
            }
            bool edge = false;
            // Diagonal neighbours count too, so the outline closes around corners.
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    edge = edge || on(col + dx, row + dy);
            if (edge)
                put(x + 1 + col, y + 1 + row, INK);
        }
}

void add_cover(Overlay &overlay, SDL_Rect r) {
    const SDL_Rect c = overlay.covers;
    if (c.w == 0 || c.h == 0) {
        // An empty cover is replaced, not merged, or its 0, 0 corner would stretch the result to
        // the top left of the screen.
        overlay.covers = r;
        return;
    }
    // The union is worked out from edges: {10, 10, 20, 20} with {25, 5, 10, 10} gives {10, 5, 25,
    // 25}.
    const int32_t left = std::min<int32_t>(c.x, r.x), top = std::min<int32_t>(c.y, r.y);
    const int32_t right = std::max<int32_t>(c.x + c.w, r.x + r.w);
    const int32_t bottom = std::max<int32_t>(c.y + c.h, r.y + r.h);
    overlay.covers = {Sint16(left), Sint16(top), Uint16(right - left), Uint16(bottom - top)};
}

void face_from_screen(Overlay &overlay, SDL_Surface *screen, SDL_Rect r, int32_t from_x) {
    if (!screen || screen->format->BytesPerPixel != 4)
        return;
    for (int32_t y = std::max<int32_t>(r.y, 0); y < std::min<int32_t>(r.y + r.h, SCREEN_HEIGHT);
         ++y) {
        const Uint32 *row = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
        for (int32_t x = std::max<int32_t>(r.x, 0); x < std::min<int32_t>(r.x + r.w, SCREEN_WIDTH);
             ++x) {
            Uint8 red, green, blue;
            // The second remainder keeps the offset from 0 to 3 left of from_x, where % gives a
            // negative result. With from_x 10, column 8 gives -2, then 2, and so copies column 12.
            SDL_GetRGB(row[from_x + ((x - from_x) % 4 + 4) % 4], screen->format, &red, &green,
                       &blue);
            overlay.pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)] =
                packed(Colour{red, green, blue});
        }
    }
}
