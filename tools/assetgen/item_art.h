// The play sheet's pictures of the items in force, the laser and the warp
// holes, each drawn into the rectangles the atlas gives them.
#pragma once

#include "atlas.h"
#include "canvas.h"

// item_art.cpp: the eight item banners, the banner and countdown labels, the
// countdown digits and point, and the barrier tile.
void draw_item_art(Image &sheet, const Atlas &atlas);

// laser_art.cpp: the laser paddle (its lower rows are also the rising gun
// base), the gun and the shot.
void draw_laser_art(Image &sheet, const Atlas &atlas);

// warp_art.cpp: the eight warp-hole pictures.
void draw_warp_art(Image &sheet, const Atlas &atlas);
