// Lettering for the sheets: small text in the game's own pixel font, larger
// text rendered at build time with SDL_ttf from the DejaVu fonts. Every edge
// is hard, against the letters' own dark outline, in a few colour bands (no
// green fringes in the game, no blend of hundreds of colours).
#pragma once

#include "canvas.h"
#include "palette.h"

#include <string>
#include <vector>

struct TextStyle {
    std::string font = "DejaVuSans-Bold.ttf"; // file in the DejaVu font folder
    int size = 16;                            // px, as SDL_ttf takes it
    std::vector<Rgb> fill{pal::WHITE};        // bands from the top of the letters down
    Rgb outline = pal::INK;                   // 1-px outline all round
    bool shadow = false;                      // one more dark pixel below and right
    Rgb shadow_colour = pal::INK;
    bool solid = false; // one-bit glyphs (every size is snapped to hard edges anyway; up to
                        // 12 px the pixel font is used)
};

// The text as a key-backed picture cropped to its outline (and shadow).
Image render_text(const std::string &text, const TextStyle &style);

// As render_text, at the largest size up to style.size that fits max_w x max_h.
Image render_text_fit(const std::string &text, TextStyle style, int max_w, int max_h);

// Draws the text centred in the box, shrunk to fit it. Returns where it went.
Box draw_text_centred(Image &img, Box box, const std::string &text, const TextStyle &style);

// Draws the text with its top-left corner at x, y (shrunk to max_w if needed).
Box draw_text_at(Image &img, int x, int y, const std::string &text, const TextStyle &style,
                 int max_w = 1 << 20, int max_h = 1 << 20);
