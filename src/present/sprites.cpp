// Pictures: loading sheets and backdrops, and copying rectangles to the screen.
#include "present/sprites.h"
#include "platform/platform.h"

#include <SDL/SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

SDL_Surface *screen = nullptr;
SDL_Surface *sprite_sheet = nullptr;
SDL_Surface *backdrop = nullptr;

// A clear of the screen asked for and not done yet. It is done before
// anything else is drawn on the screen or the screen is shown, and left out
// when a copy of an opaque picture covers the whole screen first (the
// title's and the instruction pages' still layers every frame).
static bool clear_owed = false;

// Counts the changes of the screen's pixels (see screen_changes).
uint32_t screen_changes = 0;

static SDL_Surface *cut_out(SDL_Surface *src, int32_t x, int32_t y, int32_t w, int32_t h);

static bool covers_screen(const SDL_Rect &to, int32_t w, int32_t h) {
    return to.x <= 0 && to.y <= 0 && to.x + w >= screen->w && to.y + h >= screen->h;
}

static bool opaque(const SDL_Surface *picture) {
    return !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA));
}

// Whether the w x h rectangle at x, y lies wholly inside the picture.
static bool inside(const SDL_Surface *picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    return x >= 0 && y >= 0 && x + w <= picture->w && y + h <= picture->h;
}

// Whether the pictures' pixels are the same 32-bit words.
static bool same_format(const SDL_Surface *a, const SDL_Surface *b) {
    const SDL_PixelFormat *f = a->format, *g = b->format;
    return f->BitsPerPixel == 32 && g->BitsPerPixel == 32 && f->Rmask == g->Rmask &&
           f->Gmask == g->Gmask && f->Bmask == g->Bmask;
}

// An opaque copy that needs no clipping moves whole rows of pixels as they
// are, which is all a blit would do, without its set-up for every copy: the
// still layers and the backdrops, a whole screen each, are most of a frame's
// drawing. Only where SDL says the pictures need no locking (the browser's
// headers say every one does; its copies move rows all the same).
static bool copy_rows(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx,
                      int32_t dy, int32_t w, int32_t h) {
    const SDL_Rect &clip = dst->clip_rect;
    if (!platform_keeps_still_layers || src == dst || !opaque(src) || !same_format(src, dst) ||
        !inside(src, sx, sy, w, h) || dx < clip.x || dy < clip.y || dx + w > clip.x + clip.w ||
        dy + h > clip.y + clip.h || w <= 0 || h <= 0 || SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst))
        return false;
    const Uint8 *from = static_cast<const Uint8 *>(src->pixels) + sy * src->pitch + sx * 4;
    Uint8 *to = static_cast<Uint8 *>(dst->pixels) + dy * dst->pitch + dx * 4;
    const size_t row_bytes = static_cast<size_t>(w) * 4;
    if (row_bytes == static_cast<size_t>(src->pitch) && src->pitch == dst->pitch) {
        std::memcpy(to, from, row_bytes * static_cast<size_t>(h));
        return true;
    }
    for (int32_t y = 0; y < h; ++y, from += src->pitch, to += dst->pitch)
        std::memcpy(to, from, row_bytes);
    return true;
}

// The copy itself, made at once.
static void copy_now(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx,
                     int32_t dy, int32_t w, int32_t h) {
    if (dst == screen && clear_owed) {
        const SDL_Rect to = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), 0, 0};
        if (inside(src, sx, sy, w, h) && opaque(src) && covers_screen(to, w, h))
            clear_owed = false;
        else
            settle_screen();
    }
    // SDL's rectangle holds 16-bit fields: signed positions, unsigned sizes.
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
    if (dst == screen)
        ++screen_changes;
    if (copy_rows(src, dst, from.x, from.y, to.x, to.y, from.w, from.h))
        return;
    if (SDL_Surface *cut = cut_out(src, from.x, from.y, from.w, from.h)) {
        SDL_Rect whole = {0, 0, from.w, from.h};
        SDL_UpperBlit(cut, &whole, dst, &to);
        return;
    }
    SDL_UpperBlit(src, &from, dst, &to);
}

