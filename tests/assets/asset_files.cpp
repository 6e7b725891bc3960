// File reading shared by the asset tests.
#include "asset_files.h"

#include <png.h>

#include <fstream>
#include <sstream>

std::string asset_path(const std::string &file) {
    return std::string(TEST_ASSET_DIR) + "/" + file;
}

Sheet read_sheet(const std::string &path) {
    Sheet s;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // When this fails libpng has nothing left to free, and the caller gets ok false with size 0.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return s;
    // Set for an alpha channel and for a transparency chunk alike.
    s.has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    s.w = static_cast<int>(image.width);
    s.h = static_cast<int>(image.height);
    // Must follow the alpha test, since it replaces the file's own format; PNG_IMAGE_SIZE then
    // counts three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    s.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, s.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return Sheet{};
    }
    s.ok = true;
    return s;
}

// An atlas that cannot be opened gives an empty list, not an error.
std::vector<AtlasRow> read_atlas_rows() {
    std::vector<AtlasRow> rows;
    std::ifstream in(TEST_ATLAS_PATH);
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t'))
            cols.push_back(col);
        // Shorter rows are dropped and columns past the sixth ignored; a coordinate that is not a
        // number makes std::stoi throw.
        if (cols.size() < 6)
            continue;
        rows.push_back(AtlasRow{cols[0], std::stoi(cols[1]), std::stoi(cols[2]), std::stoi(cols[3]),
                                std::stoi(cols[4]), cols[5]});
    }
    return rows;
}

bool is_key(const Sheet &s, int x, int y) {
    // x and y must lie inside the sheet. In a sheet 338 wide, pixel (2, 1) starts at byte (338 +
    // 2) * 3 = 1020.
    const uint8_t *p = &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
    return p[0] == KEY_R && p[1] == KEY_G && p[2] == KEY_B;
}
