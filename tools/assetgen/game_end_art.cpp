// The end of a game's own pictures on the play sheet: the end panel that drops
// in over the last play picture, and the closing line shown on black under
// the logo. Every game ends with them, won, lost or quit, so they say neither.
// (The message on the closed shutter is the stage intro's emblem, and the logo
// is the side panel's: both are drawn with those.)
#include "assets.h"
#include "lettering.h"
#include "palette.h"
#include "stage_art.h"

namespace {

const char *const SHEET = "Char_00.pce";

// Large gold display lettering, as on the intro's caption.
TextStyle gold_lettering(int size) {
    return TextStyle{"DejaVuSans-Bold.ttf",
                     size,
                     {pal::WHITE, pal::GOLD3, pal::GOLD2, pal::GOLD2, pal::ORANGE2, pal::ORANGE1},
                     pal::INK,
                     true,
                     pal::GOLD0,
                     false};
}

// A four-pointed sparkle centred on x, y, arms `arm` px long.
void draw_sparkle(Image &img, int x, int y, int arm) {
    for (int i = -arm; i <= arm; ++i) {
        const Rgb c = i == 0 ? pal::WHITE : (i > -2 && i < 2) ? pal::GOLD3 : pal::GOLD1;
        set_px(img, x + i, y, c);
        set_px(img, x, y + i, c);
    }
}

// The end panel: a gold-framed night plaque with "GAME" over "END", a rule
// between them and a sparkle at each side of the lower word.
void draw_end_panel(Image &sheet, Box b) {
    PlaqueStyle plaque;
    plaque.radius = 9;
    plaque.frame = 3;
    plaque.light = pal::GOLD3;
    plaque.mid = pal::GOLD2;
    plaque.dark = pal::GOLD0;
    plaque.face = {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3, pal::NIGHT4};
    draw_plaque(sheet, b, plaque);

    const TextStyle big = gold_lettering(30);
    const Box top{b.x + 8, b.y + 6, b.w - 16, 33};
    const Box bottom{b.x + 8, b.y + 40, b.w - 16, 32};
    draw_text_centred(sheet, top, "GAME", big);
    const Box end = draw_text_centred(sheet, bottom, "END", big);

    // A gold rule between the two words.
    const int rule_y = b.y + 39;
    hline(sheet, b.x + 18, b.x + b.w - 19, rule_y - 1, pal::INK);
    hline(sheet, b.x + 19, b.x + b.w - 20, rule_y, pal::GOLD1);
    hline(sheet, b.x + 40, b.x + b.w - 41, rule_y, pal::GOLD3);
    hline(sheet, b.x + 18, b.x + b.w - 19, rule_y + 1, pal::INK);

    const int spark_y = end.y + end.h / 2;
    draw_sparkle(sheet, end.x - 12, spark_y, 4);
    draw_sparkle(sheet, end.x + end.w + 11, spark_y, 4);
}

// White and sky-blue lettering for the closing line.
TextStyle sky_lettering(int size) {
    return TextStyle{"DejaVuSans-Bold.ttf",
                     size,
                     {pal::WHITE, pal::WHITE, pal::CYAN2, pal::CYAN2, pal::CYAN1},
                     pal::INK,
                     true,
                     pal::CYAN0,
                     false};
}

// The closing picture: two lines of thanks, cut out on the key colour so
// they stand on the black screen. The picture reaches the screen's right
// edge; its lines keep to its left half, so they stand centred under the
// logo, and its right half shows a last rally from the game itself: a row of
// blocks with one gone, the ball flying up to the gap along its dotted path,
// and the paddle it came from.
void draw_closing_picture(Image &sheet, const Atlas &atlas, Box b) {
    constexpr int LINE_W = 108, LINE_H = 15;
    draw_text_centred(sheet, Box{b.x, b.y, LINE_W, LINE_H}, "THANK YOU", sky_lettering(14));
    draw_text_centred(sheet, Box{b.x, b.y + LINE_H, LINE_W, b.h - LINE_H}, "FOR PLAYING!",
                      sky_lettering(14));
    auto copy = [&](const char *element, int x, int y) {
        blit_part(sheet, b.x + x, b.y + y, sheet, atlas_box(atlas, SHEET, element));
    };
    const int rally_x = LINE_W + 16; // the rally's left edge in the picture
    const char *const row[4] = {"block, 3 hits left", "block, 2 hits left", nullptr,
                                "block, 1 hit left"};
    for (int i = 0; i < 4; ++i)
        if (row[i])
            copy(row[i], rally_x + 20 * i, 1);
    for (int i = 0; i < 4; ++i) // the path, from the paddle up to the ball
        set_px(sheet, b.x + rally_x + 27 + 4 * i, b.y + 20 - 3 * i, pal::STEEL2);
    copy("ball", rally_x + 41, 8);
    copy("paddle", rally_x + 10, b.h - 7);
}

} // namespace

void draw_end_art(Image &sheet, const Atlas &atlas) {
    draw_end_panel(sheet, atlas_box(atlas, SHEET, "end panel"));
    draw_closing_picture(sheet, atlas, atlas_box(atlas, SHEET, "closing picture"));
}
