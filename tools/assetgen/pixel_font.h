// The game's own small font, drawn pixel by pixel: capitals and digits seven
// rows high, lower case on five rows with real dots on i and j, descenders two
// rows below. Every small text on the sheets is set in it, so the labels read
// the same on every screen and no hinting can merge a dot into its stem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int PIXEL_FONT_ROWS = 9;    // cap top (row 0) to descender bottom (row 8)
constexpr int PIXEL_FONT_CAP = 7;     // rows 0 to 6 hold capitals and digits
constexpr int PIXEL_FONT_SPACING = 1; // columns between two glyphs

// The text set in the font: PIXEL_FONT_ROWS rows of w pixels, 1 where a glyph
// pixel is set. Bold thickens every stem by one pixel to the right. A
// character the font lacks stops the generator, naming it.
struct PixelText {
    int w = 0;
    std::vector<uint8_t> on; // row-major, w * PIXEL_FONT_ROWS
};
PixelText set_pixel_text(const std::string &text, bool bold);

// Whether the font has a glyph for ch.
bool pixel_font_has(char ch);
