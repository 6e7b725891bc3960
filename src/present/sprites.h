// The picture handles and the one drawing operation every screen uses.
#pragma once

#include "shell/game_view.h"

#include <SDL/SDL.h>
#include <cstdint>

extern SDL_Surface *screen;       // 320 x 240, 32-bit, rebuilt from black every frame
extern SDL_Surface *sprite_sheet; // colour-keyed sheet in use: title sheet or play sheet
extern SDL_Surface *backdrop;     // backdrop picture in use, no colour key

// A sheet rectangle: x, y, w, h in sheet pixels.
struct SpriteRect {
    int32_t x, y, w, h;
};

// Copies the w x h rectangle at sx, sy of src to dx, dy of dst, clipped by
// SDL; nothing happens when either surface is missing.
void blit_sprite(SDL_Surface *src, SDL_Surface *dst, int32_t sx, int32_t sy, int32_t dx, int32_t dy,
                 int32_t w, int32_t h);

// The usual case: a sheet rectangle onto the screen at dx, dy.
void draw_sprite(const SpriteRect &r, int32_t dx, int32_t dy);

// Loads a picture into sprite_sheet and keys out red 0, green 255, blue 17.
// The surface it held before is released. A picture that cannot be loaded,
// or is smaller than picture_need, stops the game when it is decoded; an
// alpha channel is dropped. Each picture is decoded once and kept (see
// decode_pictures_ahead), so a load of a picture decoded before costs
// nothing.
void load_sprite_sheet(const char *path);

// The least size of a picture file, which every rectangle the game copies
// from it fits in; 0 x 0 for a path the game does not load.
struct PictureNeed {
    const char *path;
    int32_t w, h;
};
PictureNeed picture_need(const char *path);

// Loads a picture into backdrop, releasing the one it held before.
void load_backdrop(const char *path);

// From now on the game's pictures are decoded one a frame, by
// decode_next_picture, in the order a run first shows them; a load of a
// picture not decoded yet leaves its handle empty until the frame that
// decodes it. Without this call every picture is decoded by its first load.
void decode_pictures_ahead();

// Decodes the next picture not decoded yet, if decoding ahead.
void decode_next_picture();

// A still layer: pictures a screen draws in the same place every frame,
// composed once into a surface of its own and copied from there each frame
// in one plain copy rather than many keyed ones. It is composed again when
// the screen changes, a picture is replaced (picture_changes), or another
// variant (another set of pieces) is asked for.
struct StillLayer {
    SDL_Surface *surface = nullptr;
    const SDL_Surface *made_on = nullptr; // the screen it was composed for
    uint32_t made_after = 0;              // picture_changes when composed
    int32_t variant = -1;
};

// Copies the area of the layer to the same place on the screen, composing
// the layer first when needed: compose(variant) then draws on a black screen
// of the layer's own. The copy gives the pixels drawing would give as long as
// whatever compose draws in area covers area whole, or the screen is black
// there before the copy (it is at the start of every step), and whatever it
// draws outside area is drawn there again after. Where the platform keeps no
// still layers, compose draws on the screen. Nothing happens without a
// screen.
void draw_still_layer(StillLayer &layer, int32_t variant, SDL_Rect area,
                      void (*compose)(int32_t variant));

// Counts every change of a picture handle, for the still layers. A test that
// gives the handles other pictures directly calls pictures_replaced.
extern uint32_t picture_changes;
void pictures_replaced();

// Fills the whole screen with black: at once for anything drawn after, and
// in memory before anything else is drawn on it (settle_screen) unless an
// opaque picture covering the whole screen is copied first.
void clear_screen();

// Does a clear still owed, and makes the copies held back; called before the
// screen is shown or read, or drawn on other than through these functions.
void settle_screen();

// Fills area of the screen (clipped by its clip) with a colour.
void fill_screen_rect(SDL_Rect area, Uint8 r, Uint8 g, Uint8 b);

// A frame's drawing: begin_frame_drawing clears the screen, and from then
// on the copies and fills onto it are held back; end_frame_drawing makes
// them, unless they are the very ones the frame shown made on black with
// the same pictures, and the screen has not changed since: then the screen
// already holds the frame, and it returns false. Most frames of the boot,
// the title and a paused game draw what the frame before drew. A read of
// the screen in between (settle_screen) makes what is held at once, and the
// frame is then drawn. Only where still layers are kept: elsewhere the
// copies are made as they come.
void begin_frame_drawing();
bool end_frame_drawing();

// Counts every change of the screen's pixels made through these functions:
// a frame that left it unchanged needs no present.
extern uint32_t screen_changes;

// Releases the three picture handles, in the shutdown order, every decoded
// picture and every still layer.
void release_pictures();
