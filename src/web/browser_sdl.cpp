// What the browser's SDL and C library leave out, do slowly or do otherwise,
// for the game and the harness. The browser's SDL draws every surface on a
// canvas of its own, where a colour key does nothing, a copy is the
// browser's drawing and a frame's pixels are read back for every hash; and
// the page's canvas, drawn on every frame, was composed and scaled again by
// the browser every frame, picture unchanged or not. Here the surfaces are
// plain memory, drawn as SDL draws them elsewhere, and only the screen's
// rows that changed since the frame shown are put on the page's canvas: a
// frame that changed nothing leaves the canvas untouched. Its mixer keeps
// no record of which chunk a channel plays; and its C library's rand()
// draws other numbers.
#include "web/browser_sdl.h"

#include "platform/libc_random.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

// The pictures are decoded by the image decoder the page is built with.
extern "C" unsigned char *stbi_load(const char *path, int *w, int *h, int *channels, int wanted);
extern "C" void stbi_image_free(void *pixels);

// The mixer plays through Mix_PlayChannel, of which the header makes a macro.
#undef Mix_PlayChannel
extern "C" int Mix_PlayChannel(int channel, Mix_Chunk *chunk, int loops);

namespace {

constexpr int CHANNELS = 8; // the mixer's default allocation
std::array<Mix_Chunk *, CHANNELS> channel_chunks{};

} // namespace

namespace {

// A surface and its format in one block; the colour key and the surface's
// alpha, which SDL 1.2 keeps in the format, beside them.
struct MemorySurface {
    SDL_Surface surface;
    SDL_PixelFormat format;
    Uint32 key;
    Uint8 alpha;
};

MemorySurface &memory(SDL_Surface *s) {
    return *reinterpret_cast<MemorySurface *>(s);
}

Uint8 mask_shift(Uint32 mask) {
    Uint8 shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

Uint8 mask_loss(Uint32 mask) {
    Uint8 bits = 0;
    for (; mask; mask >>= 1)
        bits += mask & 1;
    return static_cast<Uint8>(8 - std::min<Uint8>(bits, 8));
}

// The screen, the rows last put on the page's canvas, and one band of rows
// made opaque for it.
SDL_Surface *screen_surface = nullptr;
std::vector<Uint32> shown_rows;
std::vector<Uint32> band;

} // namespace

// The definitions take the place of the browser SDL's own.
extern "C" {

SDL_Surface *SDL_CreateRGBSurface(Uint32 flags, int w, int h, int depth, Uint32 Rmask, Uint32 Gmask,
                                  Uint32 Bmask, Uint32 Amask) {
    if (depth != 32 || w < 0 || h < 0) {
        SDL_SetError("only 32-bit surfaces are drawn here");
        return nullptr;
    }
    MemorySurface *m = static_cast<MemorySurface *>(std::calloc(1, sizeof(MemorySurface)));
    void *pixels = std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h) + 1, 4);
    if (!m || !pixels) {
        std::free(m);
        std::free(pixels);
        SDL_SetError("out of memory");
        return nullptr;
    }
    SDL_PixelFormat &f = m->format;
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = Rmask;
    f.Gmask = Gmask;
    f.Bmask = Bmask;
    f.Amask = Amask;
    f.Rshift = mask_shift(Rmask);
    f.Gshift = mask_shift(Gmask);
    f.Bshift = mask_shift(Bmask);
    f.Ashift = mask_shift(Amask);
    f.Rloss = mask_loss(Rmask);
    f.Gloss = mask_loss(Gmask);
    f.Bloss = mask_loss(Bmask);
    f.Aloss = mask_loss(Amask);
    f.refcount = 1;
    SDL_Surface &s = m->surface;
    s.flags = (flags & ~(SDL_SRCCOLORKEY | SDL_SRCALPHA)) | (Amask ? SDL_SRCALPHA : 0);
    s.format = &f;
    s.w = w;
    s.h = h;
    s.pitch = w * 4;
    s.pixels = pixels;
    s.clip_rect = {0, 0, w, h};
    s.refcount = 1;
    m->alpha = SDL_ALPHA_OPAQUE;
    return &s;
}

