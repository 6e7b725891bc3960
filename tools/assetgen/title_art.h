// The title screen's and the instruction pages' pictures on the title sheet.
#pragma once

#include "atlas.h"
#include "canvas.h"

// title_art.cpp: the large title picture, the banner with the game's name,
// the three menu labels and the menu cursor.
void draw_title_art(Image &sheet, const Atlas &atlas);

// howto_panels.cpp: the background tile, the header, the two footer captions
// and the eight instruction panels.
void draw_howto_art(Image &sheet, const Atlas &atlas);
