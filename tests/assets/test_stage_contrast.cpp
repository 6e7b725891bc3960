// The stage pictures against what plays over them: the ball must stand out
// three to one against every backdrop pixel it can cross, a resting warp
// hole three to one against what lies round it, the part where the ball and
// paddle meet must stay dark, and the scenery must not take the colours of
// the ball, paddle, blocks or items. Contrast is the ratio of relative
// luminances (each plus 0.05), as for text on screens.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

double linear(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const uint8_t *p) {
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const uint8_t *pixel(const Sheet &s, int x, int y) {
    return &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
}

bool is_outline(const uint8_t *p) {
    return p[0] == 14 && p[1] == 10 && p[2] == 26; // the sprites' dark outline
}

AtlasRow atlas_row(const std::string &element) {
    for (const AtlasRow &r : read_atlas_rows())
        if (r.element == element)
            return r;
    ADD_FAILURE() << "no atlas row '" << element << "'";
    return AtlasRow{};
}

// The mean luminance of a sprite's own face: the pixels that are neither
// the key nor the outline.
double face_luminance(const Sheet &sheet, const AtlasRow &r) {
    double sum = 0;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!is_key(sheet, x, y) && !is_outline(pixel(sheet, x, y))) {
                sum += luminance(pixel(sheet, x, y));
                ++n;
            }
    return n ? sum / n : 0.0;
}

// A stage picture: its backdrop file and top row.
struct StagePicture {
    Sheet sheet;
    int top = 0;
};

const StagePicture &stage_picture(int stage) {
    static std::vector<StagePicture> pictures;
    if (pictures.empty())
        for (int s = 1; s <= 9; ++s)
            pictures.push_back(StagePicture{
                read_sheet(asset_path("Char_b" + std::to_string((s - 1) / 3 + 1) + ".pce")),
                241 * ((s - 1) % 3)});
    return pictures.at(static_cast<size_t>(stage - 1));
}

const Sheet &play_sheet() {
    static const Sheet sheet = read_sheet(asset_path("Char_00.pce"));
    return sheet;
}

// Where the ball goes: its top-left corner from x 1 to 229 and y 11 to 233,
// so its 7 x 7 picture covers x 1 to 235 and y 11 to 239.
constexpr int BALL_X0 = 1, BALL_X1 = 235, BALL_Y0 = 11, BALL_Y1 = 239;
// The part of the field where the ball and the paddle meet.
constexpr int LOWER_Y0 = 150;

struct Hole {
    int stage, x, y;
};
// The warp holes of each stage (top-left corners), as the game places them.
const Hole HOLES[] = {
    {5, 191, 129}, {6, 44, 125}, {6, 186, 150}, {7, 30, 151},  {7, 122, 160},
    {7, 212, 15},  {8, 30, 149}, {8, 84, 157},  {8, 106, 97},  {8, 209, 153},
    {9, 23, 159},  {9, 67, 141}, {9, 120, 125}, {9, 153, 156}, {9, 200, 167},
};
constexpr int HOLE_SIZE = 17, HOLE_SURROUND = 3; // px round the hole's picture

} // namespace

TEST(StagePictures, BallStandsOutThreeToOneEverywhereItGoes) {
    ASSERT_TRUE(play_sheet().ok);
    const double ball = face_luminance(play_sheet(), atlas_row("ball"));
    for (int stage = 1; stage <= 9; ++stage) {
        const StagePicture &pic = stage_picture(stage);
        ASSERT_TRUE(pic.sheet.ok) << "stage " << stage;
        double worst = 1e9;
        int wx = 0, wy = 0;
        for (int y = BALL_Y0; y <= BALL_Y1; ++y)
            for (int x = BALL_X0; x <= BALL_X1; ++x) {
                const double c = contrast(ball, luminance(pixel(pic.sheet, x, pic.top + y)));
                if (c < worst) {
                    worst = c;
                    wx = x;
                    wy = y;
                }
            }
        EXPECT_GE(worst, 3.0) << "stage " << stage << ": the ball stands out only " << worst
                              << " to 1 at " << wx << ", " << wy;
    }
}

