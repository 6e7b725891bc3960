// Review pictures: a sheet at 2x with every atlas rectangle outlined, so a
// person sees at a glance that each sprite sits in its box.
#include "assets.h"

Image make_contact_sheet(const Image &sheet, const Atlas &atlas, const std::string &sheet_name) {
    const int k = 2, margin = 4;
    Image big = upscale(sheet, k);
    Image out = make_image(big.w + 2 * margin, big.h + 2 * margin, Rgb{40, 40, 40});
    blit(out, big, margin, margin, false);
    // Alternate two outline colours so neighbouring boxes stay apart.
    const Rgb colours[2] = {Rgb{255, 0, 255}, Rgb{0, 200, 255}};
    int n = 0;
    for (const AtlasRect &r : atlas) {
        if (r.sheet != sheet_name)
            continue;
        Box b{margin + r.box.x * k - 1, margin + r.box.y * k - 1, r.box.w * k + 2, r.box.h * k + 2};
        frame_rect(out, b, colours[n++ % 2]);
    }
    return out;
}
