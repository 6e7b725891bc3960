// The stage editor's picture: the stage's 10 x 17 grid in the game's own
// block, item and warp-hole pictures over the stage's picture, in the
// game's 320 x 240, with a side area for the brush, the counts, the stage's
// number and the keys, and a line for the editor's messages.
#pragma once

#include "edit/editor.h"
#include "edit/editor_input.h"

#include <SDL/SDL.h>
#include <cstdint>

// The pictures the editor draws with: its own copies of the game's play
// sheet (colour-keyed as the game keys it) and of the three backdrop files
// that hold the stage pictures. Loaded from the game's asset folder, in the
// pixel format of like, the surface the editor draws on; false when one is
// missing.
struct EditorPictures {
    SDL_Surface *sheet = nullptr;
    SDL_Surface *backdrops[3] = {};
};
bool load_editor_pictures(EditorPictures &pictures, SDL_Surface *like);
void free_editor_pictures(EditorPictures &pictures);

// Where the editor's parts lie on its picture, px.
constexpr int32_t EDITOR_SIDE_X = 240;    // the side area, to the right edge
constexpr int32_t EDITOR_MESSAGE_Y = 231; // the message line, to the bottom
// The brushes in the side area, clickable: four blocks, eight items, then
// the warp hole, each 20 x 7 (the hole 17 x 17), four to a row.
constexpr int32_t EDITOR_PALETTE_Y = 84;
constexpr int32_t EDITOR_PALETTE_ROW = 10; // px between rows

// A brush of the palette: its tool and value (the block, or the item's place
// in ITEM_CHARS).
struct PaletteBrush {
    int32_t tool, value;
};
constexpr int32_t PALETTE_BRUSHES = 13;
// The brush whose swatch covers x, y, or -1.
int32_t palette_brush_at(int32_t x, int32_t y);
PaletteBrush palette_brush(int32_t k);

// The cell of the grid under x, y, or -1 off the grid.
int32_t cell_at(int32_t x, int32_t y);

// Draws the editor onto target (320 x 240); frame makes the cursor and the
// fault blink. With controls.help the keys' page lies over the grid.
void draw_editor(const Editor &editor, const EditorControls &controls,
                 const EditorPictures &pictures, SDL_Surface *target, uint32_t frame);

// Text in the game's pixel font at x, y (its cap top) in colour, cut at
// right; a character the font lacks shows as '?'. Its width, px.
void draw_editor_text(SDL_Surface *target, const std::string &text, int32_t x, int32_t y,
                      Uint32 colour, int32_t right = 320);
int32_t editor_text_width(const std::string &text);
