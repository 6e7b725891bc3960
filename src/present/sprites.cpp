// Pictures: loading sheets and backdrops, and copying rectangles to the screen.
#include "present/sprites.h"

#include <SDL/SDL_image.h>
#include <cstdio>
#include <cstdlib>

SDL_Surface *screen = nullptr;
SDL_Surface *sprite_sheet = nullptr;
SDL_Surface *backdrop = nullptr;

void blit_sprite(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy,
                 int32_t w, int32_t h) {
    if (!src || !dst)
        return;
    // SDL's rectangle holds 16-bit fields: signed positions, unsigned sizes.
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
    SDL_UpperBlit(src, &from, dst, &to);
}

void draw_sprite(const SpriteRect &r, int32_t dx, int32_t dy) {
    blit_sprite(sprite_sheet, screen, r.x, r.y, dx, dy, r.w, r.h);
}

[[noreturn]] static void picture_fault(const char *path, const char *what) {
    std::fprintf(stderr, "Tessaroll: cannot load picture %s: %s\n", path, what);
    std::exit(1);
}

// A picture is kept in the screen's own pixel format, converted once as it
// is loaded, so every copy to the screen moves pixels as they are. The 8-bit
// channels come through unchanged, and so does the colour key's colour.
static SDL_Surface *in_screen_format(const char *path, SDL_Surface *picture) {
    if (!screen)
        return picture;
    SDL_Surface *converted = SDL_ConvertSurface(picture, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(picture);
    if (!converted)
        picture_fault(path, SDL_GetError());
    return converted;
}

// The game cannot draw a frame without its pictures: say which one is
// missing and why, and stop.
static SDL_Surface *load_picture(const char *path) {
    SDL_Surface *picture = IMG_Load(path);
    if (!picture)
        picture_fault(path, IMG_GetError());
    return in_screen_format(path, picture);
}

void load_sprite_sheet(const char *path) {
    SDL_Surface *sheet = load_picture(path);
    SDL_FreeSurface(sprite_sheet);
    sprite_sheet = sheet;
    SDL_SetColorKey(sprite_sheet, SDL_SRCCOLORKEY, SDL_MapRGB(sprite_sheet->format, 0, 255, 17));
}

void load_backdrop(const char *path) {
    SDL_Surface *picture = load_picture(path);
    SDL_FreeSurface(backdrop);
    backdrop = picture;
}

void clear_screen() {
    if (screen)
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}

void release_pictures() {
    SDL_FreeSurface(screen);
    SDL_FreeSurface(sprite_sheet);
    SDL_FreeSurface(backdrop);
    screen = sprite_sheet = backdrop = nullptr;
}