// A frame's copies onto the screen, held back from begin_frame_drawing to
// end_frame_drawing, each with the clip it was asked for under. A fill has
// no picture, its colour in sx.
struct HeldCopy {
    SDL_Surface *src;
    int32_t sx, sy, dx, dy, w, h;
    SDL_Rect clip;
    bool operator==(const HeldCopy &o) const {
        return src == o.src && sx == o.sx && sy == o.sy && dx == o.dx && dy == o.dy && w == o.w &&
               h == o.h && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
               clip.h == o.clip.h;
    }
};
// More copies than a frame ever makes are made as they come.
constexpr size_t MAX_HELD_COPIES = 4096;
static std::vector<HeldCopy> held;
static bool holding = false;         // between begin_frame_drawing and end_frame_drawing
static bool held_from_clear = false; // held is all that was drawn since the screen's clear
// What the screen shows, when the last frame's drawing was all held: its
// copies, and the state of the pictures and the screen they were made on.
struct ShownFrame {
    bool known = false;
    std::vector<HeldCopy> copies;
    uint32_t picture_changes = 0, compositions = 0, screen_changes = 0;
    const SDL_Surface *screen = nullptr;
};
static ShownFrame shown_frame;
// Counts the still layers composed: a layer composed again holds another
// picture at the same address.
static uint32_t compositions = 0;

static void fill_now(const SDL_Rect &area, Uint32 colour) {
    settle_screen();
    SDL_Rect to = area;
    SDL_FillRect(screen, &to, colour);
    ++screen_changes;
}

// Makes the copies held so far, in order, each under its own clip; what is
// drawn after them is drawn at once until the next clear.
static void draw_held_copies() {
    held_from_clear = false;
    if (held.empty())
        return;
    std::vector<HeldCopy> copies;
    copies.swap(held);
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    for (const HeldCopy &c : copies) {
        SDL_SetClipRect(screen, &c.clip);
        if (c.src)
            copy_now(c.src, screen, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
        else
            fill_now({static_cast<Sint16>(c.dx), static_cast<Sint16>(c.dy),
                      static_cast<Uint16>(c.w), static_cast<Uint16>(c.h)},
                     static_cast<Uint32>(c.sx));
    }
    SDL_SetClipRect(screen, &clip);
    copies.clear();
    held.swap(copies); // keeps the room
}

// Holds a copy onto the screen back when a frame's drawing is held.
static bool hold(SDL_Surface *src, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                 int32_t h) {
    if (!holding)
        return false;
    if (held.size() >= MAX_HELD_COPIES) {
        draw_held_copies();
        return false;
    }
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    held.push_back({src, sx, sy, dx, dy, w, h, clip});
    return true;
}

void blit_sprite(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy,
                 int32_t w, int32_t h) {
    if (!src || !dst)
        return;
    if (dst == screen && hold(src, sx, sy, dx, dy, w, h))
        return;
    copy_now(src, dst, sx, sy, dx, dy, w, h);
}

void fill_screen_rect(SDL_Rect area, Uint8 r, Uint8 g, Uint8 b) {
    if (!screen)
        return;
    const Uint32 colour = SDL_MapRGB(screen->format, r, g, b);
    if (!hold(nullptr, static_cast<int32_t>(colour), 0, area.x, area.y, area.w, area.h))
        fill_now(area, colour);
}

void begin_frame_drawing() {
    // With the still layers, whose copies repeat frame after frame.
    holding = screen != nullptr && platform_keeps_still_layers;
    clear_screen();
}

bool end_frame_drawing() {
    if (!holding) {
        settle_screen();
        return true;
    }
    holding = false;
    const bool unchanged = held_from_clear && shown_frame.known && shown_frame.copies == held &&
                           shown_frame.picture_changes == picture_changes &&
                           shown_frame.compositions == compositions &&
                           shown_frame.screen_changes == screen_changes &&
                           shown_frame.screen == screen;
    if (unchanged) {
        // The screen already shows what the copies would draw on black.
        held.clear();
        clear_owed = false;
        return false;
    }
    shown_frame.known = held_from_clear;
    shown_frame.copies = held;
    settle_screen();
    shown_frame.picture_changes = picture_changes;
    shown_frame.compositions = compositions;
    shown_frame.screen_changes = screen_changes;
    shown_frame.screen = screen;
    return true;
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

// Each rectangle copied from a keyed picture, cut once into a picture of its
// own and kept as runs of drawn pixels (SDL's RLE), for the pictures decoded
// and kept: a keyed copy out of a whole sheet kept as runs first walks the
// runs of every row above the rectangle, and one out of a sheet kept as it
// is tests every pixel. The block field copied from cut-outs takes a fifth of
// the time. At most MAX_CUT_OUTS a picture; the rest is copied from the
// picture itself.
constexpr size_t MAX_CUT_OUTS = 1024;
struct CutOuts {
    bool keyed = false;
    Uint32 key = 0; // the picture's key when the cut-outs were made
    std::unordered_map<uint64_t, SDL_Surface *> cuts;
};
// Never destroyed, as the decoded pictures are not: a program that leaves
// without releasing its pictures still holds them, not a leak.
static CutOuts *const cut_outs = new CutOuts[PICTURE_COUNT];

static void forget_cut_outs(CutOuts &c) {
    for (auto &cut : c.cuts)
        SDL_FreeSurface(cut.second);
    c = CutOuts{};
}

// A decoded picture is keyed: its cut-outs are keyed the same way.
static void picture_keyed(SDL_Surface *picture, Uint32 key) {
    for (int32_t i = 0; i < PICTURE_COUNT; ++i) {
        if (decoded[i] != picture || (cut_outs[i].keyed && cut_outs[i].key == key))
            continue;
        forget_cut_outs(cut_outs[i]);
        cut_outs[i].keyed = true;
        cut_outs[i].key = key;
    }
}

static SDL_Surface *cut_out(SDL_Surface *src, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!platform_keeps_still_layers ||
        (src->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) != SDL_SRCCOLORKEY ||
        src->format->BitsPerPixel != 32 || !src->pixels || w <= 0 || h <= 0 ||
        !inside(src, x, y, w, h))
        return nullptr;
    int32_t i = 0;
    while (i < PICTURE_COUNT && decoded[i] != src)
        ++i;
    if (i == PICTURE_COUNT || !cut_outs[i].keyed)
        return nullptr;
    const uint64_t key = (static_cast<uint64_t>(x) << 48) | (static_cast<uint64_t>(y) << 32) |
                         (static_cast<uint64_t>(w) << 16) | static_cast<uint64_t>(h);
    auto &cuts = cut_outs[i].cuts;
    const auto found = cuts.find(key);
    if (found != cuts.end())
        return found->second;
    if (cuts.size() >= MAX_CUT_OUTS)
        return nullptr;
    const SDL_PixelFormat *f = src->format;
    SDL_Surface *cut =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!cut)
        return nullptr;
    // A keyed picture kept as runs keeps its pixels too.
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(static_cast<Uint8 *>(cut->pixels) + row * cut->pitch,
                    static_cast<const Uint8 *>(src->pixels) + (y + row) * src->pitch + x * 4,
                    static_cast<size_t>(w) * 4);
    SDL_SetColorKey(cut, SDL_SRCCOLORKEY | SDL_RLEACCEL, cut_outs[i].key);
    cuts.emplace(key, cut);
    return cut;
}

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
    draw_held_copies(); // they may copy from the picture let go of
    SDL_FreeSurface(*handle);
    *handle = picture;
    pictures_replaced();
}

