// Reading the generated asset folder and the atlas for the asset tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sheet {
    int w = 0, h = 0;
    bool has_alpha = false;   // an alpha channel or a transparency chunk
    bool ok = false;          // false if the file is missing or not a PNG
    std::vector<uint8_t> rgb; // w * h * 3
};

struct AtlasRow {
    std::string sheet;
    int x = 0, y = 0, w = 0, h = 0;
    std::string element;
};

std::string asset_path(const std::string &file); // in the generated folder
Sheet read_sheet(const std::string &path);       // PNG through libpng
std::vector<AtlasRow> read_atlas_rows();

// The colour key: sheet pixels of this colour are not drawn by the game.
constexpr uint8_t KEY_R = 0, KEY_G = 255, KEY_B = 17;
bool is_key(const Sheet &s, int x, int y);