void SDL_FreeSurface(SDL_Surface *surface) {
    if (!surface || --surface->refcount > 0)
        return;
    if (surface == screen_surface)
        screen_surface = nullptr;
    std::free(surface->pixels);
    std::free(&memory(surface));
}

int SDL_LockSurface(SDL_Surface *) {
    return 0;
}

void SDL_UnlockSurface(SDL_Surface *) {}

Uint32 SDL_MapRGB(const SDL_PixelFormat *f, Uint8 r, Uint8 g, Uint8 b) {
    return (static_cast<Uint32>(r >> f->Rloss) << f->Rshift) |
           (static_cast<Uint32>(g >> f->Gloss) << f->Gshift) |
           (static_cast<Uint32>(b >> f->Bloss) << f->Bshift) | f->Amask;
}

// As SDL 1.2 reads a channel: widened from its bits to eight by repeating
// them (all eight bits here).
void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat *f, Uint8 *r, Uint8 *g, Uint8 *b) {
    if (r)
        *r = static_cast<Uint8>(((pixel & f->Rmask) >> f->Rshift) << f->Rloss);
    if (g)
        *g = static_cast<Uint8>(((pixel & f->Gmask) >> f->Gshift) << f->Gloss);
    if (b)
        *b = static_cast<Uint8>(((pixel & f->Bmask) >> f->Bshift) << f->Bloss);
}

int SDL_SetColorKey(SDL_Surface *surface, int flag, Uint32 key) {
    if (!surface)
        return -1;
    if (flag & SDL_SRCCOLORKEY) {
        surface->flags |= SDL_SRCCOLORKEY;
        memory(surface).key = key;
    } else {
        surface->flags &= ~SDL_SRCCOLORKEY;
        memory(surface).key = 0;
    }
    return 0;
}

int SDL_SetAlpha(SDL_Surface *surface, Uint32 flag, Uint8 alpha) {
    if (!surface)
        return -1;
    if (flag & SDL_SRCALPHA)
        surface->flags |= SDL_SRCALPHA;
    else
        surface->flags &= ~SDL_SRCALPHA;
    memory(surface).alpha = alpha;
    return 0;
}

SDL_bool SDL_SetClipRect(SDL_Surface *surface, const SDL_Rect *rect) {
    if (!surface)
        return SDL_FALSE;
    SDL_Rect &clip = surface->clip_rect;
    if (!rect) {
        clip = {0, 0, surface->w, surface->h};
        return SDL_TRUE;
    }
    const int x0 = std::max(0, rect->x), y0 = std::max(0, rect->y);
    const int x1 = std::min(surface->w, rect->x + rect->w);
    const int y1 = std::min(surface->h, rect->y + rect->h);
    clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return clip.w > 0 && clip.h > 0 ? SDL_TRUE : SDL_FALSE;
}

void SDL_GetClipRect(SDL_Surface *surface, SDL_Rect *rect) {
    if (surface && rect)
        *rect = surface->clip_rect;
}

// The rectangle clipped to the clip rectangle; the whole clip without one.
int SDL_FillRect(SDL_Surface *dst, const SDL_Rect *rect, Uint32 colour) {
    if (!dst)
        return -1;
    const SDL_Rect &clip = dst->clip_rect;
    SDL_Rect r = clip;
    if (rect) {
        const int x0 = std::max(rect->x, clip.x), y0 = std::max(rect->y, clip.y);
        const int x1 = std::min(rect->x + rect->w, clip.x + clip.w);
        const int y1 = std::min(rect->y + rect->h, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0)
            return 0;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32 *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) + y * dst->pitch);
        std::fill(row + r.x, row + r.x + r.w, colour);
    }
    return 0;
}

