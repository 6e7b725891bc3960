// Pictures: loading sheets and backdrops, and copying rectangles to the screen.
#include "present/sprites.h"
#include "platform/platform.h"

#include <SDL/SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Surface *screen = nullptr;
SDL_Surface *sprite_sheet = nullptr;
SDL_Surface *backdrop = nullptr;

// A clear of the screen asked for and not done yet. It is done before
// anything else is drawn on the screen or the screen is shown, and left out
// when a copy of an opaque picture covers the whole screen first (the
// title's and the instruction pages' still layers every frame).
static bool clear_owed = false;

static bool covers_screen(const SDL_Rect &to, int32_t w, int32_t h) {
    return to.x <= 0 && to.y <= 0 && to.x + w >= screen->w && to.y + h >= screen->h;
}

static bool opaque(const SDL_Surface *picture) {
    return !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA));
}

void blit_sprite(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy,
                 int32_t w, int32_t h) {
    if (!src || !dst)
        return;
    if (dst == screen && clear_owed) {
        const SDL_Rect to = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), 0, 0};
        const bool whole = sx >= 0 && sy >= 0 && sx + w <= src->w && sy + h <= src->h;
        if (whole && opaque(src) && covers_screen(to, w, h))
            clear_owed = false;
        else
            settle_screen();
    }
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

// The size each picture must have: the reach of the rectangles the game
// copies from it (the sheets' rectangles are in sheet_rects.h, a test holds
// these sizes to them), the three stacked stage pictures of a backdrop file,
// and the title backdrop drawn whole. They are listed in the order in which
// a run first shows them, which is the order they are decoded in.
constexpr PictureNeed PICTURE_NEEDS[] = {
    {"Quorvex/Char_01.pce", 636, 468}, {"Quorvex/Char_b0.pce", 320, 240},
    {"Quorvex/Char_00.pce", 338, 456}, {"Quorvex/Char_b1.pce", 242, 722},
    {"Quorvex/Char_b2.pce", 242, 722}, {"Quorvex/Char_b3.pce", 242, 722},
};
constexpr int32_t PICTURE_COUNT = sizeof PICTURE_NEEDS / sizeof PICTURE_NEEDS[0];

static int32_t picture_number(const char *path) {
    for (int32_t i = 0; i < PICTURE_COUNT; ++i)
        if (std::strcmp(PICTURE_NEEDS[i].path, path) == 0)
            return i;
    return -1;
}

PictureNeed picture_need(const char *path) {
    const int32_t i = picture_number(path);
    return i >= 0 ? PICTURE_NEEDS[i] : PictureNeed{path, 0, 0};
}

[[noreturn]] static void picture_fault(const char *path, const char *what) {
    std::fprintf(stderr, "Tessaroll: cannot load picture %s: %s\n", path, what);
    std::exit(1);
}

// Makes a freshly loaded picture fit for drawing. A picture too small for
// the rectangles copied from it stops the game. Otherwise it is kept in the
// screen's own pixel format, converted once here, so every copy to the
// screen moves pixels as they are; the 8-bit channels come through
// unchanged, and so does the colour key's colour. An alpha channel is
// dropped on the way, so the key works as for any other picture.
static SDL_Surface *prepare_picture(const char *path, SDL_Surface *picture) {
    const PictureNeed need = picture_need(path);
    if (picture->w < need.w || picture->h < need.h) {
        char what[96];
        std::snprintf(what, sizeof what, "it is %d x %d, the game needs at least %d x %d",
                      picture->w, picture->h, need.w, need.h);
        SDL_FreeSurface(picture);
        picture_fault(path, what);
    }
    if (!screen && picture->format->Amask == 0)
        return picture;
    // Without a screen yet, 32-bit pixels without alpha.
    SDL_Surface *opaque =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    const SDL_PixelFormat *format = screen ? screen->format : opaque ? opaque->format : nullptr;
    SDL_Surface *converted =
        format ? SDL_ConvertSurface(picture, const_cast<SDL_PixelFormat *>(format), SDL_SWSURFACE)
               : nullptr;
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(picture);
    if (!converted)
        picture_fault(path, SDL_GetError());
    SDL_SetAlpha(converted, 0, SDL_ALPHA_OPAQUE);
    return converted;
}

// The game cannot draw a frame without its pictures: say which one is
// missing and why, and stop.
static SDL_Surface *load_picture(const char *path) {
    SDL_Surface *picture = IMG_Load(path);
    if (!picture)
        picture_fault(path, IMG_GetError());
    return prepare_picture(path, picture);
}

// Decoding a picture takes longer than a whole frame's drawing, so each one
// is decoded once, ahead of need, and kept: a load hands the kept surface to
// its handle, which holds a reference of its own (SDL frees a surface with
// its last reference).
static SDL_Surface *decoded[PICTURE_COUNT] = {};
static bool decoding_ahead = false;
// A picture start-up loads into a handle before it is decoded: the handle
// gets it from the frame that decodes it.
static const char *sheet_waits_for = nullptr;
static const char *backdrop_waits_for = nullptr;

