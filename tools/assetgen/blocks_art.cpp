// The blocks (20 x 7, one per hit count and the steel block) and the paddle
// (40 x 7), as pixel maps lit from the top left.
#include "assets.h"
#include "palette.h"
#include "stage_art.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char *const SHEET = "Char_00.pce";

// h lit edge, g gloss, f face, d groove, s shade, o mortar line (bottom and
// right: the blocks touch, so each brick carries one side of the mortar).
Legend brick_legend(Rgb light, Rgb face, Rgb groove, Rgb shade) {
    return {{'g', pal::WHITE}, {'h', light}, {'f', face},
            {'d', groove},     {'s', shade}, {'o', pal::INK}};
}

// One hit left: a plain brick.
const PixelMap BLOCK_ONE = {
    "ghhhhhhhhhhhhhhhhhhs", //
    "hffffffffffffffffffo", //
    "hffffffffffffffffffo", //
    "hffffffffffffffffffo", //
    "hffffffffffffffffffo", //
    "hsssssssssssssssssso", //
    "oooooooooooooooooooo", //
};

// Two hits left: a brick with one groove along it.
const PixelMap BLOCK_TWO = {
    "ghhhhhhhhhhhhhhhhhhs", //
    "hffffffffffffffffffo", //
    "hfddddddddddddddddfo", //
    "hfhhhhhhhhhhhhhhhhfo", //
    "hffffffffffffffffffo", //
    "hsssssssssssssssssso", //
    "oooooooooooooooooooo", //
};

// Three hits left: a brick split into three studded panes.
const PixelMap BLOCK_THREE = {
    "ghhhhhhhhhhhhhhhhhhs", //
    "hffffdffffffdffffffo", //
    "hfghfdfghhffdfghfffo", //
    "hfhffdfhffffdfhffffo", //
    "hffffdffffffdffffffo", //
    "hsssssssssssssssssso", //
    "oooooooooooooooooooo", //
};

// The steel block: grey plate with four rivets; no ball ever dents it.
const PixelMap BLOCK_STEEL = {
    "ghhhhhhhhhhhhhhhhhhs", //
    "hfgdffffffffffffgdfo", //
    "hfddffffffffffffddfo", //
    "hffffffffffffffffffo", //
    "hfgdffffffffffffgdfo", //
    "hsddssssssssssssddso", //
    "oooooooooooooooooooo", //
};

// The paddle: a cyan capsule between two steel end caps. The narrow paddle
// is this paddle's left 13 px (cap and a stub of body) plus its last 2 px,
// which therefore close the right cap on their own: a light steel rim behind
// a dark groove, so even those 2 px read as the cap's rounded end.
//   o outline, a cap light, b cap face, c cap shade, x body light, g gloss,
//   y body face, z body shade
const PixelMap PADDLE = {
    "..oooooooooooooooooooooooooooooooooooo..", //
    ".oaaaaaoxgxxxxxxxxxxxxxxxxxxxxxxoaaaaao.", //
    "oabbbbboyyyyyyyyyyyyyyyyyyyyyyyyobbbbcbo", //
    "oabbbbboyyyyyyyyyyyyyyyyyyyyyyyyobbbbcbo", //
    "oabbbbbozyyyyyyyyyyyyyyyyyyyyyyzobbbbcco", //
    ".occcccozzzzzzzzzzzzzzzzzzzzzzzzoccccco.", //
    "..oooooooooooooooooooooooooooooooooooo..", //
};

const Legend PADDLE_LEGEND = {
    {'o', pal::INK},   {'a', pal::WHITE}, {'b', pal::STEEL3}, {'c', pal::STEEL1},
    {'x', pal::CYAN2}, {'g', pal::WHITE}, {'y', pal::CYAN1},  {'z', pal::CYAN0},
};

} // namespace

void put_sprite_map(Image &sheet, Box b, const PixelMap &rows, const Legend &legend,
                    const char *what) {
    bool fits = static_cast<int>(rows.size()) == b.h;
    for (const std::string &row : rows)
        fits = fits && static_cast<int>(row.size()) == b.w;
    if (!fits) {
        std::fprintf(stderr, "pixel map of %s does not fill its %d x %d rectangle\n", what, b.w,
                     b.h);
        std::exit(1);
    }
    blit_map(sheet, b.x, b.y, rows, legend);
}

void draw_blocks_and_paddle(Image &sheet, const Atlas &atlas) {
    // Colour tells the hits left: green, then gold, then red; steel never breaks.
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "block, 1 hit left"), BLOCK_ONE,
                   brick_legend(pal::GREEN2, pal::GREEN1, pal::GREEN0, pal::GREEN0),
                   "block, 1 hit left");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "block, 2 hits left"), BLOCK_TWO,
                   brick_legend(pal::GOLD3, pal::GOLD2, pal::GOLD0, pal::GOLD1),
                   "block, 2 hits left");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "block, 3 hits left"), BLOCK_THREE,
                   brick_legend(pal::RED2, pal::RED1, pal::RED0, pal::RED0), "block, 3 hits left");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "block, indestructible"), BLOCK_STEEL,
                   brick_legend(pal::STEEL3, pal::STEEL2, pal::STEEL0, pal::STEEL1),
                   "block, indestructible");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "paddle"), PADDLE, PADDLE_LEGEND, "paddle");
}