namespace {

bool same_channels(const SDL_PixelFormat *a, const SDL_PixelFormat *b) {
    return a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask &&
           a->Amask == b->Amask;
}

Uint32 converted(Uint32 pixel, const SDL_PixelFormat *from, const SDL_PixelFormat *to) {
    Uint8 r, g, b;
    SDL_GetRGB(pixel, from, &r, &g, &b);
    return (SDL_MapRGB(to, r, g, b) & ~to->Amask) |
           (to->Amask ? (from->Amask ? (((pixel & from->Amask) >> from->Ashift) << to->Ashift)
                                     : to->Amask)
                      : 0);
}

// The copy of an already clipped rectangle: every pixel, or those not of
// the colour key. The game's pictures are opaque (no surface alpha).
void copy_rectangle(SDL_Surface *src, const SDL_Rect &from, SDL_Surface *dst, const SDL_Rect &to) {
    const SDL_PixelFormat *sf = src->format, *df = dst->format;
    const bool keyed = src->flags & SDL_SRCCOLORKEY;
    const Uint32 rgb = ~sf->Amask;
    const Uint32 key = memory(src).key & rgb;
    const bool same = same_channels(sf, df);
    for (int y = 0; y < from.h; ++y) {
        const Uint32 *in =
            reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(src->pixels) +
                                             (from.y + y) * src->pitch) +
            from.x;
        Uint32 *out = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) +
                                                 (to.y + y) * dst->pitch) +
                      to.x;
        if (!keyed && same && src != dst) {
            std::memcpy(out, in, static_cast<size_t>(from.w) * 4);
            continue;
        }
        if (!keyed && same) {
            std::memmove(out, in, static_cast<size_t>(from.w) * 4);
            continue;
        }
        for (int x = 0; x < from.w; ++x) {
            if (keyed && (in[x] & rgb) == key)
                continue;
            out[x] = same ? in[x] : converted(in[x], sf, df);
        }
    }
}

} // namespace

namespace {

// One axis of SDL 1.2's blit clipping: the source span to the source, then
// the destination span to the clip rectangle.
void clip_axis(int &src, int &len, int &dst, int src_size, int clip_at, int clip_len) {
    if (src < 0) {
        len += src;
        dst -= src;
        src = 0;
    }
    len = std::min(len, src_size - src);
    const int before = clip_at - dst;
    if (before > 0) {
        len -= before;
        dst += before;
        src += before;
    }
    const int after = dst + len - clip_at - clip_len;
    if (after > 0)
        len -= after;
}

} // namespace

// The destination rectangle given back is the one drawn, as in SDL 1.2.
int SDL_UpperBlit(SDL_Surface *src, const SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect) {
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    SDL_Rect whole_dst = {0, 0, 0, 0};
    if (!dstrect)
        dstrect = &whole_dst;
    SDL_Rect from = srcrect ? *srcrect : SDL_Rect{0, 0, src->w, src->h};
    const SDL_Rect &clip = dst->clip_rect;
    clip_axis(from.x, from.w, dstrect->x, src->w, clip.x, clip.w);
    clip_axis(from.y, from.h, dstrect->y, src->h, clip.y, clip.h);
    if (from.w <= 0 || from.h <= 0) {
        dstrect->w = dstrect->h = 0;
        return 0;
    }
    dstrect->w = from.w;
    dstrect->h = from.h;
    copy_rectangle(src, from, dst, *dstrect);
    return 0;
}

SDL_Surface *SDL_ConvertSurface(SDL_Surface *src, SDL_PixelFormat *f, Uint32 flags) {
    if (!src || !f)
        return nullptr;
    SDL_Surface *out =
        SDL_CreateRGBSurface(flags, src->w, src->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!out)
        return nullptr;
    const Uint32 keyed = src->flags & SDL_SRCCOLORKEY;
    src->flags &= ~SDL_SRCCOLORKEY;
    copy_rectangle(src, {0, 0, src->w, src->h}, out, {0, 0, src->w, src->h});
    src->flags |= keyed;
    if (keyed)
        SDL_SetColorKey(out, SDL_SRCCOLORKEY, converted(memory(src).key, src->format, f));
    if (src->flags & SDL_SRCALPHA)
        SDL_SetAlpha(out, SDL_SRCALPHA, memory(src).alpha);
    else
        out->flags &= ~SDL_SRCALPHA;
    return out;
}

