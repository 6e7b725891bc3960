// Writes a picture as a 24-bit RGB PNG (no alpha channel, so the game's
// colour key is what makes sprites transparent).
#pragma once

#include "canvas.h"

#include <string>

// Stops the generator with a message if the file cannot be written.
void write_png(const std::string &path, const Image &img);

// For pictures outside the game (the icons): an RGBA PNG in which the key
// colour is fully transparent.
void write_png_keyed_alpha(const std::string &path, const Image &img);
