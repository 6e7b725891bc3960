// The play sheet's field, intro and side panel sprites, and the stage
// pictures: each drawn into the rectangles the atlas gives them.
#pragma once

#include "atlas.h"
#include "canvas.h"

// blocks_art.cpp: the four block pictures and the paddle.
void draw_blocks_and_paddle(Image &sheet, const Atlas &atlas);

// play_intro_art.cpp: shutter tiles, emblem strips, the caption word, the
// nine stage numbers and the two intro banners.
void draw_intro_art(Image &sheet, const Atlas &atlas);

// side_panel_art.cpp: panel box, labels, divider, top band, top logo,
// decoration and the score digits.
void draw_side_panel_art(Image &sheet, const Atlas &atlas);

// side_panel_art.cpp: the dark tab behind a label, lit on its top and left
// edges and shaded on the others; the caller writes the text on it.
void draw_label_tab(Image &sheet, Box b);

// stage_pictures.cpp: stage s's picture (1 to 9) into a 242 x 240 box.
void draw_stage_picture(Image &img, Box b, int stage);

// A pixel map that must fill its atlas rectangle exactly: a map of another
// size stops the generator.
void put_sprite_map(Image &sheet, Box b, const PixelMap &rows, const Legend &legend,
                    const char *what);

// A framed plaque: rounded corners of radius px, a dark outline, a bevelled
// frame of `frame` px lit from the top left (light, mid, dark), a dark inner
// line and a face dithered down the given ramp. Pixels outside stay as they are.
struct PlaqueStyle {
    int radius = 4;
    int frame = 2;
    Rgb light, mid, dark;
    std::vector<Rgb> face;
};
void draw_plaque(Image &img, Box b, const PlaqueStyle &style);
