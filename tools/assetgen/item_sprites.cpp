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
         capsule_legend(pal::STEEL3, pal::STEEL2, pal::STEEL1)},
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
         capsule_legend(pal::RED2, pal::RED1, pal::RED0)},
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
         capsule_legend(pal::CYAN2, pal::CYAN1, pal::CYAN0)},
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
         capsule_legend(pal::BLUE2, pal::BLUE1, pal::NIGHT3)},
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
         capsule_legend(pal::GREEN2, pal::GREEN1, pal::GREEN0)},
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
         capsule_legend(pal::GOLD3, pal::GOLD2, pal::GOLD1)},
    };
    return sprites;
}

void draw_item_sprite(Image &img, int index, int x, int y) {
    const ItemSprite &s = item_sprites().at(static_cast<size_t>(index));
    blit_map(img, x, y, s.map, s.legend);
}
