// The eight falling item capsules, 20 x 7 each, defined once: the play sheet
// draws them for the falling items and the instruction pages show them beside
// what each item does. Each capsule has its own colour and its letter, drawn
// bold (two-pixel stems) in white on a dark band of the capsule's own colour
// so it reads at a glance while falling; the ends keep the colour, lit from
// the top left with a gloss and shaded along the bottom and right.
#include "item_sprites.h"

#include "palette.h"

namespace {

// o outline, g gloss, h lit top, f face, s shade, d the letter's band,
// w letter.
Legend capsule_legend(Rgb light, Rgb face, Rgb shade) {
    return {{'o', pal::INK},  {'g', pal::WHITE}, {'h', light},
            {'f', face},      {'s', shade},      {'d', mix(pal::INK, shade, 0.45f)},
            {'w', pal::WHITE}};
}

// Capsule colours the palette has no ramp for. The eight capsules go round
// the colour wheel, each clear of the others and of the blocks' green, gold,
// red and steel: silver R, orange U, lime E, mint L, sky T, blue B, violet S,
// pink V.
constexpr Rgb SILVER2{246, 248, 255}, SILVER1{196, 204, 226}, SILVER0{112, 120, 150};
constexpr Rgb LIME2{226, 255, 130}, LIME1{168, 226, 40}, LIME0{76, 108, 10};
constexpr Rgb MINT2{150, 255, 226}, MINT1{30, 196, 160}, MINT0{8, 88, 80};
constexpr Rgb SKY2{170, 240, 255}, SKY1{60, 190, 250}, SKY0{14, 86, 140};
constexpr Rgb ROYAL2{140, 150, 255}, ROYAL1{56, 60, 226}, ROYAL0{24, 20, 110};
constexpr Rgb PLUM2{226, 160, 255}, PLUM1{156, 64, 226}, PLUM0{70, 20, 112};

} // namespace

const std::vector<ItemSprite> &item_sprites() {
    static const std::vector<ItemSprite> sprites = {
        {"reset",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwwwwddhhhho.",
             "ohgfffdwwddwwdffffso",
             "ohffffdwwwwwddffffso",
             "ohffffdwwdwwddffffso",
             ".ossssdwwddwwdsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(SILVER2, SILVER1, SILVER0)},
        {"shrink",
         {
             "..oooooooooooooooo..",
             ".ohgghddwwwwwdhhhho.",
             "ohgfffdwwdddddffffso",
             "ohffffddwwwwddffffso",
             "ohffffdddddwwdffffso",
             ".ossssdwwwwwddsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(PLUM2, PLUM1, PLUM0)},
        {"speed up",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwddwwdhhhho.",
             "ohgfffdwwddwwdffffso",
             "ohffffdwwddwwdffffso",
             "ohffffdwwddwwdffffso",
             ".ossssddwwwwddsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::ORANGE2, pal::ORANGE1, pal::GOLD0)},
        {"reverse",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwddwwdhhhho.",
             "ohgfffdwwddwwdffffso",
             "ohffffdwwddwwdffffso",
             "ohffffddwwwwddffffso",
             ".ossssdddwwdddsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::PINK2, pal::PINK1, pal::PINK0)},
        {"steer",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwwwwwdhhhho.",
             "ohgfffdddwwdddffffso",
             "ohffffdddwwdddffffso",
             "ohffffdddwwdddffffso",
             ".ossssdddwwdddsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(SKY2, SKY1, SKY0)},
        {"barrier",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwwwwddhhhho.",
             "ohgfffdwwddwwdffffso",
             "ohffffdwwwwwddffffso",
             "ohffffdwwddwwdffffso",
             ".ossssdwwwwwddsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(ROYAL2, ROYAL1, ROYAL0)},
        {"extra life",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwwwwwdhhhho.",
             "ohgfffdwwdddddffffso",
             "ohffffdwwwwwddffffso",
             "ohffffdwwdddddffffso",
             ".ossssdwwwwwwdsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(LIME2, LIME1, LIME0)},
        {"laser",
         {
             "..oooooooooooooooo..",
             ".ohgghdwwdddddhhhho.",
             "ohgfffdwwdddddffffso",
             "ohffffdwwdddddffffso",
             "ohffffdwwdddddffffso",
             ".ossssdwwwwwwdsssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(MINT2, MINT1, MINT0)},
    };
    return sprites;
}

void draw_item_sprite(Image &img, int index, int x, int y) {
    const ItemSprite &s = item_sprites().at(static_cast<size_t>(index));
    blit_map(img, x, y, s.map, s.legend);
}
