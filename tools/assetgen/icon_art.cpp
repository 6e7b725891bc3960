// The program's icon: a corner of a stage in the game's own sprites (blocks
// of three strengths, the ball and the paddle) on a night-blue tile with
// rounded corners. Drawn once at 32 x 32, then scaled by whole numbers, so
// every size keeps the pixel art crisp.
#include "assets.h"
#include "palette.h"

namespace {

const char *const PLAY_SHEET = "Char_00.pce";
constexpr int ICON_BASE = 32;

struct IconSprite {
    const char *element;
    int x, y; // px on the 32 x 32 tile, top-left; may hang off its edge
};

// Two rows of blocks cut by the tile's edge, the ball on its way up, and the
// narrow paddle.
constexpr IconSprite ICON_SPRITES[] = {
    {"block, 3 hits left", -9, 5},
    {"block, 2 hits left", 12, 5},
    {"block, 1 hit left", 1, 13},
    {"block, indestructible", 22, 13},
    {"ball", 19, 19},
    {"narrow paddle, left part", 7, 25},
    {"narrow paddle, right end", 20, 25},
};

// The rounded tile: every corner loses the pixels outside a 4 px radius.
bool outside_corner(int x, int y) {
    const int r = 4;
    const int cx = x < r ? r : (x >= ICON_BASE - r ? ICON_BASE - r - 1 : x);
    const int cy = y < r ? r : (y >= ICON_BASE - r ? ICON_BASE - r - 1 : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > r * r;
}

} // namespace

Image make_icon(const Atlas &atlas) {
    const Image sheet = make_play_sheet(atlas);
    Image tile = make_image(ICON_BASE, ICON_BASE, pal::NIGHT1);
    dither_vgradient(tile, Box{0, 0, ICON_BASE, ICON_BASE},
                     {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3});
    for (const IconSprite &s : ICON_SPRITES) {
        const Box part = atlas_box(atlas, PLAY_SHEET, s.element);
        blit_part(tile, s.x, s.y, sheet, part, true);
    }
    for (int y = 0; y < ICON_BASE; ++y)
        for (int x = 0; x < ICON_BASE; ++x)
            if (outside_corner(x, y))
                set_px(tile, x, y, KEY);
            else if (outside_corner(x - 1, y) || outside_corner(x + 1, y) ||
                     outside_corner(x, y - 1) || outside_corner(x, y + 1) || x == 0 || y == 0 ||
                     x == ICON_BASE - 1 || y == ICON_BASE - 1)
                set_px(tile, x, y, pal::INK);
    return tile;
}
