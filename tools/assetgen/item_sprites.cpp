// The eight falling item capsules, 20 x 7 each, defined once: the play sheet
// draws them for the falling items and the instruction pages show them beside
// what each item does. Each capsule has its own colour and its grid letter.
#include "item_sprites.h"

#include "palette.h"

namespace {

// o outline, g gloss, h lit top, f face, s shade, w letter.
Legend capsule_legend(Rgb light, Rgb face, Rgb shade, Rgb letter) {
    return {{'o', pal::INK}, {'g', pal::WHITE}, {'h', light},
            {'f', face},     {'s', shade},      {'w', letter}};
}

} // namespace

const std::vector<ItemSprite> &item_sprites() {
    static const std::vector<ItemSprite> sprites = {
        {"reset",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwwwhhhhhhho.",
             "ohffffffwffwffffffso",
             "ohffffffwwwfffffffso",
             "ohffffffwfwfffffffso",
             ".osssssswsswsssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::STEEL3, pal::STEEL2, pal::STEEL1, pal::INK)},
        {"shrink",
         {
             "..oooooooooooooooo..",
             ".ohgghhhhwwwhhhhhho.",
             "ohffffffwfffffffffso",
             "ohfffffffwwfffffffso",
             "ohfffffffffwffffffso",
             ".osssssswwwssssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::RED2, pal::RED1, pal::RED0, pal::WHITE)},
        {"speed up",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwhhwhhhhhho.",
             "ohffffffwffwffffffso",
             "ohffffffwffwffffffso",
             "ohffffffwffwffffffso",
             ".ossssssswwssssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::ORANGE2, pal::ORANGE1, pal::GOLD0, pal::WHITE)},
        {"reverse",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwhhhwhhhhho.",
             "ohffffffwfffwfffffso",
             "ohfffffffwfwffffffso",
             "ohfffffffwfwffffffso",
             ".osssssssswssssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::PINK2, pal::PINK1, pal::PINK0, pal::WHITE)},
        {"steer",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwwwwwhhhhho.",
             "ohffffffffwfffffffso",
             "ohffffffffwfffffffso",
             "ohffffffffwfffffffso",
             ".osssssssswssssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::CYAN2, pal::CYAN1, pal::CYAN0, pal::INK)},
        {"barrier",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwwwhhhhhhho.",
             "ohffffffwffwffffffso",
             "ohffffffwwwfffffffso",
             "ohffffffwffwffffffso",
             ".osssssswwwssssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::BLUE2, pal::BLUE1, pal::NIGHT3, pal::WHITE)},
        {"extra life",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwwwwhhhhhho.",
             "ohffffffwfffffffffso",
             "ohffffffwwwfffffffso",
             "ohffffffwfffffffffso",
             ".osssssswwwwsssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::GREEN2, pal::GREEN1, pal::GREEN0, pal::WHITE)},
        {"laser",
         {
             "..oooooooooooooooo..",
             ".ohgghhhwhhhhhhhhho.",
             "ohffffffwfffffffffso",
             "ohffffffwfffffffffso",
             "ohffffffwfffffffffso",
             ".osssssswwwwsssssso.",
             "..oooooooooooooooo..",
         },
         capsule_legend(pal::GOLD3, pal::GOLD2, pal::GOLD1, pal::INK)},
    };
    return sprites;
}

void draw_item_sprite(Image &img, int index, int x, int y) {
    const ItemSprite &s = item_sprites().at(static_cast<size_t>(index));
    blit_map(img, x, y, s.map, s.legend);
}
