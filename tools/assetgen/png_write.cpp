// PNG output through libpng. No time chunk or other varying metadata is
// written, so the same picture gives the same bytes.
#include "png_write.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Both public writers come through here, differing only in `alpha`. The file is opened first, then
// libpng is set up, and the header, exactly `img.h` rows from top to bottom and the trailer follow
// in that order. A failure ends the process, so callers get no status back.
void write_rows(const std::string &path, const Image &img, bool alpha) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null tests must come before `png_jmpbuf`, which needs a live `png`. A libpng error in a
    // later call jumps back here with a nonzero value and so lands in this branch.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "libpng failed on %s\n", path.c_str());
        std::exit(1);
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = alpha ? 4 : 3;
    // One packed row, reused for each y: a width of 10 takes 30 bytes, or 40 with alpha.
    std::vector<png_byte> row(static_cast<size_t>(img.w) * channels);
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.px[static_cast<size_t>(y) * img.w + x];
            png_byte *out = &row[static_cast<size_t>(x) * channels];
            // Only an exact match with KEY becomes 0,0,0,0; without alpha, KEY pixels keep their
            // colour.
            const bool clear = alpha && c == KEY;
            out[0] = clear ? 0 : c.r;
            out[1] = clear ? 0 : c.g;
            out[2] = clear ? 0 : c.b;
            if (alpha)
                out[3] = clear ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

} // namespace

void write_png(const std::string &path, const Image &img) {
    write_rows(path, img, false);
}

void write_png_keyed_alpha(const std::string &path, const Image &img) {
    write_rows(path, img, true);
}