void load_sprite_sheet(const char *path) {
    sheet_waits_for = must_wait(path) ? path : nullptr;
    hand_over(&sprite_sheet, sheet_waits_for ? nullptr : take_picture(path));
    // SDL keeps a keyed picture as runs of drawn pixels: a keyed copy then
    // skips the keyed-out runs instead of testing every pixel, the same
    // pixels. The rectangles the game copies are cut out of the sheet and
    // kept so (cut_out); the sheet itself is copied from where they cannot
    // be.
    if (sprite_sheet) {
        const Uint32 key = SDL_MapRGB(sprite_sheet->format, 0, 255, 17);
        SDL_SetColorKey(sprite_sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
        picture_keyed(sprite_sheet, key);
    }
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
    // The copies held may copy from the layer's picture before this.
    draw_held_copies();
    ++compositions;
    SDL_Surface *const real_screen = screen;
    const bool owed = clear_owed, held_back = holding;
    screen = layer.surface;
    holding = false;
    clear_screen();
    compose(variant);
    settle_screen();
    screen = real_screen;
    clear_owed = owed;
    holding = held_back;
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
    // Whatever was held is under the black.
    held.clear();
    held_from_clear = holding;
}

void settle_screen() {
    if (screen)
        draw_held_copies();
    if (!clear_owed)
        return;
    clear_owed = false;
    ++screen_changes;
    // The whole screen, whatever clip a drawing has set.
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    SDL_SetClipRect(screen, nullptr);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_SetClipRect(screen, &clip);
}

void release_pictures() {
    held.clear();
    holding = false;
    shown_frame = ShownFrame{};
    for (int32_t i = 0; i < PICTURE_COUNT; ++i)
        forget_cut_outs(cut_outs[i]);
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
