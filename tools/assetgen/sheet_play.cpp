// Char_00: the play sheet (field sprites, side panel, stage intro, end of game).
#include "assets.h"
#include "item_art.h"
#include "item_sprites.h"
#include "lettering.h"
#include "palette.h"
#include "play_art.h"
#include "stage_art.h"

namespace {

const char *const SHEET = "Char_00.pce";

void draw_items(Image &img, const Atlas &atlas) {
    const std::vector<ItemSprite> &items = item_sprites();
    for (size_t i = 0; i < items.size(); ++i) {
        Box b = atlas_box(atlas, SHEET, "item sprite, " + items[i].name);
        draw_item_sprite(img, static_cast<int>(i), b.x, b.y);
    }
}

} // namespace

Image make_play_sheet(const Atlas &atlas) {
    Image img = make_image(PLAY_SHEET_W, PLAY_SHEET_H);
    draw_items(img, atlas);
    draw_blocks_and_paddle(img, atlas);
    draw_intro_art(img, atlas);
    draw_side_panel_art(img, atlas);
    draw_play_art(img, atlas);
    draw_end_art(img, atlas); // copies the ball, paddle and blocks drawn before it
    draw_item_art(img, atlas);
    draw_laser_art(img, atlas);
    draw_warp_art(img, atlas);
    fill_empty_rects(img, atlas, SHEET);
    return img;
}
