// The laser's pictures: the armed paddle with its gun turret, the gun that
// sinks into the turret as it charges, and the shot (also the charge spark).
#include "item_art.h"

#include "palette.h"
#include "stage_art.h"

namespace {

const char *const SHEET = "Char_00.pce";

// The laser paddle: the paddle in gold armour, one row taller on top for the
// turret and two below for its skids. The turret's slot (columns 15 to 24)
// is open: the gun, drawn first, shows through it. Rows 4 to 9 are also the
// gun base that rises out of the paddle while the gun is mounted.
//   o outline, W white, 3 2 1 steel light to dark, G g h gold light to dark
const PixelMap LASER_PADDLE = {
    ".............oo..........oo.............", //
    "..ooooooooooooW..........1oooooooooooo..", //
    ".oWWWWWoGWGGGo3..........1oGGGGGoWWWWWo.", //
    "oW33333ogggggo3..........1ogggggo333331o", //
    "oW33333ogggggo3..........1ogggggo333331o", //
    "oW33333ohggggo3..........1oggggho333331o", //
    ".o11111ohhhhho3..........1ohhhhho11111o.", //
    "..oooooooooooo3..........1oooooooooooo..", //
    "...o111111111o3..........1o111111111o...", //
    "...oooooooooooooooooooooooooooooooooo...", //
};

// The gun: a cyan emitter on a banded steel barrel. It sinks up to 8 px into
// the turret as the charge grows.
const PixelMap LASER_GUN = {
    "oCWWWWWWCo", //
    "oCCCCCCCCo", //
    "o32222221o", //
    "o32222221o", //
    "o00000000o", //
    "o32222221o", //
    "o32222221o", //
    "o00000000o", //
    "o32222221o", //
    "o32222221o", //
    "o32222221o", //
    "oooooooooo", //
};

// The shot: a short bolt of cyan light with a white core.
const PixelMap LASER_SHOT = {
    "CWWWWWWC", //
    "cCCCCCCc", //
};

const Legend LASER_LEGEND = {
    {'o', pal::INK},    {'W', pal::WHITE},  {'3', pal::STEEL3}, {'2', pal::STEEL2},
    {'1', pal::STEEL1}, {'0', pal::STEEL0}, {'G', pal::GOLD3},  {'g', pal::GOLD2},
    {'h', pal::GOLD1},  {'C', pal::CYAN2},  {'c', pal::CYAN1},
};

} // namespace

void draw_laser_art(Image &sheet, const Atlas &atlas) {
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "laser paddle"), LASER_PADDLE, LASER_LEGEND,
                   "laser paddle");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "laser gun"), LASER_GUN, LASER_LEGEND,
                   "laser gun");
    put_sprite_map(sheet, atlas_box(atlas, SHEET, "laser shot / charge spark"), LASER_SHOT,
                   LASER_LEGEND, "laser shot");
}
