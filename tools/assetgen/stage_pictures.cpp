// The nine stage pictures, 242 x 240 each, in three families of three.
#include "assets.h"
#include "palette.h"
#include "stage_art.h"

void draw_stage_picture(Image &img, Box b, int stage) {
    dither_vgradient(img, b, {pal::NIGHT0, stage <= 3 ? pal::NIGHT3 : pal::STEEL0});
}
