// What the browser's SDL and C library leave out, do slowly or do otherwise,
// for the game and the harness. The browser draws surfaces on canvases,
// where a colour key does nothing and drawing off the screen costs a read
// back; its mixer keeps no record of which chunk a channel plays; and its C
// library's rand() draws other numbers.
#include "platform/libc_random.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <array>

// The mixer plays through Mix_PlayChannel, of which the header makes a macro.
#undef Mix_PlayChannel
extern "C" int Mix_PlayChannel(int channel, Mix_Chunk *chunk, int loops);

namespace {

constexpr int CHANNELS = 8; // the mixer's default allocation
std::array<Mix_Chunk *, CHANNELS> channel_chunks{};

} // namespace

// The key colour's pixels become fully transparent, every other pixel fully
// opaque, so that the canvas's drawing leaves the screen under the key
// untouched and copies everything else exactly. The game's pictures have no
// transparency of their own, so a transparent pixel is one keyed before: a
// picture keyed again when its sheet is loaded again (the title's, after a
// game) keeps it transparent, as the key does on the desktop.
int SDL_SetColorKey(SDL_Surface *surface, int flag, Uint32 key) {
    if (!surface || !(flag & SDL_SRCCOLORKEY))
        return 0;
    SDL_LockSurface(surface);
    Uint8 *row = static_cast<Uint8 *>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        Uint32 *pixel = reinterpret_cast<Uint32 *>(row);
        for (int x = 0; x < surface->w; ++x, ++pixel) {
            const bool keyed = (*pixel & 0xffffff) == (key & 0xffffff) || (*pixel >> 24) == 0;
            *pixel = keyed ? 0 : (*pixel | 0xff000000);
        }
    }
    SDL_UnlockSurface(surface);
    return 0;
}

// The browser's surfaces hold the bytes R, G, B, A in that order. Its own
// SDL_GetRGB reads them the same way, but as a call out of the program for
// every pixel, which the harness's screen hash makes 76800 times a frame.
void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat *, Uint8 *r, Uint8 *g, Uint8 *b) {
    if (r)
        *r = pixel & 0xff;
    if (g)
        *g = (pixel >> 8) & 0xff;
    if (b)
        *b = (pixel >> 16) & 0xff;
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
