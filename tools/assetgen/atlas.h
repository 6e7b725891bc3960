// The sheet rectangles the game copies, read from atlas.tsv (sheet, x, y, w,
// h, element). The generator places sprites by element name, fills any
// rectangle still empty with a marker box, and the review sheet outlines them.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

struct AtlasRect {
    std::string sheet; // file name, e.g. "Char_00.pce"
    Box box;
    std::string element;
};

using Atlas = std::vector<AtlasRect>;

// Stops the generator with a message if the file is missing or malformed.
Atlas read_atlas(const std::string &path);

// The rectangle of an element on a sheet; stops the generator if there is none.
Box atlas_box(const Atlas &atlas, const std::string &sheet, const std::string &element);

// Draws a plain marker box (dark face, light frame) in every rectangle of the
// sheet that is still wholly key-coloured, so the game never draws nothing.
// Returns how many were filled.
int fill_empty_rects(Image &img, const Atlas &atlas, const std::string &sheet);