// The picture at path with a reference for the caller; decoded now when it
// has not been yet.
static SDL_Surface *take_picture(const char *path) {
    const int32_t i = picture_number(path);
    if (i < 0)
        return load_picture(path);
    if (!decoded[i])
        decoded[i] = load_picture(path);
    ++decoded[i]->refcount;
    return decoded[i];
}

// Whether a load into a handle waits for the frame that decodes the picture.
static bool must_wait(const char *path) {
    const int32_t i = picture_number(path);
    return decoding_ahead && i >= 0 && !decoded[i];
}

static void hand_over(SDL_Surface **handle, SDL_Surface *picture) {
    SDL_FreeSurface(*handle);
    *handle = picture;
    pictures_replaced();
}

void load_sprite_sheet(const char *path) {
    sheet_waits_for = must_wait(path) ? path : nullptr;
    hand_over(&sprite_sheet, sheet_waits_for ? nullptr : take_picture(path));
    // SDL keeps the sheet as runs of drawn pixels: a keyed copy then skips
    // the keyed-out runs instead of testing every pixel, a quarter of the
    // work for the block field and the panel, the same pixels.
    if (sprite_sheet)
        SDL_SetColorKey(sprite_sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(sprite_sheet->format, 0, 255, 17));
}

void load_backdrop(const char *path) {
    backdrop_waits_for = must_wait(path) ? path : nullptr;
    hand_over(&backdrop, backdrop_waits_for ? nullptr : take_picture(path));
}

void decode_pictures_ahead() {
    decoding_ahead = true;
}

void decode_next_picture() {
    if (!decoding_ahead)
        return;
    int32_t i = 0;
    while (i < PICTURE_COUNT && decoded[i])
        ++i;
    if (i == PICTURE_COUNT) {
        decoding_ahead = false;
        return;
    }
    const char *path = PICTURE_NEEDS[i].path;
    decoded[i] = load_picture(path);
    if (sheet_waits_for && std::strcmp(sheet_waits_for, path) == 0)
        load_sprite_sheet(path);
    if (backdrop_waits_for && std::strcmp(backdrop_waits_for, path) == 0)
        load_backdrop(path);
}

uint32_t picture_changes = 0;

void pictures_replaced() {
    ++picture_changes;
}

// The layers composed so far, to be released at shutdown.
static constexpr int32_t MAX_STILL_LAYERS = 8;
static StillLayer *still_layers[MAX_STILL_LAYERS] = {};

static void keep_track_of(StillLayer &layer) {
    for (StillLayer *&kept : still_layers) {
        if (kept == &layer)
            return;
        if (!kept) {
            kept = &layer;
            return;
        }
    }
}

static bool layer_outdated(const StillLayer &layer, int32_t variant) {
    return !layer.surface || layer.variant != variant || layer.made_after != picture_changes ||
           layer.made_on != screen;
}

static void compose_layer(StillLayer &layer, int32_t variant, void (*compose)(int32_t)) {
    if (!layer.surface) {
        const SDL_PixelFormat *f = screen->format;
        layer.surface = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT,
                                             f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
        if (!layer.surface)
            return;
        keep_track_of(layer);
    }
    SDL_Surface *const real_screen = screen;
    const bool owed = clear_owed;
    screen = layer.surface;
    clear_screen();
    compose(variant);
    settle_screen();
    screen = real_screen;
    clear_owed = owed;
    layer.made_on = screen;
    layer.made_after = picture_changes;
    layer.variant = variant;
}

void draw_still_layer(StillLayer &layer, int32_t variant, SDL_Rect area,
                      void (*compose)(int32_t variant)) {
    if (!screen)
        return;
    if (layer.surface && (!platform_keeps_still_layers ||
                          layer.surface->format->BitsPerPixel != screen->format->BitsPerPixel)) {
        SDL_FreeSurface(layer.surface);
        layer.surface = nullptr;
    }
    if (platform_keeps_still_layers && layer_outdated(layer, variant))
        compose_layer(layer, variant, compose);
    if (!layer.surface) {
        compose(variant); // no layers here, or no memory for one: drawn as it comes
        return;
    }
    blit_sprite(layer.surface, screen, area.x, area.y, area.x, area.y, area.w, area.h);
}

void clear_screen() {
    clear_owed = screen != nullptr;
}

void settle_screen() {
    if (!clear_owed)
        return;
    clear_owed = false;
    // The whole screen, whatever clip a drawing has set.
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    SDL_SetClipRect(screen, nullptr);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_SetClipRect(screen, &clip);
}

void release_pictures() {
    SDL_FreeSurface(screen);
    SDL_FreeSurface(sprite_sheet);
    SDL_FreeSurface(backdrop);
    screen = sprite_sheet = backdrop = nullptr;
    for (SDL_Surface *&picture : decoded) {
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    decoding_ahead = false;
    sheet_waits_for = backdrop_waits_for = nullptr;
    for (StillLayer *&layer : still_layers) {
        if (layer) {
            SDL_FreeSurface(layer->surface);
            *layer = StillLayer{};
        }
        layer = nullptr;
    }
    pictures_replaced();
}
