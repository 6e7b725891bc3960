// The program's icons: every size the desktop asks for, each drawn for its
// size rather than enlarged from a smaller one, with nothing cut by the
// tile's edge.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px; // w * h * 4
    const uint8_t *at(int x, int y) const { return &px[(y * w + x) * 4]; }
};

Rgba read_rgba(const std::string &path) {
    Rgba image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    png.format = PNG_FORMAT_RGBA;
    image.px.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.px.data(), 0, nullptr)) {
        image.px.clear();
        return image;
    }
    image.w = static_cast<int>(png.width);
    image.h = static_cast<int>(png.height);
    return image;
}

// The tile's own background: the night-blue ramp behind the sprites.
bool background(const uint8_t *p) {
    const uint8_t ramp[][3] = {{20, 18, 48}, {32, 30, 74}, {50, 44, 104}};
    for (const auto &c : ramp)
        if (p[0] == c[0] && p[1] == c[1] && p[2] == c[2] && p[3] == 255)
            return true;
    return false;
}

std::string icon_path(int size) {
    return std::string(TEST_ICON_DIR) + "/tessaroll-" + std::to_string(size) + ".png";
}

} // namespace

TEST(Icons, EverySizeIsARoundedTileWithNothingCutAtItsEdge) {
    for (const int size : ICON_SIZES) {
        SCOPED_TRACE(size);
        const Rgba icon = read_rgba(icon_path(size));
        ASSERT_EQ(icon.w, size);
        ASSERT_EQ(icon.h, size);
        EXPECT_EQ(icon.at(0, 0)[3], 0);
        EXPECT_EQ(icon.at(size - 1, size - 1)[3], 0);
        EXPECT_EQ(icon.at(size / 2, size / 2)[3], 255);
        // Just inside the outline, along all four sides away from the
        // corners, only the tile's background shows: no sprite reaches the
        // edge.
        const int line = size >= 64 ? size / 64 : 1;
        const int radius = size / 8 > 2 ? size / 8 : 2;
        for (int i = radius + 1; i < size - radius - 1; ++i) {
            const int in = line;
            EXPECT_TRUE(background(icon.at(i, in))) << "top, x " << i;
            EXPECT_TRUE(background(icon.at(i, size - 1 - in))) << "bottom, x " << i;
            EXPECT_TRUE(background(icon.at(in, i))) << "left, y " << i;
            EXPECT_TRUE(background(icon.at(size - 1 - in, i))) << "right, y " << i;
        }
    }
}

// An enlarged icon repeats every pixel in squares of the enlargement; an
// icon drawn for its size does not.
TEST(Icons, LargeSizesAreNotEnlargements) {
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const Rgba icon = read_rgba(icon_path(size));
        ASSERT_EQ(icon.w, size);
        bool pairs_differ = false;
        for (int y = 0; y + 1 < size && !pairs_differ; y += 2)
            for (int x = 0; x + 1 < size && !pairs_differ; x += 2)
                for (int k = 0; k < 4; ++k)
                    pairs_differ = pairs_differ || icon.at(x, y)[k] != icon.at(x + 1, y)[k] ||
                                   icon.at(x, y)[k] != icon.at(x, y + 1)[k];
        EXPECT_TRUE(pairs_differ);
    }
}