// A picture's pixels as the decoder gives them, red, green, blue and alpha
// bytes in that order.
SDL_Surface *IMG_Load(const char *path) {
    int w = 0, h = 0, channels = 0;
    unsigned char *pixels = stbi_load(path, &w, &h, &channels, 4);
    if (!pixels) {
        SDL_SetError("cannot decode %s", path);
        return nullptr;
    }
    SDL_Surface *picture = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00,
                                                0x00ff0000, 0xff000000);
    if (picture)
        std::memcpy(picture->pixels, pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return picture;
}

// The screen in memory, the page's canvas made its size.
SDL_Surface *SDL_SetVideoMode(int w, int h, int, Uint32 flags) {
    SDL_FreeSurface(screen_surface);
    screen_surface = SDL_CreateRGBSurface(flags, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0);
    shown_rows.clear();
    EM_ASM(
        {
            var canvas = Module['canvas'];
            if (canvas) {
                canvas.width = $0;
                canvas.height = $1;
            }
        },
        w, h);
    return screen_surface;
}

SDL_Surface *SDL_GetVideoSurface() {
    return screen_surface;
}

// The page reads the gamepads itself. The browser's SDL, with a joystick
// open, asked the browser for every gamepad at each look for events, which
// kept the browser's gamepad polling running.
SDL_Joystick *SDL_JoystickOpen(int) {
    SDL_JoystickEventState(SDL_IGNORE);
    return nullptr;
}

} // extern "C"

void browser_show_screen(SDL_Surface *screen) {
    if (!screen || screen->w <= 0)
        return;
    const size_t width = static_cast<size_t>(screen->w);
    const size_t pixels = width * static_cast<size_t>(screen->h);
    const bool whole = shown_rows.size() != pixels;
    if (whole)
        shown_rows.assign(pixels, 0);
    band.resize(pixels);
    const Uint32 opaque =
        0xff000000u & ~(screen->format->Rmask | screen->format->Gmask | screen->format->Bmask);
    // Each run of changed rows is made opaque and put on the canvas at once.
    int run_first = -1;
    for (int y = 0; y <= screen->h; ++y) {
        bool changed = false;
        if (y < screen->h) {
            const Uint32 *now = reinterpret_cast<const Uint32 *>(
                static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
            Uint32 *before = shown_rows.data() + static_cast<size_t>(y) * width;
            changed = whole || std::memcmp(now, before, width * 4) != 0;
            if (changed) {
                std::memcpy(before, now, width * 4);
                Uint32 *out = band.data() + static_cast<size_t>(y) * width;
                for (size_t x = 0; x < width; ++x)
                    out[x] = now[x] | opaque;
            }
        }
        if (changed) {
            if (run_first < 0)
                run_first = y;
            continue;
        }
        if (run_first < 0)
            continue;
        EM_ASM(
            {
                var canvas = Module['canvas'];
                if (!canvas)
                    return;
                if (!Module.screenContext)
                    Module.screenContext = canvas.getContext('2d');
                var pixels = new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4);
                Module.screenContext.putImageData(new ImageData(pixels, $1, $2), 0, $3);
            },
            band.data() + static_cast<size_t>(run_first) * width, screen->w, y - run_first,
            run_first);
        run_first = -1;
    }
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk *chunk, int loops, int) {
    const int played = Mix_PlayChannel(channel, chunk, loops);
    if (played >= 0 && played < CHANNELS)
        channel_chunks[played] = chunk;
    return played;
}

Mix_Chunk *Mix_GetChunk(int channel) {
    return channel >= 0 && channel < CHANNELS ? channel_chunks[channel] : nullptr;
}

// The warp holes draw their exits from rand(): the same numbers as on the
// desktop, so that a replay is the same game here.
void srand(unsigned seed) {
    libc_random_seed(seed);
}

int rand() {
    return libc_random_next();
}