TEST(StagePictures, RestingWarpHolesStandOutThreeToOne) {
    ASSERT_TRUE(play_sheet().ok);
    const AtlasRow resting = atlas_row("warp hole, holding / resting");
    const double hole = face_luminance(play_sheet(), resting);
    for (const Hole &h : HOLES) {
        const StagePicture &pic = stage_picture(h.stage);
        ASSERT_TRUE(pic.sheet.ok) << "stage " << h.stage;
        // Around the hole: a band round its picture and the key-coloured
        // corners inside it, where the backdrop shows through.
        double sum = 0;
        int n = 0;
        for (int y = h.y - HOLE_SURROUND; y < h.y + HOLE_SIZE + HOLE_SURROUND; ++y)
            for (int x = h.x - HOLE_SURROUND; x < h.x + HOLE_SIZE + HOLE_SURROUND; ++x) {
                if (x < 0 || y < 0 || x >= 242 || y >= 240)
                    continue;
                const bool in_picture =
                    x >= h.x && y >= h.y && x < h.x + HOLE_SIZE && y < h.y + HOLE_SIZE;
                if (in_picture && !is_key(play_sheet(), resting.x + x - h.x, resting.y + y - h.y))
                    continue;
                sum += luminance(pixel(pic.sheet, x, pic.top + y));
                ++n;
            }
        ASSERT_GT(n, 0);
        EXPECT_GE(contrast(hole, sum / n), 3.0)
            << "stage " << h.stage << ": the resting hole at " << h.x << ", " << h.y
            << " stands out only " << contrast(hole, sum / n) << " to 1";
    }
}

// Where the ball meets the paddle the scenery is dark: every falling item,
// even the one with the darkest face, stands out three to one against every
// pixel of the lower field, where it is caught.
TEST(StagePictures, LowerFieldLetsEveryItemStandOut) {
    ASSERT_TRUE(play_sheet().ok);
    double dimmest_item = 1.0;
    for (const AtlasRow &r : read_atlas_rows())
        if (r.sheet == "Char_00.pce" && r.element.rfind("item sprite, ", 0) == 0)
            dimmest_item = std::min(dimmest_item, face_luminance(play_sheet(), r));
    for (int stage = 1; stage <= 9; ++stage) {
        const StagePicture &pic = stage_picture(stage);
        ASSERT_TRUE(pic.sheet.ok) << "stage " << stage;
        double brightest = 0;
        for (int y = LOWER_Y0; y < 240; ++y)
            for (int x = 0; x < 242; ++x)
                brightest = std::max(brightest, luminance(pixel(pic.sheet, x, pic.top + y)));
        EXPECT_GE(contrast(dimmest_item, brightest), 3.0) << "stage " << stage;
    }
}

TEST(StagePictures, SceneryTakesNoColourOfBallPaddleBlocksOrItems) {
    ASSERT_TRUE(play_sheet().ok);
    std::set<uint32_t> play;
    for (const AtlasRow &r : read_atlas_rows()) {
        const std::string &e = r.element;
        if (r.sheet != "Char_00.pce" ||
            !(e == "ball" || e == "paddle" || e.rfind("block, ", 0) == 0 ||
              e.rfind("item sprite, ", 0) == 0))
            continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t *p = pixel(play_sheet(), x, y);
                if (!is_key(play_sheet(), x, y) && !is_outline(p))
                    play.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
            }
    }
    ASSERT_GT(play.size(), 10u);
    for (int stage = 1; stage <= 9; ++stage) {
        const StagePicture &pic = stage_picture(stage);
        ASSERT_TRUE(pic.sheet.ok) << "stage " << stage;
        int shared = 0, sx = -1, sy = -1;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 242; ++x) {
                const uint8_t *p = pixel(pic.sheet, x, pic.top + y);
                if (play.count(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]))) {
                    ++shared;
                    sx = x;
                    sy = y;
                }
            }
        EXPECT_EQ(shared, 0) << "stage " << stage << ": " << shared
                             << " pixels in play colours, one at " << sx << ", " << sy;
    }
}
