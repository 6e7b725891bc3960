// The screen hash: FNV-1a over the screen's colours, fast for the game's
// own screen, which mostly repeats pieces of the frames before it.
#include "platform/screen_hash.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint64_t FNV_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

uint64_t hash_byte(uint64_t hash, uint32_t byte) {
    return (hash ^ byte) * FNV_PRIME;
}

// FNV-1a over w pixels of a screen with 32 bits a pixel and 8 bits a
// channel, read straight from the pixels.
uint64_t hash_8bit_pixels(const SDL_PixelFormat &f, const Uint32 *pixels, int32_t w,
                          uint64_t hash) {
    for (int32_t x = 0; x < w; ++x) {
        const Uint32 pixel = pixels[x];
        hash = hash_byte(hash, (pixel >> f.Rshift) & 0xff);
        hash = hash_byte(hash, (pixel >> f.Gshift) & 0xff);
        hash = hash_byte(hash, (pixel >> f.Bshift) & 0xff);
    }
    return hash;
}

// Hashing a byte only changes the low byte of the hash before multiplying,
// so FNV-1a over n bytes from hash h is h x FNV_PRIME^n plus a sum that
// depends on nothing but the bytes and the low byte of h. Most pieces of a
// frame's rows are pieces of earlier frames, so that sum is kept for the
// recent contents of each piece of the screen and each low byte it was met
// with: a piece met again costs a comparison and a multiplication. The
// result is exactly the byte-by-byte hash.
constexpr int32_t PIECE_PIXELS = 160;
constexpr int32_t CONTENTS_PER_PIECE = 4;

struct PieceContent {
    Uint32 pixels[PIECE_PIXELS];
    uint64_t known[4]; // which low bytes sum holds
    uint32_t last_use;
    uint64_t sum[256];
};

struct KeptSums {
    int32_t w = 0, h = 0;
    Uint8 rshift = 0, gshift = 0, bshift = 0;
    uint64_t power = 1;                 // FNV_PRIME^(3 PIECE_PIXELS)
    std::vector<PieceContent> contents; // CONTENTS_PER_PIECE for each piece
    uint32_t uses = 0;
};
KeptSums kept;

// Whether the screen's rows fall in whole pieces, the kept sums made ready
// for it.
bool prepare_kept_sums(const SDL_Surface &s) {
    const SDL_PixelFormat &f = *s.format;
    if (s.w % PIECE_PIXELS != 0)
        return false;
    if (kept.w == s.w && kept.h == s.h && kept.rshift == f.Rshift && kept.gshift == f.Gshift &&
        kept.bshift == f.Bshift)
        return true;
    kept = KeptSums{};
    kept.w = s.w, kept.h = s.h;
    kept.rshift = f.Rshift, kept.gshift = f.Gshift, kept.bshift = f.Bshift;
    for (int32_t i = 0; i < 3 * PIECE_PIXELS; ++i)
        kept.power *= FNV_PRIME;
    kept.contents.resize(static_cast<size_t>(s.w / PIECE_PIXELS) * s.h * CONTENTS_PER_PIECE);
    return true;
}

uint64_t hash_kept_piece(const SDL_PixelFormat &f, PieceContent *contents, const Uint32 *pixels,
                         uint64_t hash) {
    PieceContent *c = nullptr;
    for (int32_t i = 0; i < CONTENTS_PER_PIECE && !c; ++i)
        if (std::memcmp(contents[i].pixels, pixels, sizeof contents[i].pixels) == 0)
            c = &contents[i];
    if (!c) { // a new content takes the place of the one met longest ago
        c = contents;
        for (int32_t i = 1; i < CONTENTS_PER_PIECE; ++i)
            if (contents[i].last_use < c->last_use)
                c = &contents[i];
        std::memcpy(c->pixels, pixels, sizeof c->pixels);
        c->known[0] = c->known[1] = c->known[2] = c->known[3] = 0;
    }
    c->last_use = ++kept.uses;
    const uint32_t low = hash & 0xff;
    const uint64_t bit = uint64_t{1} << (low & 63);
    if (!(c->known[low >> 6] & bit)) {
        c->sum[low] = hash_8bit_pixels(f, pixels, PIECE_PIXELS, hash) - hash * kept.power;
        c->known[low >> 6] |= bit;
    }
    return hash * kept.power + c->sum[low];
}

// The game's screen: 32 bits a pixel, 8 bits a channel.
uint64_t hash_8bit_channels(SDL_Surface *surface, uint64_t hash) {
    const SDL_PixelFormat &f = *surface->format;
    const bool pieces = prepare_kept_sums(*surface);
    PieceContent *contents = kept.contents.data();
    for (int32_t y = 0; y < surface->h; ++y) {
        const Uint32 *row = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch);
        if (!pieces) {
            hash = hash_8bit_pixels(f, row, surface->w, hash);
            continue;
        }
        for (int32_t x = 0; x < surface->w; x += PIECE_PIXELS) {
            hash = hash_kept_piece(f, contents, row + x, hash);
            contents += CONTENTS_PER_PIECE;
        }
    }
    return hash;
}

// Any other surface, through SDL's own reading of a pixel.
uint64_t hash_any_format(SDL_Surface *surface, uint64_t hash) {
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            const Uint8 *p = row + x * bpp;
            if (bpp == 4)
                pixel = *reinterpret_cast<const Uint32 *>(p);
            else if (bpp == 2)
                pixel = *reinterpret_cast<const Uint16 *>(p);
            Uint8 rgb[3];
            SDL_GetRGB(pixel, surface->format, &rgb[0], &rgb[1], &rgb[2]);
            for (Uint8 channel : rgb)
                hash = hash_byte(hash, channel);
        }
    }
    return hash;
}

} // namespace

uint64_t screen_hash(SDL_Surface *surface) {
    if (!surface)
        return FNV_BASIS;
    const SDL_PixelFormat &f = *surface->format;
    const bool eight_bit_channels =
        f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
    SDL_LockSurface(surface);
    const uint64_t hash = eight_bit_channels ? hash_8bit_channels(surface, FNV_BASIS)
                                             : hash_any_format(surface, FNV_BASIS);
    SDL_UnlockSurface(surface);
    return hash;
}
