// Backdrops: the title scene (Char_b0) and the nine stage pictures, three per
// file (Char_b1..b3), built procedurally from seeded noise and the palette.
#include "assets.h"
#include "palette.h"

Image make_title_backdrop() {
    Image img = make_image(SCREEN_W, SCREEN_H, pal::NIGHT0);
    dither_vgradient(img, Box{0, 0, SCREEN_W, SCREEN_H}, {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2});
    return img;
}

Image make_stage_backdrop(int family) {
    Image img = make_image(STAGE_W, STAGE_SHEET_H, pal::NIGHT0);
    for (int s = 0; s < 3; ++s) {
        Box b{0, s * STAGE_PITCH, STAGE_W, STAGE_H};
        dither_vgradient(img, b, {pal::NIGHT0, family == 1 ? pal::NIGHT3 : pal::STEEL0});
    }
    return img;
}
