// SDL_ttf rendering with a dark outline and hard outer edges.
#include "lettering.h"

#include "pixel_font.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void init_ttf() {
    static bool done = false;
    if (done)
        return;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init failed: %s\n", TTF_GetError());
        std::exit(1);
    }
    done = true;
}

// Text up to this size is set in the game's own pixel font (bold from
// PIXEL_BOLD_FROM): at that size a vector font's hinting merges dots into
// stems and closes counters.
constexpr int PIXEL_FONT_UP_TO = 12; // px
constexpr int PIXEL_BOLD_FROM = 10;  // px
// Larger text is snapped to hard edges like the sprites round it: every pixel
// the glyph covers by at least this much takes a fill band's colour and the
// rest the outline's, with no blend between them.
constexpr uint8_t CRISP_COVERAGE = 100;

// Glyph coverage 0-255 for each pixel of the rendered text, with a margin of
// two pixels all round for the outline and the shadow.
struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    bool pixel_font = false; // lines keep the cap line at their top
};

Coverage set_in_pixel_font(const std::string &text, int size) {
    const PixelText t = set_pixel_text(text, size >= PIXEL_BOLD_FROM);
    Coverage cov;
    cov.w = t.w + 4;
    cov.h = PIXEL_FONT_ROWS + 4;
    cov.pixel_font = true;
    cov.a.assign(static_cast<size_t>(cov.w) * cov.h, 0);
    for (int y = 0; y < PIXEL_FONT_ROWS; ++y)
        for (int x = 0; x < t.w; ++x)
            if (t.on[static_cast<size_t>(y) * t.w + x])
                cov.a[static_cast<size_t>(y + 2) * cov.w + x + 2] = 255;
    return cov;
}

Coverage rasterise(const std::string &text, const TextStyle &style, int size) {
    if (size <= PIXEL_FONT_UP_TO)
        return set_in_pixel_font(text, size);
    init_ttf();
    std::string path = std::string(ASSETGEN_FONT_DIR) + "/" + style.font;
    TTF_Font *font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "cannot open font %s: %s\n", path.c_str(), TTF_GetError());
        std::exit(1);
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    SDL_Color white{255, 255, 255, 0};
    SDL_Surface *s = style.solid ? TTF_RenderUTF8_Solid(font, text.c_str(), white)
                                 : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!s) {
        std::fprintf(stderr, "cannot render '%s': %s\n", text.c_str(), TTF_GetError());
        std::exit(1);
    }
    Coverage cov;
    cov.w = s->w + 4;
    cov.h = s->h + 4;
    cov.a.assign(static_cast<size_t>(cov.w) * cov.h, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t *row = static_cast<const uint8_t *>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t a = 0;
            if (style.solid) {
                a = row[x] ? 255 : 0;
            } else {
                uint32_t p = reinterpret_cast<const uint32_t *>(row)[x];
                a = static_cast<uint8_t>((p & s->format->Amask) >> s->format->Ashift);
                a = a >= CRISP_COVERAGE ? 255 : 0;
            }
            cov.a[static_cast<size_t>(y + 2) * cov.w + x + 2] = a;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return cov;
}

Image compose(const Coverage &cov, const TextStyle &style) {
    auto at = [&cov](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= cov.w || y >= cov.h)
            return 0;
        return cov.a[static_cast<size_t>(y) * cov.w + x];
    };
    const int strong = 100;
    // Rows that hold letter body: the fill bands span these.
    int top = cov.h, bottom = -1;
    for (int y = 0; y < cov.h; ++y)
        for (int x = 0; x < cov.w; ++x)
            if (at(x, y) >= strong) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Image img = make_image(cov.w, cov.h);
    if (bottom < 0)
        return img;
    std::vector<uint8_t> region(cov.a.size(), 0);
    for (int y = 0; y < cov.h; ++y)
        for (int x = 0; x < cov.w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = at(x + dx, y + dy) >= strong;
            if (!near)
                continue;
            region[static_cast<size_t>(y) * cov.w + x] = 1;
            int n = static_cast<int>(style.fill.size());
            float t = bottom > top ? static_cast<float>(y - top) / (bottom - top + 1) : 0.0f;
            Rgb fill = style.fill[std::clamp(static_cast<int>(t * n), 0, n - 1)];
            set_px(img, x, y, mix(style.outline, fill, at(x, y) / 255.0f));
        }
    if (style.shadow)
        for (int y = cov.h - 1; y > 0; --y)
            for (int x = cov.w - 1; x > 0; --x)
                if (!region[static_cast<size_t>(y) * cov.w + x] &&
                    region[static_cast<size_t>(y - 1) * cov.w + x - 1])
                    set_px(img, x, y, style.shadow_colour);
    // Crop to what was drawn.
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (get_px(img, x, y) != KEY) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, cov.pixel_font ? 1 : y); // the outline over the cap line
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Image out = make_image(x1 - x0 + 1, y1 - y0 + 1);
    blit_part(out, 0, 0, img, Box{x0, y0, out.w, out.h});
    return out;
}

} // namespace

Image render_text(const std::string &text, const TextStyle &style) {
    return compose(rasterise(text, style, style.size), style);
}

Image render_text_fit(const std::string &text, TextStyle style, int max_w, int max_h) {
    for (;;) {
        Image img = render_text(text, style);
        if ((img.w <= max_w && img.h <= max_h) || style.size <= 6)
            return img;
        --style.size;
    }
}

Box draw_text_centred(Image &img, Box box, const std::string &text, const TextStyle &style) {
    Image t = render_text_fit(text, style, box.w, box.h);
    Box at{box.x + (box.w - t.w) / 2, box.y + (box.h - t.h) / 2, t.w, t.h};
    blit(img, t, at.x, at.y);
    return at;
}

Box draw_text_at(Image &img, int x, int y, const std::string &text, const TextStyle &style,
                 int max_w, int max_h) {
    Image t = render_text_fit(text, style, max_w, max_h);
    blit(img, t, x, y);
    return Box{x, y, t.w, t.h};
}
