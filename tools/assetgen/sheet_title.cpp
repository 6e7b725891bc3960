// Char_01: the title sheet (boot logo, title banner and picture, menu,
// instruction pages).
#include "assets.h"
#include "item_sprites.h"
#include "lettering.h"
#include "palette.h"

namespace {

const char *const SHEET = "Char_01.pce";

} // namespace

Image make_title_sheet(const Atlas &atlas) {
    Image img = make_image(TITLE_SHEET_W, TITLE_SHEET_H);
    fill_empty_rects(img, atlas, SHEET);
    return img;
}
