// The falling item capsules (20 x 7), shared by the play sheet and the
// instruction pages of the title sheet.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

constexpr int ITEM_W = 20, ITEM_H = 7;

struct ItemSprite {
    std::string name; // as in the atlas element "item sprite, <name>"
    PixelMap map;
    Legend legend;
};

// In the game's item order: reset, shrink, speed up, reverse, steer, barrier,
// extra life, laser.
const std::vector<ItemSprite> &item_sprites();

void draw_item_sprite(Image &img, int index, int x, int y);
