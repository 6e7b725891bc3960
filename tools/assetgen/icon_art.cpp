// The program's icon: a corner of a stage (blocks of three strengths, the
// ball on its way up and the paddle) on a night-blue tile with rounded
// corners. Each size is drawn for itself, in the colours of the game's own
// sprites: fewer, larger blocks on the small icons, thicker edges on the
// large ones, every block whole inside the tile.
#include "assets.h"
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace {

const char *const PLAY_SHEET = "Char_00.pce";

// A sprite's bevel colours, read from the play sheet.
struct Bevel {
    Rgb outline, light, face, shade;
};

int brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// Down the sprite's middle column: its lit top edge (the first or second row,
// below an outline), its face, its shaded lower edge and its outline at the
// bottom.
Bevel sprite_bevel(const Image &sheet, const Box &part) {
    const auto at = [&](int y) { return get_px(sheet, part.x + part.w / 2, part.y + y); };
    const Rgb light = brightness(at(0)) > brightness(at(1)) ? at(0) : at(1);
    return Bevel{at(part.h - 1), light, at(part.h / 2), at(part.h - 2)};
}

// A raised box whose outline is `line` px and whose lit and shaded edges are
// `edge` px, so large icons keep the sprites' proportions. A box too small
// for them is its face under a lit top row.
void bevel(Image &img, Box b, const Bevel &c, int line, int edge) {
    if (b.h < 2 * line + 2 * edge + 1) {
        fill_rect(img, b, c.face);
        fill_rect(img, Box{b.x, b.y, b.w, 1}, c.light);
        return;
    }
    fill_rect(img, b, c.outline);
    const Box in{b.x + line, b.y + line, b.w - 2 * line, b.h - 2 * line};
    if (in.w <= 0 || in.h <= 0)
        return;
    fill_rect(img, in, c.face);
    if (in.w < 2 * edge + 1 || in.h < 2 * edge + 1)
        return;
    fill_rect(img, Box{in.x, in.y + in.h - edge, in.w, edge}, c.shade);
    fill_rect(img, Box{in.x + in.w - edge, in.y, edge, in.h}, c.shade);
    fill_rect(img, Box{in.x, in.y, in.w - edge, edge}, c.light);
    fill_rect(img, Box{in.x, in.y, edge, in.h - edge}, c.light);
}

// The rounded tile: a pixel outside the arc of radius r at a corner.
bool outside_corner(int size, int r, int x, int y) {
    const float cx = x < r ? r - 0.5f : (x >= size - r ? size - r - 0.5f : x);
    const float cy = y < r ? r - 0.5f : (y >= size - r ? size - r - 0.5f : y);
    const float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > r * r;
}

int scaled(int size, float fraction, int least) {
    return std::max(least, static_cast<int>(std::lround(size * fraction)));
}

} // namespace

Image make_icon(const Atlas &atlas, int size) {
    const Image sheet = make_play_sheet(atlas);
    const auto colours = [&](const char *element) {
        return sprite_bevel(sheet, atlas_box(atlas, PLAY_SHEET, element));
    };
    const Bevel strength[] = {colours("block, 3 hits left"), colours("block, 2 hits left"),
                              colours("block, 1 hit left")};
    const Bevel steel = colours("block, indestructible");
    const Bevel paddle = colours("paddle");
    const Box ball_part = atlas_box(atlas, PLAY_SHEET, "ball");
    const Rgb ball = get_px(sheet, ball_part.x + ball_part.w / 2, ball_part.y + ball_part.h / 2);

    const int line = std::max(1, size / 64); // outlines, px
    const int edge = std::max(1, size / 64); // lit and shaded edges, px
    const int margin = scaled(size, 0.125f, 2);
    const int radius = std::max(2, size / 8);

    Image tile = make_image(size, size, pal::NIGHT1);
    dither_vgradient(tile, Box{0, 0, size, size}, {pal::NIGHT1, pal::NIGHT2, pal::NIGHT3});

    // The blocks: two columns on the smallest icon, three from 24 px on; a
    // third row from 32 px on, with a steel block and a gap the ball made.
    const int cols = size < 24 ? 2 : 3;
    const int rows = size < 32 ? 2 : 3;
    const int gap = std::max(1, size / 32);
    const int inner = size - 2 * margin;
    const int block_w = (inner - (cols - 1) * gap) / cols;
    const int block_h = scaled(size, 0.09f, 2);
    const int left = margin + (inner - cols * block_w - (cols - 1) * gap) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (rows == 3 && r == 2 && c == 1)
                continue; // broken
            const Bevel &look = rows == 3 && r == 1 && c == 0 ? steel : strength[r];
            bevel(tile,
                  Box{left + c * (block_w + gap), margin + r * (block_h + gap), block_w, block_h},
                  look, line, edge);
        }
    const int blocks_bottom = margin + rows * (block_h + gap);

    // The paddle near the bottom, and the ball between it and the blocks.
    const int paddle_w = scaled(size, 0.42f, 6);
    const int paddle_h = scaled(size, 0.08f, 2);
    const int paddle_y = size - margin - paddle_h;
    const int paddle_x = scaled(size, 0.22f, margin);
    bevel(tile, Box{paddle_x, paddle_y, paddle_w, paddle_h}, paddle, line, edge);
    const int ball_d = scaled(size, 0.11f, 2);
    const int ball_x = scaled(size, 0.62f, 0) - ball_d / 2;
    const int ball_y = (blocks_bottom + paddle_y - ball_d) / 2;
    const float half = ball_d / 2.0f;
    for (int j = 0; j < ball_d; ++j)
        for (int i = 0; i < ball_d; ++i) {
            const float dx = i + 0.5f - half, dy = j + 0.5f - half;
            if (dx * dx + dy * dy <= half * half + 0.5f)
                set_px(tile, ball_x + i, ball_y + j, ball);
        }

    // The tile's rounded corners and its ink outline.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (outside_corner(size, radius, x, y)) {
                set_px(tile, x, y, KEY);
                continue;
            }
            bool border = false;
            for (int d = 1; d <= line && !border; ++d)
                border = outside_corner(size, radius, x - d, y) ||
                         outside_corner(size, radius, x + d, y) ||
                         outside_corner(size, radius, x, y - d) ||
                         outside_corner(size, radius, x, y + d) || x < d || y < d ||
                         x >= size - d || y >= size - d;
            if (border)
                set_px(tile, x, y, pal::INK);
        }
    return tile;
}
